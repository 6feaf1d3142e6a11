#pragma once
// The reading of a run's sources: the main source and the files included
// in it, each line into the line buffer from the newest file open.
#include <cstddef>
#include <optional>
#include <string>

#include "file_search.h"
#include "line_buffer.h"
#include "source_stack.h"

namespace tarn {

class SourceReading {
 public:
  SourceReading(FileSearch& search, FileSystem& files) : search_(search), files_(files) {}

  // False when the main source cannot be opened.
  bool openMain(const std::string& name);
  // .INS: false when the file is found nowhere. The file remembers the
  // levels it was opened at, to be checked at its end.
  bool openInclude(const std::string& name, const SourceFrame::Levels& openedAt);
  // An included file that was read to its end is closed: the levels it was
  // opened at, to be checked; none when no such file is open.
  std::optional<SourceFrame::Levels> closeEndedInclude();

  // The next line of the newest file into `line` (at the end of the file,
  // the empty line the end gives).
  struct LineRead {
    // The frame the line lay whole in, with its line end (the reuse of
    // results knows such lines again); null where it did not.
    SourceFrame* whole;
    std::size_t rawBytes;  // with the line end
  };
  LineRead readLine(LineBuffer& line);

  bool includeOpen() const { return sources_.includeOpen(); }
  bool mainAtEnd() { return sources_.main().atEnd; }
  // The file being read, which the line just read came from.
  SourceFrame& current() { return sources_.newest(); }
  void rewindMain() { sources_.main().rewind(); }
  void closeAll() { sources_.closeAll(); }

 private:
  FileSearch& search_;
  FileSystem& files_;
  SourceStack sources_;
};

}  // namespace tarn
