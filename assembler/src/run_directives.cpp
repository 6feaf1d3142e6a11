// The directives the assembly carries out itself: the end of a source,
// the bookkeeping of conditions, and titles, which the object names too.
#include "assembly.h"
#include "message_codes.h"

namespace tarn {

void Assembly::endOfSource() {
  if (pass2_ && outputs_.isOpen(Output::ErrorFile) && !options_.expandedSource) writeOutput(Output::ErrorFile, line_.text());
  line_.skipStatement();
  if (reading_.includeOpen()) {
    lineState_.copied = false;
    endOfIncludeChecks(reading_.current().openedAt);
    processing_ = false;  // the rest of the included file is only read
  } else {
    endOfMainChecks();
    processing_ = false;
  }
}

void Assembly::conditional(StatisticsCount RunStatistics::*count, ConditionalStatement statement) {
  if (!macros_.expanding()) ++(stats_.*count);
  conditionLine();
  statement(*this, conditions_);
}

void Assembly::conditionLine() {
  if (!listing_.state().skippedShown) lineState_.notListed();
}

void Assembly::retitle(Listing::TitleField field, const std::string& text, const char* keyword) {
  listing_.retitle(field, text);
  const ListingState& titles = listing_.state();
  if (pass2_) {
    muf_.titleChange(titles.title, titles.chapter);
    if (listing_.enabled()) listing_.pageHeader();
  } else {
    listingPass1Entry(keyword, titles.title + titles.chapter + "\n");
  }
}

}  // namespace tarn
