#pragma once
// A PIC16C84 on the Bramble programmer, as the chip sees the port's lines:
// MCLR rising from 0 V to 12 V enters programming with the address at 0;
// commands and data frames are taken bit by bit on falling clock edges,
// read frames are driven bit by bit on rising edges and answered, inverted,
// on status bit 7. A programming cycle needs 10 ms of quiet before the next
// clock edge, measured on a simulated clock that the waits advance.
#include <array>
#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "busy_wait.h"
#include "simulated_port_machine.h"

namespace zede::downloaders {

class SimulatedPic : public ParallelDevice {
 public:
  static constexpr size_t kProgramWords = 1024;
  static constexpr size_t kDataBytes = 64;

  SimulatedPic();
  void portWrite(PortRegister reg, uint8_t value) override;
  uint8_t portRead(PortRegister reg) override;

  // The simulated clock; a BusyWait over it.
  void advance(std::chrono::microseconds time) { now_ += time; }
  class Wait : public BusyWait {
   public:
    explicit Wait(SimulatedPic& pic) : pic_(pic) {}
    void wait(std::chrono::microseconds time) override { pic_.advance(time); }

   private:
    SimulatedPic& pic_;
  };

  // Fills memory with values an erase must clear.
  void fillWithOldContents();
  // A program word or data byte that keeps its old value whatever is
  // written to it.
  void breakProgramCell(uint16_t address) { brokenProgram_.insert(address); }
  void breakDataCell(uint8_t address) { brokenData_.insert(address); }

  const std::array<uint16_t, kProgramWords>& program() const { return program_; }
  const std::array<uint8_t, kDataBytes>& data() const { return data_; }
  uint16_t configuration() const { return configuration_; }
  int bulkErases() const { return bulkErases_; }
  // Programming cycles at each address of program memory.
  int programCycles(uint16_t address) const { return programCycles_[address]; }
  // Faults in what the programmer did: a frame with a start or stop bit
  // set, a cycle cut short, the data line driven against the chip.
  const std::vector<std::string>& faults() const { return faults_; }
  bool inProgramming() const { return programming_; }
  // The line word last written.
  uint8_t lines() const { return lines_; }

 private:
  enum class Phase { kCommand, kLoad, kRead };

  void fallingEdge(bool data);
  void risingEdge();
  void execute(uint8_t command);
  void finishLoad(uint32_t frame);
  void finishCycle();
  void increment();
  uint16_t readAtAddress(bool dataMemory) const;

  std::array<uint16_t, kProgramWords> program_;
  std::array<uint8_t, kDataBytes> data_;
  std::array<uint16_t, 4> ids_;
  uint16_t configuration_ = 0x3FFF;
  int bulkErases_ = 0;
  std::array<int, kProgramWords> programCycles_{};
  std::set<uint16_t> brokenProgram_;
  std::set<uint8_t> brokenData_;
  std::vector<std::string> faults_;

  std::chrono::microseconds now_{0};
  uint8_t lines_ = 0;
  int mclr_ = 0;  // 0, 5 or 12 volts
  bool clock_ = false;
  bool programming_ = false;

  uint16_t address_ = 0;
  Phase phase_ = Phase::kCommand;
  uint8_t command_ = 0;
  uint32_t shift_ = 0;
  int bits_ = 0;
  int driven_ = -1;  // the bit the chip drives on the data line, -1 none
  uint16_t latch_ = 0;
  bool latchForData_ = false;
  uint8_t lastCommands_[2] = {0xFF, 0xFF};

  // The programming cycle under way.
  bool cycle_ = false;
  bool cycleErases_ = false;
  std::chrono::microseconds cycleStart_{0};
};

}  // namespace zede::downloaders
