// Data and string pseudo-instructions.
#include "message_codes.h"
#include "pseudo_ops.h"

namespace tarn {
namespace {

constexpr int kMaxSuffixes = 34;

}  // namespace

// Returning 0 leaves the position where it was, because a dot counts as a suffix only with a digit
// right behind it. Callers can therefore call this in a loop until it yields 0. A bad suffix is
// reported here, so a caller that gets -1 just leaves.
int PseudoOps::readSizeSuffix(PseudoParts& p) {
  LineBuffer& line = p.line;
  if (line.cur() != '.' || !(line.at(line.pos + 1) >= '0' && line.at(line.pos + 1) <= '9')) return 0;
  ++line.pos;
  // Reading stops once the number reaches 1000, which keeps it from overflowing however many
  // digits follow.
  unsigned bits = 0;
  while (line.cur() >= '0' && line.cur() <= '9' && bits < 1000) bits = bits * 10 + static_cast<unsigned>(line.cur() - '0'), ++line.pos;
  const unsigned unit = p.code.unitBytes();
  int size = 0;
  // An item must fill whole memory units. With 2-byte units .8 is refused, .16 gives 2 and .32
  // gives 4; with 4-byte units only .32 is left.
  if (bits == 8 && unit == 1) size = 1;
  else if (bits == 16 && unit <= 2) size = 2;
  else if (bits == 32 && 4 % unit == 0) size = 4;
  if (size == 0) {
    p.statement.report(kBadPseudoOperand);
    return -1;
  }
  return size;
}

bool PseudoOps::requireBlank(PseudoParts& p) {
  if (!isBlank(p.line.cur())) {
    p.statement.report(kBlankExpected);
    return false;
  }
  p.line.skipBlanks();
  return true;
}

void PseudoOps::data(PseudoParts& p) {
  int sizes[kMaxSuffixes];
  int count = 0;
  for (int size; (size = readSizeSuffix(p)) != 0;) {
    if (size < 0) return;
    // Tested before the store, so the array takes 34 suffixes and the 35th is reported.
    if (count == kMaxSuffixes) {
      p.statement.report(kBadPseudoOperand);
      return;
    }
    sizes[count++] = size;
  }
  if (count == 0) {
    p.statement.report(kBadPseudoOperand);
    return;
  }
  if (!requireBlank(p)) return;
  // The sizes are used in turn and start over when the values outnumber them: .DATA.8.16 1,2,3
  // emits 1, 2 and 1 bytes. The list ends at the first value without a comma behind it.
  for (int i = 0;; ++i) {
    const int size = sizes[i % count];
    if (!p.statement.evaluate(static_cast<unsigned>(8 * size), EV_SIGNED | EV_REPORT)) return;
    const int32_t v = p.statement.exprValue();
    // A value outside the range is reported but still emitted, so the statement keeps its length.
    if (p.dataRanges.outside(size, v)) p.statement.report(kOverflow);
    p.code.emitValue(static_cast<uint32_t>(v), size);
    if (!p.line.takeComma()) return;
  }
}

void PseudoOps::fill(PseudoParts& p) {
  const int size = readSizeSuffix(p);
  if (size < 0) return;
  if (size == 0) {
    p.statement.report(kBadPseudoOperand);
    return;
  }
  if (!requireBlank(p)) return;
  if (!p.statement.evaluate(32, EV_NO_COMPARE | EV_PASS1_VALUE | EV_REPORT)) return;
  const int32_t count = p.statement.exprValue();
  if (!p.line.takeComma()) {
    p.statement.report(kBadPseudoOperand);
    return;
  }
  if (!p.statement.evaluate(static_cast<unsigned>(8 * size), EV_SIGNED | EV_REPORT)) return;
  const int32_t v = p.statement.exprValue();
  if (p.dataRanges.outside(size, v)) p.statement.report(kOverflow);
  // The count is tested only after the value has been read too. As it is held signed, 0x80000000
  // and above count as negative and are refused, while 0 emits nothing.
  if (count < 0) {
    p.statement.report(kOutOfRange);
    return;
  }
  for (int32_t i = 0; i < count; ++i) p.code.emitValue(static_cast<uint32_t>(v), size);
}

void PseudoOps::range(PseudoParts& p) {
  const int size = readSizeSuffix(p);
  if (size < 0) return;
  if (size == 0) {
    p.statement.report(kBadPseudoOperand);
    return;
  }
  if (!requireBlank(p)) return;
  const unsigned width = static_cast<unsigned>(8 * size);
  if (!p.statement.evaluate(width, EV_SIGNED | EV_REPORT)) return;
  // Copied before the second evaluate, which replaces exprValue. The range is changed only when
  // both bounds could be read.
  const int32_t minimum = p.statement.exprValue();
  if (!p.line.takeComma()) {
    p.statement.report(kBadPseudoOperand);
    return;
  }
  if (!p.statement.evaluate(width, EV_SIGNED | EV_REPORT)) return;
  p.dataRanges.set(size, minimum, p.statement.exprValue());
}

// Appends the decoded characters to bytes and reports its own errors, so callers only stop on
// false; bytes may then hold the part read so far. The source text "a""b<13><<" gives a, a quote,
// b, the byte 13 and a less-than sign.
bool PseudoOps::readString(PseudoParts& p, std::string& bytes) {
  LineBuffer& line = p.line;
  line.skipBlanks();
  if (!line.take('"')) {
    p.statement.report(kBadPseudoOperand);
    return false;
  }
  for (;;) {
    const char c = line.cur();
    if (c == '\0' || c == '\n' || c == '\r') {
      p.statement.report(kBadPseudoOperand);
      return false;
    }
    // Stepping past the character first lets the tests below look at its successor, which tells a
    // closing quote from a doubled one and a bracketed expression from a doubled bracket.
    ++line.pos;
    if (c == '"') {
      if (line.cur() != '"') return true;
      ++line.pos;
      bytes.push_back('"');
    } else if (c == '<') {
      if (line.cur() == '<') {
        ++line.pos;
        bytes.push_back('<');
        continue;
      }
      if (!p.statement.evaluate(8, EV_NO_COMPARE | EV_SIGNED | EV_REPORT)) return false;
      bytes.push_back(static_cast<char>(p.statement.exprValue()));
      line.skipBlanks();
      if (!line.take('>')) {
        p.statement.report(kBadPseudoOperand);
        return false;
      }
    } else {
      bytes.push_back(c);
    }
  }
}

void PseudoOps::emitString(PseudoParts& p, const std::string& bytes) {
  p.code.emitBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  // complete the last memory unit
  const unsigned unit = p.code.unitBytes();
  // Three bytes with 4-byte units get one zero byte; an empty string gets none.
  for (std::size_t n = bytes.size(); n % unit != 0; ++n) p.code.emitByte(0);
}

void PseudoOps::ascii(PseudoParts& p) {
  std::string bytes;
  if (readString(p, bytes)) emitString(p, bytes);
}

void PseudoOps::asciz(PseudoParts& p) {
  std::string bytes;
  if (!readString(p, bytes)) return;
  bytes.push_back('\0');
  emitString(p, bytes);
}

void PseudoOps::ascize(PseudoParts& p) {
  std::string bytes;
  if (!readString(p, bytes)) return;
  bytes.push_back('\0');
  // The terminator counts towards the even length: AB becomes 3 bytes and gets a second zero, ABC
  // becomes 4 and stays.
  if (bytes.size() % 2 != 0) bytes.push_back('\0');
  emitString(p, bytes);
}

void PseudoOps::string(PseudoParts& p) {
  std::string bytes;
  if (!readString(p, bytes)) return;
  // The length is taken before it is put in front, so it doesn't count itself: AB gives 2, A, B.
  // The padding in emitString does count it, so 2-byte units add one zero here.
  emitString(p, static_cast<char>(bytes.size()) + bytes);
}

}  // namespace tarn
