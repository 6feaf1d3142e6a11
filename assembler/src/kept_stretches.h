#pragma once
// Most lines of a source are instruction lines (and blank ones) that pass
// 2 meets exactly as pass 1 left them. Pass 1 notes stretches of such
// lines: consecutive lines of one block of one source file, each blank or
// an instruction line whose result was kept, plain or behind labels of its
// own, none reporting anything, the first one a plain instruction line.
// Pass 2 meets that first line as usual; when its record holds, it was met
// in the same state as in pass 1 (its record compares its text, the
// location counter and the settings). If it stands at the same place of
// the same file in the same block of local labels, the text behind it is
// the text pass 1 read there, and every symbol the lines behind it read
// still holds, they give the same results as in pass 1: pass 2 takes their
// records one after another without assembling the lines, and meets their
// labels in the order pass 1 defined them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "memory_blocks.h"
#include "source_stack.h"

namespace tarn {

class KeptStretches {
 public:
  struct Stretch {
    const char* text = nullptr;  // of the lines behind the first one
    // The text lies in the source file's own bytes, kept for the run
    // (SourceFrame::keptWhole), rather than in a copy.
    bool inSource = false;
    uint32_t fileIndex = 0;      // SourceFrame::fileIndex
    uint32_t firstRecord = 0;    // of the first line
    uint32_t offset = 0;       // of the second line in the file
    int32_t lastValue = 0;     // the last expression value behind the first line
    // The block of local labels there: the local names the lines read
    // are the ones of this block.
    int32_t localBlock = 0;
    // The bits of the lines' statement names (name_bits.h): none of them
    // may be a macro's where pass 2 takes the lines.
    uint64_t names = 0;
    // The labels the lines define: the first one's place in the order
    // pass 1 defined labels, and how many.
    uint32_t firstLabel = 0;
    uint16_t labels = 0;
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
  void begin(const SourceFrame& frame, std::size_t record, int32_t lastValue, int localBlock);
  // Adds the line just read from `frame`: a blank one, or one whose
  // statement's result was kept (`kept`), behind `labels` labels of its
  // own, the first of them the `firstLabel`th pass 1 defined; `names` are
  // the bits of its statement name.
  void add(const SourceFrame& frame, std::size_t lineBytes, bool kept, std::size_t labels, std::size_t firstLabel,
           uint64_t names);
  void close();

  // --- pass 2 ---
  void rewind() { next_ = 0; }
  // The stretch whose first line has the record `record`, if any;
  // stretches left behind are passed over.
  const Stretch* at(std::size_t record);
  // The text of `s` stands in `frame` where the next line starts.
  static bool textAhead(const Stretch& s, const SourceFrame& frame);
  void taken() { ++next_; }

 private:
  // Kept in blocks: a large source notes a great many.
  BlockArray<Stretch> stretches_;
  // The text of the stretches, one after another; a stretch's never
  // crosses a block.
  std::vector<MemoryBlock> textBlocks_;
  char* textAt_ = nullptr;
  std::size_t textLeft_ = 0;
  Stretch current_;
  bool open_ = false;
  const SourceFrame* frame_ = nullptr;
  uint64_t end_ = 0;
  std::size_t next_ = 0;
};

}  // namespace tarn
