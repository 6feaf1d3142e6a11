#pragma once
// Builds the colour runs of one line as a handler scans it: the run being
// built is the last one; a run that would start with nothing in the run
// before reuses that empty run. At the end the runs go into the document,
// those past the 128th merged into the 128th.
#include <vector>

#include "document_types.h"

namespace zede::wren {

class Document;

class RunBuilder {
 public:
  RunBuilder() { runs_.push_back(ColourRun{}); }

  ColourRun& current() { return runs_.back(); }
  ColourRun& previous() { return runs_[runs_.size() - 2]; }
  size_t count() const { return runs_.size(); }
  const ColourRun& at(size_t index) const { return runs_[index]; }

  // A new run of class Spaces and no length at `start`.
  void open(int32_t start) {
    if (current().length == 0) {
      current() = ColourRun{kClassSpaces, start, 0};
      return;
    }
    runs_.push_back(ColourRun{kClassSpaces, start, 0});
  }
  // The current run made to begin at `start`, keeping its class.
  void restartAt(int32_t start) {
    current().start = start;
    current().length = 0;
  }
  void grow(int32_t bytes = 1) { current().length += bytes; }

  // Hands the runs to the document; an empty last run is dropped unless it
  // is the only one.
  void store(Document& document);

 private:
  std::vector<ColourRun> runs_;
};

}  // namespace zede::wren
