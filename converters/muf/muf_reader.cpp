/*
 * Reads a MUF file in one pass, moving a single cursor, `pos_`, through the buffer. `read` skips
 * line ends and calls `record`, which picks a handler by the first two letters; a handler that
 * succeeds leaves the cursor behind its record. Order matters: AD sets the unit that later ASP
 * addresses are multiplied by, and ASP must open a segment before LD can append to it. Every error
 * passes through `fail`, which stores the reason that `read` returns.
 */
#include "muf_reader.h"

#include "hex_text.h"
#include "read_error.h"

namespace zede::converters {

bool MufReader::read(std::string& error) {
  while (pos_ < size_) {
    const uint8_t c = data_[pos_];
    if (c == '\r' || c == '\n') {
      ++pos_;
      continue;
    }
    // Kept because the cursor moves on inside a record, while several errors are reported at its
    // beginning.
    recordStart_ = pos_;
    if (!record()) {
      error = "MUF: " + error_;
      return false;
    }
  }
  return true;
}

// Returns false in every case, so a handler can report and leave in one statement.
bool MufReader::fail(size_t at, const std::string& what) {
  error_ = what + " (" + textPosition(data_, size_, at) + ")";
  return false;
}

// The record kinds by their first two letters; a first letter the reader
// does not know is passed over two characters at a time.
bool MufReader::record() {
  const char first = char(data_[pos_]);
  if (first != 'A' && first != 'C' && first != 'D' && first != 'L' && first != 'M' && first != 'S') {
    // With a single character left the cursor goes to the end, not past it; the `size_ - pos_`
    // checks rely on that, being unsigned.
    pos_ = size_ - pos_ < 2 ? size_ : pos_ + 2;
    return true;
  }
  if (size_ - pos_ < 2) return fail(pos_, "the record is cut short by the end of the file");
  const char second = char(data_[pos_ + 1]);
  pos_ += 2;
  const std::string kind{first, second};
  if (kind == "AD") return addressDescription();
  if (kind == "AS") return addressSegment();
  if (kind == "CS") return checksum();
  if (kind == "CO" || kind == "MB") return countedText();
  if (kind == "DT" || first == 'S') return skipRecord();
  if (kind == "LD") return loadData();
  if (kind == "ME") return moduleEnd();
  return fail(recordStart_, "unknown record " + describeCharacter(uint8_t(first)) + " " +
                                describeCharacter(uint8_t(second)));
}

bool MufReader::findFrom(size_t from, const char* stops, size_t& found) const {
  for (size_t i = from; i < size_; ++i) {
    for (const char* s = stops; *s; ++s) {
      if (char(data_[i]) == *s) {
        found = i;
        return true;
      }
    }
  }
  return false;
}

bool MufReader::skipRecord() {
  size_t dot;
  if (!findFrom(pos_, ".", dot)) return fail(recordStart_, "the record has no '.' before the end of the file");
  pos_ = dot + 1;
  return true;
}

bool MufReader::expectDot() {
  if (pos_ < size_ && data_[pos_] == '.') {
    ++pos_;
    return true;
  }
  return fail(pos_ < size_ ? pos_ : size_, "the record does not end with '.' here");
}

// As many upper-case digits as follow; the value wraps at 32 bits.
uint32_t MufReader::upperHexNumber() {
  uint32_t value = 0;
  while (pos_ < size_ && isUpperHexDigit(char(data_[pos_]))) value = value << 4 | kHex.upperValue[data_[pos_++]];
  return value;
}

bool MufReader::addressDescription() {
  uint32_t bits = 0;
  while (pos_ < size_ && data_[pos_] >= '0' && data_[pos_] <= '9') bits = bits * 10 + uint32_t(data_[pos_++] - '0');
  // AD8 gives a unit of 1 byte, AD16 one of 2.
  addressUnit_ = bits / 8;
  return skipRecord();
}

bool MufReader::addressSegment() {
  const char which = pos_ < size_ ? char(data_[pos_]) : '\0';
  if (which != 'P' && which != 'G') return skipRecord();  // ASL, ASS, ...
  size_t comma;
  if (!findFrom(pos_, ",", comma)) return fail(recordStart_, "the AS record has no ',' before the end of the file");
  pos_ = comma + 1;
  const uint32_t value = upperHexNumber();
  if (which == 'P') {
    // Data addresses count memory units; the start address is taken as written.
    currentEnd_ = value * addressUnit_;
    image_.openData(currentEnd_);
    current_ = true;
  } else {
    image_.addStart(value);
    // LD is refused from here until another ASP opens a segment.
    current_ = false;
  }
  return skipRecord();
}

bool MufReader::checksum() {
  // The digits are passed over without being compared with the data. A single digit is left in
  // place, so "CS1." fails at the missing dot.
  if (size_ - pos_ >= 2 && isUpperHexDigit(char(data_[pos_])) && isUpperHexDigit(char(data_[pos_ + 1]))) pos_ += 2;
  return expectDot();
}

bool MufReader::countedText() {
  size_t stop;
  if (!findFrom(pos_, ",.", stop)) return fail(recordStart_, "the record has no '.' before the end of the file");
  pos_ = stop + 1;
  // A dot before any comma means the record has no text.
  if (data_[stop] == '.') return true;
  if (size_ - pos_ < 2 || !isUpperHexDigit(char(data_[pos_])) || !isUpperHexDigit(char(data_[pos_ + 1])))
    return fail(pos_, "the text length is not two hexadecimal digits");
  // The length decides where the text ends, so the text may hold dots and commas: in
  // "MBM,05A.,B.." it is "A.,B." and the last dot closes the record.
  const size_t length = size_t(kHex.upperValue[data_[pos_]]) << 4 | kHex.upperValue[data_[pos_ + 1]];
  pos_ += 2;
  if (size_ - pos_ < length) return fail(recordStart_, "the record's text runs past the end of the file");
  pos_ += length;
  return expectDot();
}

bool MufReader::loadData() {
  if (!current_) return fail(recordStart_, "load data (LD) without an address (ASP) record before it");
  size_t pairs = 0;
  // Pairs are counted first so that the space is requested once. An odd digit stays behind:
  // "LD010." yields one byte and then fails on the second 0.
  while (size_ - pos_ >= 2 * pairs + 2 && isUpperHexDigit(char(data_[pos_ + 2 * pairs])) &&
         isUpperHexDigit(char(data_[pos_ + 2 * pairs + 1])))
    ++pairs;
  uint8_t* out = image_.appendSpace(currentEnd_, pairs);
  for (size_t i = 0; i < pairs; ++i, pos_ += 2)
    out[i] = uint8_t(kHex.upperValue[data_[pos_]] << 4 | kHex.upperValue[data_[pos_ + 1]]);
  // The next LD continues here without an ASP of its own.
  currentEnd_ += uint32_t(pairs);
  return expectDot();
}

// Reading does not stop at ME; `read` goes on to the end of the file.
bool MufReader::moduleEnd() { return expectDot(); }

}  // namespace zede::converters
