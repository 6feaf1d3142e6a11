#include "statement_reuse.h"

namespace tarn {

void StatementReuse::startPass(bool second, bool everyLineShown) {
  pass2_ = second;
  replay_.rewind();
  memo_.clear();
  labelsMetAgain_ = 0;
  stretches_.close();
  stretches_.rewind();
  // Taking a stretch reads none of its lines, which would then go unshown:
  // pass 1 notes none.
  const bool stretches = enabled_ && !everyLineShown;
  stretchesNoted_ = !second && stretches;
  stretchesTaken_ = second && stretches;
}

void StatementReuse::noteLineStart(bool blank) {
  lineReported_ = false;
  plainLineKept_ = false;
  lineBlank_ = blank;
  if (stretches_.open() && !(lineFrame_ && stretches_.continuedBy(*lineFrame_, lineRawBytes_))) stretches_.close();
}

void StatementReuse::noteLineEnd(bool plainState, int32_t lastValue, int localBlock) {
  if (!lineFrame_ || lineReported_ || !plainState || !(plainLineKept_ || lineBlank_)) {
    stretches_.close();
  } else if (stretches_.open()) {
    stretches_.add(*lineFrame_, lineRawBytes_, plainLineKept_);
  } else if (plainLineKept_) {
    stretches_.begin(*lineFrame_, replay_.recordsWritten() - 1, lastValue, localBlock);
  }
}

}  // namespace tarn
