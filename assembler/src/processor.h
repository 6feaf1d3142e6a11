#pragma once
// The processor of a run: the description loaded by .PROC, the operand
// machine that runs its programs, and the settings those programs read
// (byte order, selection, .PROCVAL values, the relative offset, the size
// of a memory unit). Only this part changes them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "operand_machine.h"
#include "processor_description.h"

namespace tarn {

class OperandContext;
class CodePlacement;
class LineBuffer;

class Processor {
 public:
  static constexpr std::size_t kValueSlots = 4;
  using Values = std::array<int32_t, kValueSlots>;

  // --- .PROC ---
  bool loaded() const { return description_ != nullptr; }
  // The message code of a description the assembler cannot work with, or
  // 0 when it is taken.
  int load(std::unique_ptr<ProcessorDescription> loaded, const std::string& from);
  // Each pass starts with the description's byte order, values and
  // relative offset.
  void startPass();
  // What the object's header and the listing's address column take from
  // the description (loaded() only).
  const ProcessorDescription& description() const { return *description_; }

  // --- the instruction statement ---
  // Runs the operand program of `mnemonic` on the statement's line and
  // emits its fields to `code`, aligned and filling its unit; the bytes
  // are gathered in `bytes`.
  // Small enough to come back in registers: it is returned for every
  // instruction assembled.
  struct Instruction {
    int error = 0;  // unknown mnemonic: nothing was emitted
    uint16_t count = 0;  // at most the 8 fields of an area
    bool readLastValue = false;
  };
  Instruction assemble(std::string_view mnemonic, OperandContext& context, LineBuffer& line, CodePlacement& code,
                       InstructionBytes& bytes);
  // A statement whose bytes are known emits them as assemble() would.
  void emitKept(CodePlacement& code, const uint8_t* bytes, std::size_t count) const;

  // --- what operand programs and expressions read and change ---
  bool msbFirst() const { return msbFirst_; }
  bool defaultMsbFirst() const { return description_ ? description_->msbFirstDefault() : true; }
  void setMsbFirst(bool msbFirst) { msbFirst_ = msbFirst; }
  uint8_t selection() const { return selection_; }
  int32_t value(std::size_t k) const { return values_[k]; }
  const Values& values() const { return values_; }
  // Set by A_RELOFFSET from its statement on. Each pass starts again from
  // the description's own: a change made late in pass 1 must not reach the
  // branches pass 2 meets before it.
  uint8_t relOffset() const { return relOffset_; }
  void setRelOffset(uint8_t offset) { relOffset_ = offset; }
  unsigned unitBytes() const { return unitBytes_; }
  // Instructions start at even addresses (a system call of 16 bits too).
  bool evenInstructions() const { return description_ && description_->evenInstructions(); }

  // --- .PROCSET and .PROCVAL ---
  // Applies the selection of this name; false when there is none.
  bool select(const std::string& name);
  // The value entry of this name and its place among the entries.
  struct ValueSlot {
    ValueEntry entry;
    std::size_t index;
  };
  std::optional<ValueSlot> valueEntry(const std::string& name) const;
  // False when the entry has no slot to keep its value in.
  bool setValue(std::size_t index, int32_t value);
  // The pass-1 listing's lines of the options in force.
  std::string selectionListing() const;
  std::string valuesListing() const;

 private:
  void defaultValues();

  std::unique_ptr<ProcessorDescription> description_;
  std::string name_;  // the file it was loaded from
  Values values_{};
  unsigned unitBytes_ = 1;  // of the memory unit, read from the description once
  uint8_t selection_ = 0;
  uint8_t relOffset_ = 0;
  bool msbFirst_ = true;
};

}  // namespace tarn
