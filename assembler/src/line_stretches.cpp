// Stretches of plain lines: pass 1 notes them, pass 2 takes them whole
// (see kept_stretches.h).
#include "assembly.h"

namespace tarn {

void Assembly::lineStartsForStretch() {
  lineReported_ = false;
  plainLineKept_ = false;
  lineBlank_ = line_.atEnd();
  if (stretches_.open() && !(lineFrame_ && stretches_.continuedBy(*lineFrame_, lineRawBytes_))) stretches_.close();
}

// Lines run as plain lines only where no definition is being recorded or
// skipped, no condition is false and no macro is defined.
void Assembly::lineEndsForStretch() {
  const bool plainState = processor_ && processing_ && !skippingDefinition_ && !recording_ &&
                          conditions_[condDepth_] && macroLevel_ == 0 && macrosDefined_ == 0;
  if (!lineFrame_ || lineReported_ || !plainState || !(plainLineKept_ || lineBlank_)) {
    stretches_.close();
  } else if (stretches_.open()) {
    stretches_.add(*lineFrame_, lineRawBytes_, plainLineKept_);
  } else if (plainLineKept_) {
    stretches_.begin(*lineFrame_, replay_.recordsWritten() - 1, exprValue_);
  }
}

void Assembly::takeStretchBehind(std::size_t record) {
  const KeptStretches::Stretch* s = stretches_.at(record);
  if (!s || !lineFrame_) return;
  SourceFrame& frame = *lineFrame_;
  bool readsLastValue = false;
  if (!KeptStretches::textAhead(*s, frame) || !replay_.nextHold(s->records, readsLastValue) ||
      (readsLastValue && exprValue_ != s->lastValue))
    return;
  for (std::size_t i = 0; i < s->records; ++i) {
    InstructionResult result;
    replay_.takeHeld(relOffset_, result);
    emitKeptInstruction(result);
  }
  frame.bufferPos += s->bytes;
  frame.lineCount += s->lines;
  linesProcessed_ += s->lines;
  stretches_.taken();
}

}  // namespace tarn
