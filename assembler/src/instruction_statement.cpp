// Instruction statements are handed to the processor's operand programs;
// they and the data statements emit bytes the assembler of statements may
// keep as their result.
#include "assembly.h"
#include "message_codes.h"
#include "operand_machine.h"
#include "pseudo_ops.h"

namespace tarn {

void Assembly::instructionStatement(std::string_view mnemonic) {
  if (!proc_.description) fatal(kFatalNoProcessor);
  statements_->instruction(mnemonic);
}

void Assembly::endOfStatement() {
  line_.skipBlanks();
  if (!line_.atEnd()) report(kTrailingText);
}

StatementResult Assembly::assembleInstruction(std::string_view mnemonic, InstructionBytes& bytes) {
  StatementResult result;
  MnemonicEntry entry;
  if (int code = proc_.description->lookupMnemonic(mnemonic, entry)) {
    report(code);
    line_.skipStatement();
    return result;
  }
  const unsigned evaluationsBefore = evaluations_;
  if (proc_.description->evenInstructions() && (code_.location() & 1)) code_.emitByte(0);
  line_.skipBlanks();  // the operands start at their first character
  OperandMachine machine(*this, *proc_.description, entry);
  const AsmArea& area = machine.run();
  std::size_t count = 0;
  for (int k = 0; k < 8; ++k) {
    const std::size_t offset = machine.fieldOffset(k);
    if (offset == 0) continue;
    // A field placed beyond the area has no length byte to read.
    if (offset > area.size()) throw DescriptionFault{kFatalBadDescription};
    const std::size_t length = area[offset - 1];
    if (offset + length > area.size()) throw DescriptionFault{kFatalBadDescription};
    for (std::size_t i = 0; i < length; ++i) bytes[count++] = area[offset + i];  // a few bytes: no library call
  }
  code_.emitBytes(bytes.data(), count);
  code_.fillUnit();
  result.bytes = bytes.data();
  result.count = count;
  result.endPos = line_.pos;
  result.evaluated = evaluations_ != evaluationsBefore;
  result.value = expr_.value;
  result.status = expr_.status;
  result.readLastValue = machine.readLastValue();
  result.relOffset = proc_.relOffset;
  return result;
}

StatementResult Assembly::assembleData() {
  StatementResult result;
  const unsigned evaluationsBefore = evaluations_;
  code_.startGathering();
  PseudoOps::data(pseudoParts_);
  const CodePlacement::Gathered emitted = code_.stopGathering();
  result.bytesCut = emitted.overflow;
  result.bytes = emitted.bytes;
  result.count = emitted.count;
  result.endPos = line_.pos;
  result.evaluated = evaluations_ != evaluationsBefore;
  result.value = expr_.value;
  result.status = expr_.status;
  result.relOffset = proc_.relOffset;
  result.dataStatement = true;
  return result;
}

}  // namespace tarn
