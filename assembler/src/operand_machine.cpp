#include "operand_machine.h"

#include "assembly.h"
#include "message_codes.h"

namespace tarn {
namespace {

// Jumps only go forward, but calls nested in every step of a malformed
// description can still multiply the work beyond any real program's need.
constexpr long kStepBudget = 100000;

bool isTokenEnd(char c) {
  if (isBlank(c) || isEndOfStatement(c)) return true;
  for (char e : {'%', ')', '*', '+', ',', '-', '.', ':', '|', '}'})
    if (c == e) return true;
  return false;
}

[[noreturn]] void badDescription() { throw DescriptionFault{kFatalBadDescription}; }

}  // namespace

OperandMachine::OperandMachine(Assembly& a, ProcessorDescription& d, const MnemonicEntry& entry)
    : a_(a),
      d_(d),
      line_(a.line()),
      code_(d.data()),
      size_(d.size()),
      twoOpcodes_(d.twoOpcodes()),
      fieldOffsets_(d.fieldOffsets()),
      pc_(entry.program),
      opA_(entry.opA),
      opB_(entry.opB),
      operandPos_(a.line().pos),
      savedPos_(a.line().pos),
      value_(a.exprValue()),
      low_(a.lastLowByte()) {}

// Every step passes through here: the whole interpreter is inlined into
// one loop.
[[gnu::flatten]] const AsmArea& OperandMachine::run() {
  for (long steps = 0; !stopped_; ++steps) {
    if (steps == kStepBudget) badDescription();
    const std::size_t at = pc_;
    // A copy: decoding a later step may move the decoded ones.
    const ProgramStep step = d_.step(at);
    if (step.t < 0x40) {
      if (calls_ == callStack_.size()) throw DescriptionFault{kFatalCallNesting};
      callStack_[calls_++] = at;
      pc_ = static_cast<std::size_t>(step.t) << 8 | step.p;
      continue;
    }
    line_.pos = operandPos_;
    runTest(step.t, step.p);
    if (stopped_) break;  // the test reported an error of its own
    Flow flow = finishStep(step);
    // A return hands the subroutine's last result to the calling step.
    while (flow == Flow::Return) {
      if (calls_ == 0) throw DescriptionFault{kFatalCallNesting};
      const std::size_t caller = callStack_[--calls_];
      flow = finishStep(d_.step(caller));
    }
  }
  return area_;
}

void OperandMachine::runTest(uint8_t t, uint8_t p) {
  const uint16_t x = static_cast<uint16_t>((t & 0x3F) << 8 | p);
  exprTest_ = false;
  if (t < 0x80) {
    matched_ = tokenList(x);
    if (matched_) operandPos_ = line_.pos;
  }
  else if (t < 0xC0) matched_ = literal(x);
  else matched_ = operandTest(t & 0x3F, p);
}

bool OperandMachine::expressionTest(unsigned width, unsigned options) {
  exprTest_ = true;
  const bool ok = a_.evaluate(width, options);
  setValue(a_.exprValue(), a_.lastLowByte());
  return ok;
}

bool OperandMachine::operandTest(int kind, uint8_t p) {
  unsigned pass1 = 0;
  bool eachRegisterAlone = false;
  if (kind >= 33 && kind <= 52) {
    pass1 = EV_PASS1_VALUE;
    eachRegisterAlone = kind == 43;
    kind -= 32;
  }
  const char c = line_.curFolded();
  switch (kind) {
    case 0: return true;
    case 1: return c == static_cast<char>(p);
    case 2:
      if (c != static_cast<char>(p) || line_.cur() == '\0') return false;
      operandPos_ = ++line_.pos;
      return true;
    case 3: return expressionTest(p, EV_NO_COMPARE | pass1);
    case 4: return expressionTest(p, EV_NO_COMPARE | EV_SIGNED | pass1);
    case 5: return (p & low()) == 0;
    case 6: return expressionTest(p, EV_NO_COMPARE | EV_RELATIVE | EV_SIGNED | pass1);
    case 7:
      if (p > 7) badDescription();
      return fieldByte(p, 0) == 0;
    case 8:
      if (!isBlank(line_.cur())) return false;
      line_.skipBlanks();
      operandPos_ = line_.pos;
      return true;
    case 9: {
      const uint8_t l = low();
      return (p & 0x0F) <= l && l <= (p >> 4);
    }
    case 10: return low() == p;
    case 11: return registerList(p, eachRegisterAlone);
    case 12: return (static_cast<uint32_t>(value()) & 0xFFFF) == d_.word(p);
    case 13:
      line_.skipBlanks();
      return line_.atEnd();
    case 14: return low() < p;
    case 15: return occursBeforeComma({static_cast<char>(p)});
    case 16: {
      std::vector<char> text;
      for (std::size_t i = p; at(i) != 0; ++i) text.push_back(static_cast<char>(at(i)));
      return occursBeforeComma(text);
    }
    case 17:
    case 19: {
      const uint8_t first = at(p), last = at(p + 1u);
      const uint8_t ch = static_cast<uint8_t>(c);
      if (line_.atEnd() || ch < first || ch > last) return false;
      setValue(ch * 256 + (ch - first), static_cast<uint8_t>(ch - first));
      if (kind == 17) operandPos_ = ++line_.pos;
      return true;
    }
    case 18:
      return expressionTest(at(p), EV_NO_COMPARE | pass1) && at(p + 1u) <= low() && low() <= at(p + 2u);
    case 20: {
      const uint8_t sel = a_.selection() & at(p);
      return at(p + 2u) != 0 ? sel >= at(p + 1u) : sel == at(p + 1u);
    }
    default: badDescription();
  }
}

bool OperandMachine::occursBeforeComma(const std::vector<char>& text) const {
  if (text.empty()) return true;
  for (std::size_t i = line_.pos; !isEndOfStatement(line_.at(i)) && line_.at(i) != ','; ++i) {
    std::size_t k = 0;
    while (k < text.size() && line_.foldedAt(i + k) == text[k] && !isEndOfStatement(line_.at(i + k))) ++k;
    if (k == text.size()) return true;
  }
  return false;
}

bool OperandMachine::literal(std::size_t entry) {
  std::size_t pos = operandPos_;
  for (uint8_t b; (b = at(entry)) != 0; ++entry, ++pos)
    if (line_.at(pos) == '\0' || line_.foldedAt(pos) != static_cast<char>(b)) return false;
  operandPos_ = line_.pos = pos;
  return true;
}

bool OperandMachine::tokenList(std::size_t entry) {
  const std::size_t start = line_.pos;
  for (;;) {
    if (at(entry) == 0) return false;
    std::size_t pos = start;
    bool ok = true;
    uint8_t rangeOffset = 0;
    for (uint8_t b; (b = at(entry)) != 0x01;) {
      if (b == 0) return false;
      const char c = line_.foldedAt(pos);
      const bool atLineEnd = line_.at(pos) == '\0';
      if ((b & 0x80) && (at(entry + 1) & 0x80)) {
        const uint8_t lo = b & 0x7F, hi = at(entry + 1) & 0x7F;
        const uint8_t uc = static_cast<uint8_t>(c);
        if (ok && !atLineEnd && uc >= lo && uc <= hi) {
          rangeOffset = static_cast<uint8_t>(uc - lo);
          ++pos;
        } else {
          ok = false;
        }
        entry += 2;
      } else {
        if (ok && !atLineEnd && c == static_cast<char>(b)) ++pos;
        else ok = false;
        entry += 1;
      }
    }
    const uint8_t value = at(entry + 1);
    entry += 2;
    if (ok && isTokenEnd(line_.at(pos))) {
      token_ = static_cast<uint8_t>(value + rangeOffset);
      line_.pos = pos;
      return true;
    }
  }
}

bool OperandMachine::registerList(std::size_t list, bool eachRegisterAlone) {
  uint16_t mask = 0;
  auto setBit = [&](unsigned bit) { mask = static_cast<uint16_t>(mask | (1u << (bit & 15))); };
  // Like every operand error, a bad list ends the program: no later
  // alternative may fill fields for an operand already rejected.
  auto bad = [&] {
    stop(kErrorDirective, line_.pos);
    return false;
  };
  for (;;) {
    const std::size_t before = line_.pos;
    if (!tokenList(list)) {
      line_.pos = before;
      break;
    }
    const unsigned first = token_ & 15;
    if (line_.take('|')) {
      if (mask & (1u << first)) return bad();
      setBit(first);
      const char next = line_.cur();
      if (isBlank(next) || isEndOfStatement(next) || next == ',') return bad();
      continue;
    }
    if (eachRegisterAlone) {
      setBit(first);
      // A name that matched without consuming a character would match again
      // list the same place for ever.
      if (line_.pos == before) break;
      continue;
    }
    if (line_.lookingAt("..")) {
      line_.pos += 2;
      if (!tokenList(list) || (token_ & 15) <= first) return bad();
      for (unsigned b = first; b <= (token_ & 15u); ++b) setBit(b);
      if (line_.take('|')) continue;
      break;
    }
    setBit(first);
    break;
  }
  wLow_ = static_cast<uint8_t>(mask);
  wHigh_ = static_cast<uint8_t>(mask >> 8);
  const char next = line_.cur();
  return (isBlank(next) || isEndOfStatement(next) || next == ',') && mask != 0;
}

OperandMachine::Flow OperandMachine::finishStep(const ProgramStep& step) {
  if (!step.hasControl) badDescription();
  const int failure = step.failure, success = step.success;
  const std::size_t target = step.target;
  if (matched_) {
    runActions(step);
  } else if (exprTest_ && failure == 2) {
    // Keep the instruction at its size: note the error, fill the fields.
    if (!pendingError_) {
      pendingError_ = a_.exprStatus() ? a_.exprStatus() : kOutOfRange;
      pendingPos_ = operandPos_;
    }
    matched_ = true;
    runActions(step);
  }
  if (stopped_) return Flow::Stop;

  if (matched_) {
    switch (success) {
      case 0:
        if (pendingError_) a_.reportAt(pendingError_, pendingPos_);
        stopped_ = true;
        return Flow::Stop;
      case 1:
        if (!line_.takeComma()) {
          stop(pendingError_ ? pendingError_ : kCommaExpected, pendingError_ ? pendingPos_ : line_.pos);
          return Flow::Stop;
        }
        [[fallthrough]];
      case 2:
        operandPos_ = line_.pos;
        pc_ = target;
        return Flow::Jump;
      default:
        operandPos_ = line_.pos;
        return Flow::Return;
    }
  }
  switch (failure) {
    case 0:
      pc_ = step.next;
      return Flow::Next;
    case 1: badDescription();
    case 2:
      stop(exprTest_ ? a_.exprStatus() : kOperandRejected, operandPos_);
      return Flow::Stop;
    default:
      operandPos_ = line_.pos;
      return Flow::Return;
  }
}

void OperandMachine::stop(int code, std::size_t position) {
  a_.reportAt(code ? code : kOutOfRange, position);
  stopped_ = true;
}

void OperandMachine::runActions(const ProgramStep& step) {
  const uint8_t* pair = code_ + step.actions;
  for (unsigned i = 0; i < step.actionCount; ++i, pair += 2) action(pair[0], pair[1]);
}

uint8_t& OperandMachine::fieldByte(std::size_t field, int index) {
  const std::size_t offset = fieldOffsets_[field];
  const std::size_t place = offset + static_cast<std::size_t>(index);
  if (offset == 0 || place >= area_.size()) badDescription();
  return area_[place];
}

uint16_t OperandMachine::shifted(unsigned x, uint8_t v) const {
  const unsigned n = v & 15;
  return static_cast<uint16_t>(v >= 0x7F ? x << n : x >> n);
}

void OperandMachine::addToW(uint16_t x) {
  wLow_ = static_cast<uint8_t>(wLow_ + (x & 0xFF));
  wHigh_ = static_cast<uint8_t>(wHigh_ + (x >> 8));
}

void OperandMachine::action(uint8_t d, uint8_t v) {
  const std::size_t field = fieldSel_ < 8 ? fieldSel_ : (d & 7u);
  auto L = [&]() -> uint8_t& { return fieldByte(field, -1); };
  auto B0 = [&]() -> uint8_t& { return fieldByte(field, 0); };
  auto B1 = [&]() -> uint8_t& { return fieldByte(field, 1); };
  auto lowOf = [](unsigned x) { return static_cast<uint8_t>(x); };
  const unsigned w = static_cast<unsigned>(wHigh_) << 8 | wLow_;
  switch (d >> 3) {
    case 1: L() = v; break;
    case 2: fieldSel_ = v; break;
    case 3: {
      const int n = v & 7;
      if (v < 0x80) {
        for (int i = 0; i < n; ++i) fieldByte(field, i) = fieldByte(field, i + 1);
      } else {
        for (int i = n - 1; i >= 0; --i) fieldByte(field, i + 1) = fieldByte(field, i);
      }
      break;
    }
    case 4:
      B0() = lowOf(opA_ + v);
      if (twoOpcodes_) B1() = opB_;
      break;
    case 5: B0() = v; break;
    case 6:
      if (v > 7) badDescription();
      B0() = fieldByte(v, 0);
      break;
    case 7: B0() = lowOf(token_ + v); break;
    case 8: {
      const int n = v & 0x3F;
      const bool msb = v >= 0xC0 || a_.msbFirst();
      const uint32_t value = static_cast<uint32_t>(this->value());
      for (int i = 0; i < n; ++i) {
        const int byteIndex = msb ? n - 1 - i : i;  // 0 = least significant
        fieldByte(field, i) = byteIndex < 4 ? lowOf(value >> (8 * byteIndex)) : 0;
      }
      break;
    }
    case 9: {
      const uint16_t r = shifted(B0(), v);
      wLow_ = lowOf(r), wHigh_ = lowOf(r >> 8);
      break;
    }
    case 10: {
      const uint16_t r = shifted(w, v);
      wLow_ = lowOf(r), wHigh_ = lowOf(r >> 8);
      break;
    }
    case 11: wLow_ = v, wHigh_ = 0; break;
    case 12: B0() = lowOf(shifted(low(), v)); break;
    case 13: B0() = lowOf(shifted(token_, v)); break;
    case 14: storeW(v, false, field); break;
    case 15:
      B0() = lowOf(B0() + v + opA_);
      if (twoOpcodes_) B1() = lowOf(B1() + opB_);
      break;
    case 16: B0() = lowOf(B0() + v); break;
    case 17: B0() = lowOf(B0() + token_ + v); break;
    case 18: B0() = lowOf(B0() + shifted(token_, v)); break;
    case 19: wLow_ = lowOf(wLow_ + v); break;
    case 20: storeW(v, true, field); break;
    case 21: addToW(shifted(B0(), v)); break;
    case 22: addToW(shifted(low(), v)); break;
    case 23: addToW(shifted(token_, v)); break;
    case 24: B0() = lowOf(B0() + shifted(low(), v)); break;
    case 25: B1() = lowOf(B1() + v); break;
    case 26: {
      int32_t result;
      switch (v) {
        case 0: result = static_cast<int32_t>(static_cast<uint32_t>(value()) + w); break;
        case 1: result = static_cast<int32_t>(static_cast<uint32_t>(value()) - w); break;
        case 2:
          result = static_cast<int32_t>(static_cast<uint32_t>(value()) * static_cast<uint32_t>(static_cast<int16_t>(w)));
          break;
        case 3: result = static_cast<int32_t>(static_cast<uint32_t>(value()) & w); break;
        case 4:
          a_.instructionReadLocation();
          result = static_cast<int32_t>(a_.location());
          break;
        default: badDescription();
      }
      setValue(result, lowOf(static_cast<uint32_t>(result)));
      break;
    }
    case 27: B0() = static_cast<uint8_t>(B0() | v); break;
    case 28: B0() = static_cast<uint8_t>(B0() & v); break;
    case 29: navigate(d, v, field); break;
    case 30:
      if (v == 0) {
        unsigned r = 0;
        for (int i = 0; i < 16; ++i) r |= ((w >> i) & 1u) << (15 - i);
        wLow_ = lowOf(r), wHigh_ = lowOf(r >> 8);
      } else {
        unsigned r = 0;
        for (int i = 0; i < 8; ++i) r |= ((wLow_ >> i) & 1u) << (7 - i);
        wLow_ = lowOf(r);
      }
      break;
    case 31:
      a_.setRelOffset(wLow_);
      break;
    default: break;  // op 0 never gets here: it ends the block
  }
}

void OperandMachine::storeW(uint8_t v, bool add, std::size_t field) {
  uint8_t first = wLow_, second = wHigh_;
  if (v >= 0xC0 || (v == 0 && a_.msbFirst())) std::swap(first, second);
  if ((v & 3) == 2) second = first;
  if (add) {
    first = static_cast<uint8_t>(first + fieldByte(field, 0));
    second = static_cast<uint8_t>(second + fieldByte(field, 1));
  }
  if ((v & 3) != 2) fieldByte(field, 0) = first;
  if ((v & 3) != 1) fieldByte(field, 1) = second;
}

void OperandMachine::navigate(uint8_t d, uint8_t v, std::size_t field) {
  if (v < 0x80) {
    const unsigned mode = d & 7u;
    if (mode > 1) badDescription();
    savedPos_ = line_.pos;
    while (!line_.atEnd() && line_.curFolded() != static_cast<char>(v) && !(mode == 1 && line_.cur() == ',')) {
      if (line_.cur() == '"') line_.skipString();
      else ++line_.pos;
    }
    operandPos_ = line_.pos;
    return;
  }
  if (v == 0x80) {
    operandPos_ = line_.pos = savedPos_;
    return;
  }
  const unsigned k = (v >> 3) & 3u, s = v & 7u, mode = (v >> 5) & 3u;
  const uint32_t shiftedValue = static_cast<uint32_t>(a_.procValues()[k]) << s;
  switch (mode) {
    case 1: fieldByte(field, 0) = static_cast<uint8_t>(fieldByte(field, 0) + shiftedValue); break;
    case 2: addToW(static_cast<uint16_t>(shiftedValue & 0xFFFF)); break;
    case 3: setValue(static_cast<int32_t>(shiftedValue), static_cast<uint8_t>(shiftedValue)); break;
    default: badDescription();
  }
}

}  // namespace tarn
