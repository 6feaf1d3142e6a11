#include "run_builder.h"

#include "document.h"

namespace zede::wren {

void RunBuilder::store(Document& document) {
  if (runs_.size() > 1 && runs_.back().length == 0) runs_.pop_back();
  size_t count = runs_.size();
  if (count > static_cast<size_t>(kMaxColourRuns)) {
    // The 128th run reaches to the end of the last one.
    ColourRun& last = runs_[kMaxColourRuns - 1];
    last.length = runs_.back().start + runs_.back().length - last.start;
    count = kMaxColourRuns;
  }
  for (size_t i = 0; i < count; ++i) document.runs[i] = runs_[i];
  document.runCount = static_cast<int32_t>(count);
}

}  // namespace zede::wren
