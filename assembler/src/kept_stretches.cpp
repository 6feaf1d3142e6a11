#include "kept_stretches.h"

#include <cstring>

namespace tarn {

void KeptStretches::begin(const SourceFrame& frame, std::size_t record, int32_t lastValue, int localBlock) {
  close();
  // Beyond what the fields hold nothing is noted.
  if (frame.position() > UINT32_MAX || record > UINT32_MAX || frame.fileIndex > UINT32_MAX) return;
  current_ = Stretch{};
  if (frame.keptWhole) {
    // The text stays where it was read, for the run.
    current_.text = frame.buffer.data() + frame.bufferPos;
    current_.inSource = true;
  } else {
    // Room for the longest stretch, so that its text lies in one piece.
    if (textLeft_ < UINT16_MAX) {
      textBlocks_.push_back(newMemoryBlock(kLargeBlockSize));
      textAt_ = reinterpret_cast<char*>(textBlocks_.back().get());
      textLeft_ = kLargeBlockSize;
    }
    current_.text = textAt_;
  }
  current_.fileIndex = static_cast<uint32_t>(frame.fileIndex);
  current_.firstRecord = static_cast<uint32_t>(record);
  current_.offset = static_cast<uint32_t>(frame.position());
  current_.lastValue = lastValue;
  current_.localBlock = localBlock;
  frame_ = &frame;
  end_ = frame.position();
  open_ = true;
}

void KeptStretches::add(const SourceFrame& frame, std::size_t lineBytes, bool kept, std::size_t labels,
                        std::size_t firstLabel, uint64_t names) {
  if (current_.lines == UINT16_MAX || current_.bytes + lineBytes > UINT16_MAX ||
      current_.labels + labels > UINT16_MAX || firstLabel > UINT32_MAX) {
    close();
    return;
  }
  if (labels > 0) {
    if (current_.labels == 0) current_.firstLabel = static_cast<uint32_t>(firstLabel);
    current_.labels = static_cast<uint16_t>(current_.labels + labels);
  }
  if (!current_.inSource)
    std::memcpy(textAt_ + current_.bytes, frame.buffer.data() + frame.bufferPos - lineBytes, lineBytes);
  current_.bytes = static_cast<uint16_t>(current_.bytes + lineBytes);
  ++current_.lines;
  if (kept) ++current_.records;
  current_.names |= names;
  end_ = frame.position();
}

void KeptStretches::close() {
  const bool worthKeeping = open_ && current_.records > 0;  // blank lines alone save too little
  open_ = false;
  frame_ = nullptr;
  if (!worthKeeping) return;
  stretches_.emplace(current_);
  if (current_.inSource) return;
  textAt_ += current_.bytes;
  textLeft_ -= current_.bytes;
}

bool KeptStretches::textAhead(const Stretch& s, const SourceFrame& frame) {
  if (frame.fileIndex != s.fileIndex || frame.position() != s.offset || frame.bufferEnd - frame.bufferPos < s.bytes)
    return false;
  const char* ahead = frame.buffer.data() + frame.bufferPos;
  // A file kept whole is never read again: where pass 2 reads the very
  // bytes pass 1 read, the text is the same.
  if (s.inSource) return frame.keptWhole && ahead == s.text;
  return std::memcmp(ahead, s.text, s.bytes) == 0;
}

const KeptStretches::Stretch* KeptStretches::at(std::size_t record) {
  while (next_ < stretches_.size() && stretches_[next_].firstRecord < record) ++next_;
  if (next_ == stretches_.size() || stretches_[next_].firstRecord != record) return nullptr;
  return &stretches_[next_];
}

}  // namespace tarn
