/*
 * Notes in pass 1 which runs of lines pass 2 can take whole, and in pass 2 checks and steps over
 * the labels such a run defines. For each line, noteLineStart clears the marks, the statement
 * steps set them, and noteLineEnd reads them to open, extend or close the stretch, so that order
 * must hold.
 */
#include "statement_reuse.h"

namespace tarn {

void StatementReuse::startPass(bool second, bool everyLineShown) {
  pass2_ = second;
  replay_.rewind();
  memo_.clear();
  // Only the position restarts: labelsDefined_ keeps its entries, because pass 2 walks the list
  // that pass 1 filled.
  labelsMetAgain_ = 0;
  stretches_.close();
  stretches_.rewind();
  // Taking a stretch reads none of its lines, which would then go unshown:
  // pass 1 notes none.
  const bool stretches = !everyLineShown;
  stretchesNoted_ = !second && stretches;
  stretchesTaken_ = second && stretches;
}

void StatementReuse::noteLineStart(bool blank) {
  lineReported_ = false;
  plainLineKept_ = false;
  labelledLineKept_ = false;
  dataLineKept_ = false;
  lineNames_ = 0;
  labelsAtLineStart_ = labelsDefined_.size();
  recordsAtLineStart_ = replay_.recordsWritten();
  lineBlank_ = blank;
  if (stretches_.open() && !(lineFrame_ && stretches_.continuedBy(*lineFrame_, lineRawBytes_))) stretches_.close();
}

void StatementReuse::noteLineEnd(bool plainState, int32_t lastValue, int localBlock) {
  const std::size_t labels = labelsDefined_.size() - labelsAtLineStart_;
  // One statement behind its labels, and one record for it.
  const bool oneRecord = replay_.recordsWritten() == recordsAtLineStart_ + 1;
  const bool labelledKept = labelledLineKept_ && labels > 0 && oneRecord;
  const bool dataKept = dataLineKept_ && oneRecord;
  if (!lineFrame_ || lineReported_ || !plainState || !(plainLineKept_ || lineBlank_ || labelledKept || dataKept)) {
    stretches_.close();
  } else if (stretches_.open()) {
    stretches_.add(*lineFrame_, lineRawBytes_, plainLineKept_ || labelledKept || dataKept, labels, labelsAtLineStart_,
                   lineNames_);
  } else if (plainLineKept_) {
    // The stretch is filed under the index of the record this line just wrote, which plainLine()
    // looks up as recordsTaken() - 1.
    stretches_.begin(*lineFrame_, replay_.recordsWritten() - 1, lastValue, localBlock);
  }
}

bool StatementReuse::stretchLabelsHold(const KeptStretches::Stretch& s) const {
  if (s.labels == 0) return true;
  // With firstLabel 5 and 3 labels, pass 2 must have met exactly 5 and the list must hold at least
  // 8.
  if (labelsMetAgain_ != s.firstLabel || labelsDefined_.size() - s.firstLabel < s.labels) return false;
  for (std::size_t i = s.firstLabel; i < s.firstLabel + s.labels; ++i)
    if (labelsDefined_[i]->has(SYM_ERROR)) return false;
  return true;
}

// Call only after stretchLabelsHold() returned true, since the index is not checked here.
int StatementReuse::meetStretchLabels(const KeptStretches::Stretch& s) {
  int global = 0;
  for (std::size_t i = 0; i < s.labels; ++i) {
    Symbol& label = *labelsDefined_[labelsMetAgain_++];
    // As defining it again in pass 2 does: it is no longer met before its
    // definition.
    if (label.has(SYM_DEFINED)) label.flags &= static_cast<uint8_t>(~SYM_FORWARD);
    if (!label.isLocal()) ++global;
  }
  return global;
}

}  // namespace tarn
