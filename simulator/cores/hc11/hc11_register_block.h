#pragma once
// The 64-byte register block of the 68HC11 (E series): the parallel ports
// with their data direction bits and INIT, which moves the block. The other
// registers (timer, serial, A/D, EEPROM, COP...) are named but not modelled:
// an access to one is the core's fault unless the user mapped its address
// as plain memory.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core.h"

namespace zede::sim::hc11 {

class RegisterBlock {
 public:
  static constexpr unsigned kSize = 64;

  explicit RegisterBlock(const MachineSetup& setup);

  void reset();
  uint16_t base() const { return base_; }
  bool contains(uint16_t address) const { return uint16_t(address - base_) < kSize; }

  // Where the user's memory map asks for plain memory at this offset.
  bool plainAt(unsigned offset) const { return plain_[offset]; }
  bool modelled(unsigned offset) const;
  static const char* name(unsigned offset);

  // What a modelled register reads: output latches on output pins, the
  // user's input values on input pins.
  uint8_t read(unsigned offset) const;
  // False when the value asks for a function that is not modelled (a timer
  // bit of PACTL); nothing is changed then. `cycle` is when the write
  // lands, `sinceReset` tells whether INIT may still be written.
  bool write(unsigned offset, uint8_t value, uint64_t cycle);
  // A debugger's write: latches only, nothing logged.
  void poke(unsigned offset, uint8_t value);

  // A write to an address the user's map names as a port: a latch on the
  // expanded bus, logged with the block's own ports.
  void logNamedPort(const std::string& name, uint8_t value, uint64_t cycle);

  const std::vector<PortChange>& changes() const { return changes_; }
  std::map<std::string, uint32_t> values() const;

  // What an instruction that faults must give back.
  struct Snapshot {
    struct Latches {
      uint8_t porta, portb, portc, portd, ddrc, ddrd, pactl, init;
      bool initWritten;
    } latches;
    size_t changeCount;
    std::map<std::string, uint8_t> namedPortValues;
  };
  Snapshot save() const { return {latches_, changes_.size(), namedPortValues_}; }
  void restore(const Snapshot& snapshot);

 private:
  struct Driven {
    uint8_t porta, portb, portc, portd;
  };
  Driven driven() const;
  void logChanges(const Driven& before, uint64_t cycle);
  void placeBlock(uint16_t base);
  void setLatch(unsigned offset, uint8_t value);
  uint8_t portAOutputs() const;

  std::vector<PlainRange> plainRanges_;
  uint8_t inputA_, inputC_, inputD_, inputE_;
  Snapshot::Latches latches_{};
  std::map<std::string, uint8_t> namedPortValues_;
  uint16_t base_ = 0x1000;
  std::array<bool, kSize> plain_{};
  std::vector<PortChange> changes_;
};

}  // namespace zede::sim::hc11
