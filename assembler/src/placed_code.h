#pragma once
// Where the code of a run goes: the location counter (the value of APC),
// the counters .APC keeps aside, the part of a memory unit filled so far,
// the start address, and the bytes statements emit on their way to the
// listing, the extent of the code and the object.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "line_state.h"
#include "location_counters.h"
#include "muf_writer.h"
#include "operand_machine.h"
#include "processor.h"
#include "pseudo_parts.h"
#include "run_outputs.h"
#include "run_statistics.h"
#include "symbol_table.h"

namespace tarn {

class CodePlacement final : public PlacedCode {
 public:
  CodePlacement(PseudoStatement& statement, Processor& processor, LineState& lineState, MufWriter& muf,
                RunOutputs& outputs, RunStatistics& stats)
      : statement_(statement), processor_(processor), lineState_(lineState), muf_(muf), outputs_(outputs), stats_(stats) {}

  // The location counter is the value of this symbol, so that expressions
  // read it by name.
  void counterIn(Symbol& apc) { apc_ = &apc; }
  void startPass(bool second) {
    pass2_ = second;
    unitBytes_ = processor_.unitBytes();
    collectExtent_ = !second && outputs_.isOpen(Output::Object);
    objectWanted_ = second && muf_.active();
    setLocation(0);
    locationCounters_.reset();
    unitFill_ = unitBytes();
    startAddress_.reset();
  }
  // A processor was loaded: its memory unit starts afresh.
  void unitStarts() {
    unitBytes_ = processor_.unitBytes();
    unitFill_ = unitBytes_;
  }
  // An instruction ends with its memory unit.
  void fillUnit() {
    while (unitFill_ != unitBytes()) emitByte(0);
  }
  const std::optional<uint32_t>& startAddress() const { return startAddress_; }

  // The bytes emitted between the two calls, for a statement whose result
  // pass 1 keeps; `overflow`: more than the array holds, not kept.
  struct Gathered {
    const uint8_t* bytes;
    std::size_t count;
    bool overflow;
  };
  void startGathering() {
    emitted_.gathering = true;
    emitted_.overflow = false;
    emitted_.count = 0;
  }
  Gathered stopGathering() {
    emitted_.gathering = false;
    return {emitted_.bytes.data(), emitted_.count, emitted_.overflow};
  }

  uint32_t location() const override { return static_cast<uint32_t>(apc_->value); }
  void setLocation(uint32_t v) override { apc_->value = static_cast<int32_t>(v); }
  void locationChanged() override;
  void emitByte(uint8_t b) override { emitBytes(&b, 1); }
  void emitBytes(const uint8_t* bytes, std::size_t count) override;
  void emitValue(uint32_t value, int bytes) override;
  unsigned unitBytes() const override { return unitBytes_; }
  void switchLocationCounter(int slot) override { setLocation(locationCounters_.switchTo(slot, location())); }
  void setStartAddress(uint32_t address) override { startAddress_ = address; }
  void setByteOrder(ByteOrder order) override {
    processor_.setMsbFirst(order == ByteOrder::ProcessorDefault ? processor_.defaultMsbFirst() : order == ByteOrder::MsbFirst);
  }

 private:
  PseudoStatement& statement_;  // where a wrapped location is reported
  Processor& processor_;
  LineState& lineState_;
  MufWriter& muf_;
  RunOutputs& outputs_;
  RunStatistics& stats_;

  Symbol* apc_ = nullptr;
  bool pass2_ = false;
  // Read for every byte emitted and fixed for a pass (the unit from the
  // .PROC on): kept here rather than asked of the parts each time.
  unsigned unitBytes_ = 1;
  bool collectExtent_ = false;  // pass 1 of a run that writes an object
  bool objectWanted_ = false;  // pass 2 of such a run
  LocationCounters locationCounters_;
  unsigned unitFill_ = 1;
  std::optional<uint32_t> startAddress_;  // .START
  struct EmittedBytes {
    bool gathering = false;
    bool overflow = false;
    std::size_t count = 0;
    InstructionBytes bytes{};
  } emitted_;
};

}  // namespace tarn
