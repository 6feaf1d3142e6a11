#include "message_table.h"

#include <cstdlib>

#include "line_buffer.h"

namespace tarn {
namespace {

constexpr std::size_t kTableBytes = 2048;
constexpr std::size_t kLineChars = 80;

// Reads one line of at most 80 characters; the rest of a longer line is
// read as the next one, as a fixed 81-byte reader would.
bool readMessageLine(std::FILE* f, std::string& line) {
  line.clear();
  int c;
  while (line.size() < kLineChars && (c = std::fgetc(f)) != EOF) {
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !line.empty();
}

}  // namespace

void MessageTable::load(std::FILE* file) {
  loaded_ = true;
  if (!file) return;
  std::size_t used = 0;
  std::string line;
  while (readMessageLine(file, line)) {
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
