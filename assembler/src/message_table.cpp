#include "message_table.h"

#include <cstdlib>

#include "line_buffer.h"

namespace tarn {
namespace {

constexpr std::size_t kTableBytes = 2048;
constexpr std::size_t kLineChars = 80;

// The file byte by byte, read in blocks.
class ByteReader {
 public:
  explicit ByteReader(InputFile& file) : file_(file) {}
  bool next(char& c) {
    if (at_ == end_) {
      end_ = file_.read(block_, sizeof block_);
      at_ = 0;
      if (end_ == 0) return false;
    }
    c = block_[at_++];
    return true;
  }

 private:
  InputFile& file_;
  char block_[512];
  std::size_t at_ = 0, end_ = 0;
};

// Reads one line of at most 80 characters; the rest of a longer line is
// read as the next one, as a fixed 81-byte reader would.
bool readMessageLine(ByteReader& in, std::string& line) {
  line.clear();
  char c;
  while (line.size() < kLineChars && in.next(c)) {
    line.push_back(c);
    if (c == '\n') break;
  }
  return !line.empty();
}

}  // namespace

void MessageTable::load(InputFile* file) {
  loaded_ = true;
  if (!file) return;
  ByteReader in(*file);
  std::size_t used = 0;
  std::string line;
  while (readMessageLine(in, line)) {
    if (line.size() < 5) break;
    std::size_t i = 0;
    while (isBlank(line[i])) ++i;
    unsigned long code = 0;
    bool digits = false;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
      code = code * 10 + static_cast<unsigned long>(line[i] - '0');
      if (code > 0xFFFFFF) code = 0xFFFFFF;
      digits = true;
      ++i;
    }
    if (!digits) continue;
    if (i < line.size() && isBlank(line[i])) ++i;
    std::string text = line.substr(i);
    std::size_t cut = text.find_first_of("\r\n");
    if (cut != std::string::npos) text.resize(cut);
    // code byte, length byte, text, NUL; one byte stays for the end mark.
    std::size_t size = text.size() + 3;
    if (used + size + 1 > kTableBytes) continue;
    used += size;
    entries_.push_back({static_cast<unsigned char>(code), std::move(text)});
  }
}

std::string MessageTable::text(int code) const {
  for (const Entry& e : entries_) {
    if (e.code == 0) break;  // a zero code byte is the table's end mark
    if (e.code == static_cast<unsigned char>(code)) return e.text;
  }
  return std::to_string(code);
}

}  // namespace tarn
