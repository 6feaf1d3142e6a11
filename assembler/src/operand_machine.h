#pragma once
// Runs the operand program of one instruction: it parses the operand text
// with backtracking and assembles the instruction into output fields.
#include <array>
#include <cstdint>
#include <vector>

#include "message_codes.h"
#include "operand_context.h"
#include "processor_description.h"

namespace tarn {

class LineBuffer;

constexpr std::size_t kAsmAreaSize = 35;
using AsmArea = std::array<uint8_t, kAsmAreaSize>;
// The fields of an instruction one after another; they may overlap in the
// area, and each is copied whole.
using InstructionBytes = std::array<uint8_t, 8 * kAsmAreaSize>;

class OperandMachine {
 public:
  OperandMachine(OperandContext& context, ProcessorDescription& description, const MnemonicEntry& entry);
  // Runs the program; the area holds the fields however the program stopped.
  const AsmArea& run();
  // Where output field k starts in the area (0: the field is not used).
  std::size_t fieldOffset(int k) const { return fieldOffsets_[static_cast<std::size_t>(k)]; }
  // The program read the value it started with, the last expression's,
  // before setting one of its own.
  bool readLastValue() const { return readLastValue_; }

 private:
  enum class Flow { Next, Jump, Return, Stop };

  void runTest(const ProgramStep& step);
  bool operandTest(int kind, uint8_t p);
  bool expressionTest(unsigned width, unsigned options);
  bool tokenList(std::size_t entry);
  bool registerList(std::size_t list, bool eachRegisterAlone);
  bool literal(std::size_t entry);
  bool occursBeforeComma(const std::vector<char>& text) const;
  // Runs an action block and applies the control word that follows it.
  Flow finishStep(const ProgramStep& step);
  void runActions(const ProgramStep& step);
  // One action: its operation (the top five bits of `code`; the low three
  // name the field) and parameter `v`.
  void action(uint8_t code, uint8_t v);
  void combine(uint8_t v);
  void storeW(uint8_t v, bool add, std::size_t field);
  void navigate(uint8_t code, uint8_t v, std::size_t field);
  uint8_t& fieldByte(std::size_t field, int index);
  // `x` shifted as `v` says: left by its low four bits from 0x7F on,
  // right below.
  uint16_t shifted(unsigned x, uint8_t v) const;
  unsigned w() const { return static_cast<unsigned>(wHigh_) << 8 | wLow_; }
  void setW(unsigned x) {
    wLow_ = static_cast<uint8_t>(x);
    wHigh_ = static_cast<uint8_t>(x >> 8);
  }
  void addToW(uint16_t x);
  void stop(int code, std::size_t position);
  int32_t value() {
    readLastValue_ |= !valueSet_;
    return value_;
  }
  uint8_t low() {
    readLastValue_ |= !valueSet_;
    return low_;
  }
  void setValue(int32_t value, uint8_t low) {
    value_ = value;
    low_ = low;
    valueSet_ = true;
  }
  // A checked read of the description: every byte of a program is read
  // through it, so that a malformed one can only end in a fatal message.
  uint8_t at(std::size_t offset) const {
    if (offset >= size_) throw DescriptionFault{kFatalBadDescription};
    return code_[offset];
  }

  OperandContext& context_;
  ProcessorDescription& description_;
  LineBuffer& line_;
  const uint8_t* code_;
  std::size_t size_;
  // Header fields the actions read. A mnemonic was found, so the
  // description holds its whole header.
  bool twoOpcodes_;
  const std::array<uint8_t, 8>& fieldOffsets_;
  AsmArea area_{};
  std::size_t pc_ = 0;
  uint8_t opA_, opB_;
  bool matched_ = false;
  bool exprTest_ = false;
  uint8_t token_ = 0;
  uint8_t wLow_ = 0, wHigh_ = 0;  // the 16-bit work register W
  unsigned fieldSel_ = 8;
  std::array<std::size_t, 6> callStack_;
  std::size_t calls_ = 0;
  std::size_t operandPos_;
  std::size_t savedPos_;
  int pendingError_ = 0;
  std::size_t pendingPos_ = 0;
  int32_t value_;  // read and set only through value(), low(), setValue()
  uint8_t low_;
  bool valueSet_ = false;
  bool readLastValue_ = false;
  bool stopped_ = false;
};

}  // namespace tarn
