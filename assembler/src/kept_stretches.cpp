#include "kept_stretches.h"

#include "statement_key.h"

namespace tarn {

uint64_t fileKeyOf(const std::string& path) {
  uint64_t h = statement_key::kPrime1;
  for (unsigned char c : path) h = statement_key::mixIn(h, c);
  return statement_key::finish(statement_key::mixIn(h, path.size()));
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
  if (worthKeeping) stretches_.emplace(current_);
}

const KeptStretches::Stretch* KeptStretches::at(std::size_t record) {
  while (next_ < stretches_.size() && stretches_[next_].firstRecord < record) ++next_;
  if (next_ == stretches_.size() || stretches_[next_].firstRecord != record) return nullptr;
  return &stretches_[next_];
}

}  // namespace tarn
