#pragma once
// The one line being assembled and the scanners that walk it. Every scanner
// starts at the current position and leaves it behind what it consumed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fold_table.h"

namespace tarn {

constexpr std::size_t kMaxLineLength = 1023;
constexpr std::size_t kNameSignificant = 32;

inline bool isBlank(char c) { return c == ' ' || c == '\t'; }
inline bool isEndOfStatement(char c) {
  return c == '\0' || c == '\n' || c == '\r' || c == ';' || c == '\\';
}
// The classes of folded characters, looked up for every character of a
// name.
enum CharClass : unsigned char { CC_NAME_START = 1, CC_NAME = 2, CC_FILE_NAME = 4 };
constexpr std::array<unsigned char, 256> buildClassTable() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) {
    const bool start = (c >= 'A' && c <= 'Z') || c == '_' || c == '?';
    const bool name = start || (c >= '0' && c <= '9');
    const bool file = name || c == '-' || c == ':' || c == '\\' || c == '.';
    t[c] = static_cast<unsigned char>((start ? CC_NAME_START : 0) | (name ? CC_NAME : 0) | (file ? CC_FILE_NAME : 0));
  }
  return t;
}
inline constexpr std::array<unsigned char, 256> kClassTable = buildClassTable();
inline bool hasClass(char c, CharClass k) { return kClassTable[static_cast<unsigned char>(c)] & k; }

inline bool isNameStart(char c) { return hasClass(c, CC_NAME_START); }     // after folding
inline bool isNameChar(char c) { return hasClass(c, CC_NAME); }            // after folding
inline bool isFileNameChar(char c) { return hasClass(c, CC_FILE_NAME); }   // after folding

// Lines are short: compared a word at a time rather than by a library
// call.
inline bool sameText(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (b.size() != n) return false;
  auto sameWordAt = [&](std::size_t i) {
    uint64_t x, y;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    return x == y;
  };
  if (n < 8) {
    for (std::size_t i = 0; i < n; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  for (std::size_t i = 0; i + 8 < n; i += 8)
    if (!sameWordAt(i)) return false;
  // The last word ends with the text, overlapping the one before.
  return sameWordAt(n - 8);
}

class LineBuffer {
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "words are read lowest byte first");
  static constexpr uint64_t kEveryByte = 0x0101010101010101, kHighBits = 0x8080808080808080;
  // The high bit of each byte of `v` that is 0, and no other bit.
  static uint64_t zeroBytes(uint64_t v) {
    constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7F;
    return ~(((v & low7) + low7) | v | low7);
  }

 public:
  // Keeps the text up to its first CR or LF and appends one newline.
  void set(std::string_view raw);
  // The same for a line read from a source file, which holds no LF.
  void setSourceLine(std::string_view raw);
  // The line with its newline; valid until the next set().
  std::string_view text() const { return {chars_.data(), size_}; }

  // The line with its newline as 8-byte words, the last one filled up
  // with NULs, for comparing lines quickly.
  std::size_t wordCount() const { return (size_ + 7) / 8; }
  uint64_t word(std::size_t i) const { return wordAt(8 * i); }
  // The 8 bytes from `offset` on, which lies within the line or just
  // behind it: the NULs after the line reach that far.
  uint64_t wordAt(std::size_t offset) const {
    uint64_t w;
    std::memcpy(&w, chars_.data() + offset, sizeof w);
    return w;
  }

  // 0-based index; messages show it plus one.
  std::size_t pos = 0;

  // Every place behind the line reads as NUL: the scanners look a few
  // characters ahead without asking where the line ends.
  char at(std::size_t i) const { return i < chars_.size() ? chars_[i] : '\0'; }
  char cur() const { return at(pos); }
  // The scanners below run for every character of every line: inline.
  char curFolded() const { return foldChar(cur()); }
  char foldedAt(std::size_t i) const { return foldChar(at(i)); }

  // Lines are indented and aligned with runs of blanks. Any place within
  // the buffer is followed, before its end, by the line's newline or a
  // NUL, which ends the run.
  void skipBlanks() {
    if (pos >= chars_.size() || !isBlank(chars_[pos])) return;
    // A long run is skipped a word at a time.
    while (pos + 8 <= chars_.size()) {
      uint64_t word;
      std::memcpy(&word, chars_.data() + pos, sizeof word);
      if (const uint64_t others = ~(zeroBytes(word ^ kEveryByte * ' ') | zeroBytes(word ^ kEveryByte * '\t')) & kHighBits) {
        pos += static_cast<std::size_t>(__builtin_ctzll(others)) / 8;  // the first byte in memory is the lowest
        return;
      }
      pos += sizeof word;
    }
    while (isBlank(chars_[pos])) ++pos;
  }
  bool atEnd() const { return isEndOfStatement(cur()); }
  // After a statement: its blanks skipped, whether more than a comment
  // follows on the line.
  bool textFollows() {
    skipBlanks();
    return !atEnd();
  }
  bool take(char c) {
    if (cur() == '\0' || curFolded() != c) return false;
    ++pos;
    return true;
  }
  bool takeComma();
  // Empty when no name starts here; only the first 32 characters are kept.
  std::string readName();
  // The same name, folded into a buffer that the next call of this
  // function reuses: for the statement name, read on every line.
  std::string_view readStatementName();
  // How many characters of it readStatementName() would keep (0 when no
  // name starts here), without moving on.
  std::size_t statementNameLength() const {
    if (!isNameStart(curFolded())) return 0;
    std::size_t end = pos;
    while (isNameChar(foldedAt(end))) ++end;
    return end - pos < kNameSignificant ? end - pos : kNameSignificant;
  }
  // The same name without moving on.
  std::string_view peekStatementName() {
    const std::size_t at = pos;
    const std::string_view name = readStatementName();
    pos = at;
    return name;
  }
  std::string readFileName();
  void skipStatement();
  // Advances to the next comma or the end of the statement.
  void skipOperand();
  // Moves past a double-quoted string starting at the current quote.
  void skipString();
  // True when the folded text at the current position starts with `word`.
  bool lookingAt(std::string_view word) const;

 private:
  std::array<char, kMaxLineLength + 2 + 8> chars_{'\n'};  // the line, its newline, NULs
  void store(const char* text, std::size_t length);
  // Moves over the name here, if any, and folds its first 32 characters
  // into `out`; returns how many.
  std::size_t takeName(char* out);

  std::size_t size_ = 1;
  std::array<char, kNameSignificant> statementName_{};
};

}  // namespace tarn
