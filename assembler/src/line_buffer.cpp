#include "line_buffer.h"

#include <algorithm>
#include <cstring>

#include "fold_table.h"

namespace tarn {

namespace {

// The length of `raw` up to the first `end`, at most `cut`.
std::size_t cutAt(std::string_view raw, char end, std::size_t cut) {
  const void* at = cut ? std::memchr(raw.data(), end, cut) : nullptr;
  return at ? static_cast<std::size_t>(static_cast<const char*>(at) - raw.data()) : cut;
}

}  // namespace

void LineBuffer::set(std::string_view raw) {
  std::size_t cut = std::min(raw.size(), kMaxLineLength);
  cut = cutAt(raw, '\r', cutAt(raw, '\n', cut));
  store(raw.data(), cut);
}

void LineBuffer::setSourceLine(std::string_view raw) {
  store(raw.data(), cutAt(raw, '\r', std::min(raw.size(), kMaxLineLength)));
}

void LineBuffer::store(const char* text, std::size_t cut) {
  const std::size_t oldSize = size_;
  if (cut) std::memcpy(chars_.data(), text, cut);
  chars_[cut] = '\n';
  size_ = cut + 1;
  // What stood behind the old line is NUL already, and there is room for
  // a word behind any line: the rest of the old one is cleared a word at a
  // time.
  static_assert(sizeof chars_ >= kMaxLineLength + 1 + 8, "a word fits behind the longest line");
  for (std::size_t at = size_; at < oldSize; at += 8) std::memset(chars_.data() + at, 0, 8);
  pos = 0;
}

bool LineBuffer::takeComma() {
  skipBlanks();
  if (!take(',')) return false;
  skipBlanks();
  return true;
}

std::size_t LineBuffer::takeName(char* out) {
  const std::size_t start = pos;
  if (!isNameStart(curFolded())) return 0;
  // The line ends in a newline, which is no name character.
  while (isNameChar(foldChar(chars_[pos]))) ++pos;
  const std::size_t n = std::min(pos - start, kNameSignificant);
  for (std::size_t i = 0; i < n; ++i) out[i] = foldChar(chars_[start + i]);
  return n;
}

std::string LineBuffer::readName() {
  char name[kNameSignificant];
  return std::string(name, takeName(name));
}

std::string_view LineBuffer::readStatementName() {
  return {statementName_.data(), takeName(statementName_.data())};
}

std::string LineBuffer::readFileName() {
  skipBlanks();
  std::string name;
  while (isFileNameChar(curFolded())) {
    name.push_back(curFolded());
    ++pos;
  }
  return name;
}

void LineBuffer::skipString() {
  ++pos;  // opening quote
  while (cur() != '\0' && cur() != '\n') {
    if (cur() == '"') {
      if (at(pos + 1) != '"') {
        ++pos;
        return;
      }
      ++pos;  // doubled quote stands for one
    }
    ++pos;
  }
}

void LineBuffer::skipStatement() {
  while (!atEnd()) {
    if (cur() == '"') skipString();
    else ++pos;
  }
}

void LineBuffer::skipOperand() {
  while (!atEnd() && cur() != ',') {
    if (cur() == '"') skipString();
    else ++pos;
  }
}

bool LineBuffer::lookingAt(std::string_view word) const {
  for (std::size_t i = 0; i < word.size(); ++i)
    if (at(pos + i) == '\0' || foldedAt(pos + i) != word[i]) return false;
  return true;
}

}  // namespace tarn
