#pragma once
// The open source files, newest first: the main source at the bottom and
// one frame for every file included with .INS.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "file_system.h"
#include "read_buffer.h"

namespace tarn {

struct SourceFrame {
  std::unique_ptr<InputFile> file;
  std::string path;
  // Which file of the run this is: frames of the same path have the same
  // index, in both passes.
  std::size_t fileIndex = 0;
  int64_t lineCount = 0;  // wide enough for any file that can be read
  bool atEnd = false;  // a read has met the end of the file

  // The .IF depth and the .LIST levels when an included file was opened:
  // its end is checked against them. Each file keeps its own, so that the
  // files it includes leave them alone.
  struct Levels {
    int ifDepth = 0, listLevel = 0, listEnabledLevel = 0;
  } openedAt;

  // The main source is read whole at its first line and kept for the run:
  // pass 2 reads the bytes pass 1 read, without reading the file again.
  bool keptWhole = false;
  bool readWhole = false;

  // Bytes read from the file ahead of the lines taken so far: lines are cut
  // from large blocks rather than read a byte at a time (or from the whole
  // file, when it is kept).
  ReadBuffer buffer;
  std::size_t bufferPos = 0;
  std::size_t bufferEnd = 0;
  uint64_t blockStart = 0;  // where the block lies in the file
  std::string spill;        // a line that did not lie whole in the block
  bool lastLineWhole = false;  // the last line read lay in the block with its line end

  // Where the next line starts in the file.
  uint64_t position() const { return blockStart + bufferPos; }

  // Reads the next block; false at the end of the file.
  bool refill();
  // Starts reading the file from its beginning again (the kept bytes, when
  // the file is kept whole).
  void rewind();
};

// Reads one physical line of at most 1023 characters; a longer line is
// delivered in pieces. Sets frame.atEnd when the read meets the end. The
// view holds until the next read from the frame.
std::string_view readSourceLine(SourceFrame& frame);

class SourceStack {
 public:
  // Gives the frame the index of its path.
  void push(std::unique_ptr<SourceFrame> frame);
  void pop() { frames_.pop_back(); }
  bool empty() const { return frames_.empty(); }
  SourceFrame& newest() { return *frames_.back(); }
  SourceFrame& main() { return *frames_.front(); }
  bool includeOpen() const { return frames_.size() > 1; }
  void closeAll() { frames_.clear(); }

 private:
  std::vector<std::unique_ptr<SourceFrame>> frames_;
  std::vector<std::string> pathsOpened_;  // in the run, each once
};

}  // namespace tarn
