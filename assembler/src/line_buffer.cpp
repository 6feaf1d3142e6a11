#include "line_buffer.h"

#include "fold_table.h"

namespace tarn {

bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || c == '_' || c == '?'; }
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9'); }
bool isFileNameChar(char c) {
  return isNameChar(c) || c == '-' || c == ':' || c == '\\' || c == '.';
}

void LineBuffer::set(std::string_view raw) {
  std::size_t cut = 0;
  while (cut < raw.size() && cut < kMaxLineLength && raw[cut] != '\r' && raw[cut] != '\n') ++cut;
  text_.assign(raw.substr(0, cut));
  text_.push_back('\n');
  pos = 0;
}

bool LineBuffer::takeComma() {
  skipBlanks();
  if (!take(',')) return false;
  skipBlanks();
  return true;
}

std::string LineBuffer::readName() {
  std::string name;
  if (!isNameStart(curFolded())) return name;
  while (isNameChar(curFolded())) {
    if (name.size() < kNameSignificant) name.push_back(curFolded());
    ++pos;
  }
  return name;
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
