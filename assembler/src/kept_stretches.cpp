#include "kept_stretches.h"

#include <new>

#include "statement_key.h"

namespace tarn {
namespace {

constexpr std::size_t kInFirstBlock = kFirstBlockSize / sizeof(KeptStretches::Stretch);
constexpr std::size_t kInLargeBlock = kLargeBlockSize / sizeof(KeptStretches::Stretch);

}  // namespace

uint64_t fileKeyOf(const std::string& path) {
  uint64_t h = statement_key::kPrime1;
  for (unsigned char c : path) h = statement_key::mixIn(h, c);
  return statement_key::finish(statement_key::mixIn(h, path.size()));
}

KeptStretches::Stretch& KeptStretches::stored(std::size_t i) {
  if (i < kInFirstBlock) return reinterpret_cast<Stretch*>(blocks_[0].get())[i];
  i -= kInFirstBlock;
  return reinterpret_cast<Stretch*>(blocks_[1 + i / kInLargeBlock].get())[i % kInLargeBlock];
}

void KeptStretches::begin(const SourceFrame& frame, std::size_t record, int32_t lastValue) {
  close();
  // Beyond what the fields hold nothing is noted.
  if (frame.position() > UINT32_MAX || record > UINT32_MAX) return;
  current_ = Stretch{};
  current_.fileKey = fileKeyOf(frame.path);
  current_.firstRecord = static_cast<uint32_t>(record);
  current_.offset = static_cast<uint32_t>(frame.position());
  current_.lastValue = lastValue;
  frame_ = &frame;
  end_ = frame.position();
  open_ = true;
}

void KeptStretches::add(const SourceFrame& frame, std::size_t lineBytes, bool plainLine) {
  if (current_.lines == UINT16_MAX || current_.bytes + lineBytes > UINT16_MAX) {
    close();
    return;
  }
  current_.bytes = static_cast<uint16_t>(current_.bytes + lineBytes);
  ++current_.lines;
  if (plainLine) ++current_.records;
  end_ = frame.position();
}

void KeptStretches::close() {
  const bool worthKeeping = open_ && current_.records > 0;  // blank lines alone save too little
  open_ = false;
  frame_ = nullptr;
  if (!worthKeeping) return;
  const std::size_t held = blocks_.empty() ? 0 : kInFirstBlock + (blocks_.size() - 1) * kInLargeBlock;
  if (count_ == held) blocks_.push_back(newMemoryBlock(blocks_.empty() ? kFirstBlockSize : kLargeBlockSize));
  new (&stored(count_)) Stretch(current_);
  ++count_;
}

const KeptStretches::Stretch* KeptStretches::at(std::size_t record) {
  while (next_ < count_ && stored(next_).firstRecord < record) ++next_;
  if (next_ == count_ || stored(next_).firstRecord != record) return nullptr;
  return &stored(next_);
}

}  // namespace tarn
