// Instruction statements are handed to the processor's operand programs;
// they and the data statements emit bytes the assembler of statements may
// keep as their result.
#include "assembly.h"
#include "message_codes.h"
#include "pseudo_ops.h"

namespace tarn {

void Assembly::instructionStatement(std::string_view mnemonic) {
  if (!processor_.loaded()) fatal(kFatalNoProcessor);
  statements_->instruction(mnemonic);
}

void Assembly::endOfStatement() {
  if (line_.textFollows()) report(kTrailingText);
}

StatementResult Assembly::assembleInstruction(std::string_view mnemonic, InstructionBytes& bytes) {
  StatementResult result;
  const unsigned evaluationsBefore = evaluations_;
  const Processor::Instruction done = processor_.assemble(mnemonic, *this, line_, code_, bytes);
  if (done.error) {
    report(done.error);
    line_.skipStatement();
    return result;
  }
  result.bytes = bytes.data();
  result.count = done.count;
  result.endPos = line_.pos;
  result.evaluated = evaluations_ != evaluationsBefore;
  result.value = expr_.value;
  result.status = expr_.status;
  result.readLastValue = done.readLastValue;
  result.relOffset = processor_.relOffset();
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
  result.relOffset = processor_.relOffset();
  result.dataStatement = true;
  return result;
}

}  // namespace tarn
