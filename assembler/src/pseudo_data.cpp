// Data and string pseudo-instructions.
#include "assembly.h"
#include "message_codes.h"
#include "pseudo_ops.h"

namespace tarn {
namespace {

constexpr int kMaxSuffixes = 34;

}  // namespace

int PseudoOps::readSizeSuffix(Assembly& a) {
  LineBuffer& line = a.line();
  if (line.cur() != '.' || !(line.at(line.pos + 1) >= '0' && line.at(line.pos + 1) <= '9')) return 0;
  ++line.pos;
  unsigned bits = 0;
  while (line.cur() >= '0' && line.cur() <= '9' && bits < 1000) bits = bits * 10 + static_cast<unsigned>(line.cur() - '0'), ++line.pos;
  const unsigned unit = a.unitBytes();
  int size = 0;
  if (bits == 8 && unit == 1) size = 1;
  else if (bits == 16 && unit <= 2) size = 2;
  else if (bits == 32 && 4 % unit == 0) size = 4;
  if (size == 0) {
    a.report(kBadPseudoOperand);
    return -1;
  }
  return size;
}

bool PseudoOps::requireBlank(Assembly& a) {
  if (!isBlank(a.line().cur())) {
    a.report(kBlankExpected);
    return false;
  }
  a.line().skipBlanks();
  return true;
}

void PseudoOps::data(Assembly& a) {
  int sizes[kMaxSuffixes];
  int count = 0;
  for (int size; (size = readSizeSuffix(a)) != 0;) {
    if (size < 0) return;
    if (count == kMaxSuffixes) {
      a.report(kBadPseudoOperand);
      return;
    }
    sizes[count++] = size;
  }
  if (count == 0) {
    a.report(kBadPseudoOperand);
    return;
  }
  if (!requireBlank(a)) return;
  for (int i = 0;; ++i) {
    const int size = sizes[i % count];
    if (!a.evaluate(static_cast<unsigned>(8 * size), EV_SIGNED | EV_REPORT)) return;
    const int32_t v = a.exprValue();
    if (a.dataRanges().outside(size, v)) a.report(kOverflow);
    a.emitValue(static_cast<uint32_t>(v), size);
    if (!a.line().takeComma()) return;
  }
}

void PseudoOps::fill(Assembly& a) {
  const int size = readSizeSuffix(a);
  if (size < 0) return;
  if (size == 0) {
    a.report(kBadPseudoOperand);
    return;
  }
  if (!requireBlank(a)) return;
  if (!a.evaluate(32, EV_NO_COMPARE | EV_PASS1_VALUE | EV_REPORT)) return;
  const int32_t count = a.exprValue();
  if (!a.line().takeComma()) {
    a.report(kBadPseudoOperand);
    return;
  }
  if (!a.evaluate(static_cast<unsigned>(8 * size), EV_SIGNED | EV_REPORT)) return;
  const int32_t v = a.exprValue();
  if (a.dataRanges().outside(size, v)) a.report(kOverflow);
  if (count < 0) {
    a.report(kOutOfRange);
    return;
  }
  for (int32_t i = 0; i < count; ++i) a.emitValue(static_cast<uint32_t>(v), size);
}

void PseudoOps::range(Assembly& a) {
  const int size = readSizeSuffix(a);
  if (size < 0) return;
  if (size == 0) {
    a.report(kBadPseudoOperand);
    return;
  }
  if (!requireBlank(a)) return;
  const unsigned width = static_cast<unsigned>(8 * size);
  if (!a.evaluate(width, EV_SIGNED | EV_REPORT)) return;
  const int32_t minimum = a.exprValue();
  if (!a.line().takeComma()) {
    a.report(kBadPseudoOperand);
    return;
  }
  if (!a.evaluate(width, EV_SIGNED | EV_REPORT)) return;
  a.setDataRange(size, minimum, a.exprValue());
}

bool PseudoOps::readString(Assembly& a, std::string& bytes) {
  LineBuffer& line = a.line();
  line.skipBlanks();
  if (!line.take('"')) {
    a.report(kBadPseudoOperand);
    return false;
  }
  for (;;) {
    const char c = line.cur();
    if (c == '\0' || c == '\n' || c == '\r') {
      a.report(kBadPseudoOperand);
      return false;
    }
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
      if (!a.evaluate(8, EV_NO_COMPARE | EV_SIGNED | EV_REPORT)) return false;
      bytes.push_back(static_cast<char>(a.exprValue()));
      line.skipBlanks();
      if (!line.take('>')) {
        a.report(kBadPseudoOperand);
        return false;
      }
    } else {
      bytes.push_back(c);
    }
  }
}

void PseudoOps::emitString(Assembly& a, const std::string& bytes) {
  for (char c : bytes) a.emitByte(static_cast<uint8_t>(c));
  // complete the last memory unit
  for (std::size_t n = bytes.size(); n % a.unitBytes() != 0; ++n) a.emitByte(0);
}

void PseudoOps::ascii(Assembly& a) {
  std::string bytes;
  if (readString(a, bytes)) emitString(a, bytes);
}

void PseudoOps::asciz(Assembly& a) {
  std::string bytes;
  if (!readString(a, bytes)) return;
  bytes.push_back('\0');
  emitString(a, bytes);
}

void PseudoOps::ascize(Assembly& a) {
  std::string bytes;
  if (!readString(a, bytes)) return;
  bytes.push_back('\0');
  if (bytes.size() % 2 != 0) bytes.push_back('\0');
  emitString(a, bytes);
}

void PseudoOps::string(Assembly& a) {
  std::string bytes;
  if (!readString(a, bytes)) return;
  emitString(a, static_cast<char>(bytes.size()) + bytes);
}

}  // namespace tarn
