#pragma once
// Most lines of a source are plain instruction lines (and blank ones) that
// pass 2 meets exactly as pass 1 left them. Pass 1 notes stretches of such
// lines: consecutive lines of one block of one source file, each blank or
// a plain instruction line whose result was kept, none reporting anything,
// the first one a plain instruction line. Pass 2 meets that first line as
// usual; when its record holds, it was met in the same state as in pass 1
// (its key covers its text, the location counter and the settings). If it
// stands at the same place of the same file and every symbol the lines
// behind it read still holds, they give the same results as in pass 1:
// pass 2 takes their records one after another without reading the lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "memory_blocks.h"
#include "source_stack.h"

namespace tarn {

uint64_t fileKeyOf(const std::string& path);

class KeptStretches {
 public:
  struct Stretch {
    uint64_t fileKey = 0;
    uint32_t firstRecord = 0;  // of the first line
    uint32_t offset = 0;       // of the second line in the file
    int32_t lastValue = 0;     // the last expression value behind the first line
    // The lines behind the first one.
    uint16_t bytes = 0;
    uint16_t lines = 0;
    uint16_t records = 0;
  };

  // --- pass 1 ---
  bool open() const { return open_; }
  // The line read from `frame`, `lineBytes` long with its line end, lies
  // right behind the open stretch.
  bool continuedBy(const SourceFrame& frame, std::size_t lineBytes) const {
    return &frame == frame_ && frame.lastLineWhole && frame.position() - lineBytes == end_;
  }
  // Opens a stretch with the plain line just read from `frame`, whose
  // record is `record`.
  void begin(const SourceFrame& frame, std::size_t record, int32_t lastValue);
  // Adds the line just read from `frame`: a plain line or a blank one.
  void add(const SourceFrame& frame, std::size_t lineBytes, bool plainLine);
  void close();

  // --- pass 2 ---
  void rewind() { next_ = 0; }
  // The stretch whose first line has the record `record`, if any;
  // stretches left behind are passed over.
  const Stretch* at(std::size_t record);
  void taken() { ++next_; }

 private:
  // Kept in blocks: a large source notes a great many.
  BlockArray<Stretch> stretches_;
  Stretch current_;
  bool open_ = false;
  const SourceFrame* frame_ = nullptr;
  uint64_t end_ = 0;
  std::size_t next_ = 0;
};

}  // namespace tarn
