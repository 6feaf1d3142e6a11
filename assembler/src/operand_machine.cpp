/*
 * Interprets an operand program, a chain of test, action and control steps, over one statement's
 * text and builds the instruction's fields in a small byte area. run() lets runTest() try a step
 * at operandPos_; finishStep() then runs its actions on a match and follows its control word. A
 * test may move line_.pos freely, but the line is put back to operandPos_ before the next one,
 * which is how alternatives backtrack. Tests and actions share token_, W and the current value.
 */
#include "operand_machine.h"

#include "line_buffer.h"
#include "message_codes.h"
#include "operand_codes.h"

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

// line_.pos must already stand at the operand text, since both positions start from it. The value
// and low byte begin as the last expression's, and valueSet_ stays false until the program sets
// its own.
OperandMachine::OperandMachine(OperandContext& context, ProcessorDescription& description, const MnemonicEntry& entry)
    : context_(context),
      description_(description),
      line_(context.line()),
      code_(description.data()),
      size_(description.size()),
      twoOpcodes_(description.twoOpcodes()),
      fieldOffsets_(description.fieldOffsets()),
      pc_(entry.program),
      opA_(entry.opA),
      opB_(entry.opB),
      operandPos_(line_.pos),
      savedPos_(line_.pos),
      value_(context.exprValue()),
      low_(context.lastLowByte()) {}

// Every step passes through here: the whole interpreter is inlined into
// one loop.
[[gnu::flatten]] const AsmArea& OperandMachine::run() {
  for (long steps = 0; !stopped_; ++steps) {
    if (steps == kStepBudget) badDescription();
    const std::size_t at = pc_;
    // A copy: decoding a later step may move the decoded ones.
    const ProgramStep step = description_.step(at);
    // The stack keeps the offset of the calling step itself, because its actions and control word
    // still have to run after the return. Six calls can be open; a seventh is a fault.
    if (step.testClass() == TC_CALL) {
      if (calls_ == callStack_.size()) throw DescriptionFault{kFatalCallNesting};
      callStack_[calls_++] = at;
      pc_ = step.offset();
      continue;
    }
    line_.pos = operandPos_;
    runTest(step);
    if (stopped_) break;  // the test reported an error of its own
    Flow flow = finishStep(step);
    // A return hands the subroutine's last result to the calling step.
    while (flow == Flow::Return) {
      if (calls_ == 0) throw DescriptionFault{kFatalCallNesting};
      const std::size_t caller = callStack_[--calls_];
      flow = finishStep(description_.step(caller));
    }
  }
  return area_;
}

void OperandMachine::runTest(const ProgramStep& step) {
  exprTest_ = false;
  switch (step.testClass()) {
    case TC_TOKENS:
      matched_ = tokenList(step.offset());
      if (matched_) operandPos_ = line_.pos;
      break;
    case TC_LITERAL: matched_ = literal(step.offset()); break;
    default: matched_ = operandTest(step.kind(), step.parameter); break;
  }
}

bool OperandMachine::expressionTest(unsigned width, unsigned options) {
  exprTest_ = true;
  const bool ok = context_.evaluate(width, options);
  // Stored on failure too: with ORERROR the actions still run and need a value for the fields.
  setValue(context_.exprValue(), context_.lastLowByte());
  return ok;
}

bool OperandMachine::operandTest(int kind, uint8_t p) {
  unsigned pass1 = 0;
  bool eachRegisterAlone = false;
  if (kind > K_PASS1 && kind <= K_PASS1 + kLastPlainKind) {
    pass1 = EV_PASS1_VALUE;
    // Known in pass 1, a register list takes its registers one by one.
    eachRegisterAlone = kind == K_PASS1 + K_REGLIST;
    kind -= K_PASS1;
  }
  const char c = line_.curFolded();
  switch (kind) {
    case K_ALWAYS: return true;
    case K_PEEK: return c == static_cast<char>(p);
    case K_TAKE:
      // Without the NUL check a parameter of 0 would match the end of the line and step past it.
      if (c != static_cast<char>(p) || line_.cur() == '\0') return false;
      operandPos_ = ++line_.pos;
      return true;
    case K_EXPR: return expressionTest(p, EV_NO_COMPARE | pass1);
    case K_SEXPR: return expressionTest(p, EV_NO_COMPARE | EV_SIGNED | pass1);
    case K_LOWMASK0: return (p & low()) == 0;
    case K_REL: return expressionTest(p, EV_NO_COMPARE | EV_RELATIVE | EV_SIGNED | pass1);
    case K_FIELD0:
      if (p > 7) badDescription();
      return fieldByte(p, 0) == 0;
    case K_BLANKS:
      if (!isBlank(line_.cur())) return false;
      line_.skipBlanks();
      operandPos_ = line_.pos;
      return true;
    // Both bounds sit in one byte, the lower in the low four bits: 0x73 accepts 3 to 7.
    case K_LOWIN: {
      const uint8_t l = low();
      return (p & 0x0F) <= l && l <= (p >> 4);
    }
    case K_LOWIS: return low() == p;
    case K_REGLIST: return registerList(p, eachRegisterAlone);
    case K_VALUE16: return (static_cast<uint32_t>(value()) & 0xFFFF) == description_.word(p);
    case K_END:
      line_.skipBlanks();
      return line_.atEnd();
    case K_LOWBELOW: return low() < p;
    case K_AHEAD: return occursBeforeComma({static_cast<char>(p)});
    case K_AHEADSTR: {
      std::vector<char> text;
      for (std::size_t i = p; at(i) != 0; ++i) text.push_back(static_cast<char>(at(i)));
      return occursBeforeComma(text);
    }
    // The value holds the character above its place in the range: with a range of A to D, the text
    // C gives 0x4302 and low byte 2. K_PEEKIN does not consume the character.
    case K_CHARIN:
    case K_PEEKIN: {
      const uint8_t first = at(p), last = at(p + 1u);
      const uint8_t ch = static_cast<uint8_t>(c);
      if (line_.atEnd() || ch < first || ch > last) return false;
      setValue(ch * 256 + (ch - first), static_cast<uint8_t>(ch - first));
      if (kind == K_CHARIN) operandPos_ = ++line_.pos;
      return true;
    }
    case K_EXPRIN:
      // The bounds are inclusive and tested on the new low byte. A value outside them counts as a
      // failed expression, so ORERROR can still keep the instruction's size.
      return expressionTest(at(p), EV_NO_COMPARE | pass1) && at(p + 1u) <= low() && low() <= at(p + 2u);
    case K_SELECTION: {
      const uint8_t sel = context_.selection() & at(p);
      return at(p + 2u) != 0 ? sel >= at(p + 1u) : sel == at(p + 1u);
    }
    default: badDescription();
  }
}

// Looks ahead without moving the line. A match must start before the first comma but may run over
// it; it cannot run past the end of the statement.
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

// Takes the first entry that fits, so order matters. An entry is a name, 0x01 and a value byte; a
// 0 ends the list. Two bytes with the high bit set form a character range whose offset is added to
// the value: R, 0xB0, 0xB7, 0x01, 0x10 matches R3 and gives token 0x13. On failure the line stays
// put.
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

// Collects registers as bits of a 16-bit mask, left in W. If the tokens equal the register
// numbers, R1|R4..R6 sets bits 1, 4, 5 and 6, giving 0x0072.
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
  // Text left over after the list, or no register at all, is a mismatch, not an error, so the
  // step's failure route stays open.
  return (isBlank(next) || isEndOfStatement(next) || next == ',') && mask != 0;
}

// Serves a step after its own test and a calling step after a return; then matched_ and exprTest_
// still hold what the subroutine's last step left.
OperandMachine::Flow OperandMachine::finishStep(const ProgramStep& step) {
  if (!step.hasControl) badDescription();
  const int failure = step.failure, success = step.success;
  const std::size_t target = step.target;
  if (matched_) {
    runActions(step);
  } else if (exprTest_ && failure == ORERROR) {
    // Keep the instruction at its size: note the error, fill the fields.
    if (!pendingError_) {
      // The first failure is kept, and its report waits until the program completes or misses a
      // comma. Status 0 becomes out of range.
      pendingError_ = context_.exprStatus() ? context_.exprStatus() : kOutOfRange;
      pendingPos_ = operandPos_;
    }
    matched_ = true;
    runActions(step);
  }
  if (stopped_) return Flow::Stop;

  if (matched_) {
    switch (success) {
      case S_DONE:
        if (pendingError_) context_.reportAt(pendingError_, pendingPos_);
        stopped_ = true;
        return Flow::Stop;
      case S_COMMA:
        if (!line_.takeComma()) {
          stop(pendingError_ ? pendingError_ : kCommaExpected, pendingError_ ? pendingPos_ : line_.pos);
          return Flow::Stop;
        }
        [[fallthrough]];
      case S_GOTO:
        operandPos_ = line_.pos;
        pc_ = target;
        return Flow::Jump;
      default:  // S_RETURN
        operandPos_ = line_.pos;
        return Flow::Return;
    }
  }
  switch (failure) {
    case ORNEXT:
      // operandPos_ is left alone, so the next alternative reads the same text again.
      pc_ = step.next;
      return Flow::Next;
    case ORFATAL: badDescription();
    case ORERROR:
      stop(exprTest_ ? context_.exprStatus() : kOperandRejected, operandPos_);
      return Flow::Stop;
    default:  // ORRETURN
      operandPos_ = line_.pos;
      return Flow::Return;
  }
}

void OperandMachine::stop(int code, std::size_t position) {
  context_.reportAt(code ? code : kOutOfRange, position);
  stopped_ = true;
}

void OperandMachine::runActions(const ProgramStep& step) {
  const uint8_t* pair = code_ + step.actions;
  for (unsigned i = 0; i < step.actionCount; ++i, pair += 2) action(pair[0], pair[1]);
}

// Index -1 reaches the length byte before the field: the addition wraps round to offset - 1. An
// offset of 0 marks an unused field and is refused, as is a place outside the area.
uint8_t& OperandMachine::fieldByte(std::size_t field, int index) {
  const std::size_t offset = fieldOffsets_[field];
  const std::size_t place = offset + static_cast<std::size_t>(index);
  if (offset == 0 || place >= area_.size()) badDescription();
  return area_[place];
}

uint16_t OperandMachine::shifted(unsigned x, uint8_t v) const {
  // Bits shifted above the 16th are lost: 0x1234 with v = 0x84 gives 0x2340, and with v = 0x04
  // gives 0x0123.
  const unsigned n = v & 15;
  return static_cast<uint16_t>(v >= 0x7F ? x << n : x >> n);
}

// The halves are added apart, with no carry between them: 0x00FF plus 1 gives 0x0000.
void OperandMachine::addToW(uint16_t x) {
  wLow_ = static_cast<uint8_t>(wLow_ + (x & 0xFF));
  wHigh_ = static_cast<uint8_t>(wHigh_ + (x >> 8));
}

void OperandMachine::action(uint8_t code, uint8_t v) {
  // A field chosen by A_FIELD overrides the one named in the action and stays in force for later
  // steps, until a value of 8 or more gives the choice back.
  const std::size_t field = fieldSel_ < 8 ? fieldSel_ : (code & 7u);
  auto lengthByte = [&]() -> uint8_t& { return fieldByte(field, -1); };
  auto byte0 = [&]() -> uint8_t& { return fieldByte(field, 0); };
  auto byte1 = [&]() -> uint8_t& { return fieldByte(field, 1); };
  auto lowOf = [](unsigned x) { return static_cast<uint8_t>(x); };
  switch (code >> 3) {
    case A_LENGTH: lengthByte() = v; break;
    case A_FIELD: fieldSel_ = v; break;
    // Each loop copies in the order that keeps it from overwriting bytes it has yet to read: AA BB
    // CC becomes BB CC CC with v = 0x02 and AA AA BB with v = 0x82.
    case A_MOVE: {
      const int n = v & 7;
      if (v < 0x80) {
        for (int i = 0; i < n; ++i) fieldByte(field, i) = fieldByte(field, i + 1);
      } else {
        for (int i = n - 1; i >= 0; --i) fieldByte(field, i + 1) = fieldByte(field, i);
      }
      break;
    }
    case A_OPCODE:
      byte0() = lowOf(opA_ + v);
      if (twoOpcodes_) byte1() = opB_;
      break;
    case A_BYTE: byte0() = v; break;
    case A_COPY:
      if (v > 7) badDescription();
      byte0() = fieldByte(v, 0);
      break;
    case A_TOKEN: byte0() = lowOf(token_ + v); break;
    // From 0xC0 on, v forces the high byte first whatever the processor setting. Bytes past the
    // fourth are 0, not a sign extension: -1 in six bytes, low byte first, is FF FF FF FF 00 00.
    case A_VALUE: {
      const int n = v & 0x3F;
      const bool msb = v >= 0xC0 || context_.msbFirst();
      const uint32_t value = static_cast<uint32_t>(this->value());
      for (int i = 0; i < n; ++i) {
        const int byteIndex = msb ? n - 1 - i : i;  // 0 = least significant
        fieldByte(field, i) = byteIndex < 4 ? lowOf(value >> (8 * byteIndex)) : 0;
      }
      break;
    }
    case A_W_SHIFT_B0: setW(shifted(byte0(), v)); break;
    case A_W_SHIFT: setW(shifted(w(), v)); break;
    case A_W_SET: wLow_ = v, wHigh_ = 0; break;
    case A_B0_SHIFT_LOW: byte0() = lowOf(shifted(low(), v)); break;
    case A_B0_SHIFT_TOKEN: byte0() = lowOf(shifted(token_, v)); break;
    case A_STORE_W: storeW(v, false, field); break;
    case A_ADD_OPCODE:
      byte0() = lowOf(byte0() + v + opA_);
      if (twoOpcodes_) byte1() = lowOf(byte1() + opB_);
      break;
    case A_ADD: byte0() = lowOf(byte0() + v); break;
    case A_ADD_TOKEN: byte0() = lowOf(byte0() + token_ + v); break;
    case A_ADD_SHIFT_TOKEN: byte0() = lowOf(byte0() + shifted(token_, v)); break;
    case A_W_ADD: wLow_ = lowOf(wLow_ + v); break;
    case A_ADD_W: storeW(v, true, field); break;
    case A_W_ADD_SHIFT_B0: addToW(shifted(byte0(), v)); break;
    case A_W_ADD_SHIFT_LOW: addToW(shifted(low(), v)); break;
    case A_W_ADD_SHIFT_TOKEN: addToW(shifted(token_, v)); break;
    case A_ADD_SHIFT_LOW: byte0() = lowOf(byte0() + shifted(low(), v)); break;
    case A_ADD_B1: byte1() = lowOf(byte1() + v); break;
    case A_COMBINE: combine(v); break;
    case A_OR: byte0() = static_cast<uint8_t>(byte0() | v); break;
    case A_AND: byte0() = static_cast<uint8_t>(byte0() & v); break;
    case A_NAVIGATE: navigate(code, v, field); break;
    // v = 0 mirrors all 16 bits, so 0x0001 becomes 0x8000; another v mirrors the low byte and
    // leaves the high one.
    case A_REVERSE:
      if (v == 0) {
        unsigned r = 0;
        for (int i = 0; i < 16; ++i) r |= ((w() >> i) & 1u) << (15 - i);
        setW(r);
      } else {
        unsigned r = 0;
        for (int i = 0; i < 8; ++i) r |= ((wLow_ >> i) & 1u) << (7 - i);
        wLow_ = lowOf(r);
      }
      break;
    case A_RELOFFSET: context_.setRelOffset(wLow_); break;
    default: break;  // op 0 never gets here: it ends the block
  }
}

// The result becomes the current value, so later tests and actions see it. Unsigned arithmetic
// lets an overflow wrap, and the product takes W as signed: 0xFFFF multiplies by -1.
void OperandMachine::combine(uint8_t v) {
  const uint32_t x = w();
  uint32_t result;
  switch (v) {
    case COMBINE_PLUS_W: result = static_cast<uint32_t>(value()) + x; break;
    case COMBINE_MINUS_W: result = static_cast<uint32_t>(value()) - x; break;
    case COMBINE_TIMES_W: result = static_cast<uint32_t>(value()) * static_cast<uint32_t>(static_cast<int16_t>(x)); break;
    case COMBINE_AND_W: result = static_cast<uint32_t>(value()) & x; break;
    case COMBINE_LOCATION: result = context_.locationRead(); break;
    default: badDescription();
  }
  setValue(static_cast<int32_t>(result), static_cast<uint8_t>(result));
}

// The low two bits of v choose the target: 1 is byte 0, 2 is byte 1, otherwise both. The low half
// goes first unless v is 0xC0 or more, or v is 0 on a processor set to high byte first. With W =
// 0x1234, v = 2 puts 0x34 in byte 1 and 0xC2 puts 0x12 there.
void OperandMachine::storeW(uint8_t v, bool add, std::size_t field) {
  uint8_t first = wLow_, second = wHigh_;
  if (v >= 0xC0 || (v == 0 && context_.msbFirst())) std::swap(first, second);
  if ((v & 3) == 2) second = first;
  if (add) {
    // Both bytes are read even when one is written, so both must lie in the area.
    first = static_cast<uint8_t>(first + fieldByte(field, 0));
    second = static_cast<uint8_t>(second + fieldByte(field, 1));
  }
  if ((v & 3) != 2) fieldByte(field, 0) = first;
  if ((v & 3) != 1) fieldByte(field, 1) = second;
}

void OperandMachine::navigate(uint8_t code, uint8_t v, std::size_t field) {
  if (v < kNavigateBack) {
    const unsigned mode = code & 7u;  // 1: a comma ends the skip too
    if (mode > 1) badDescription();
    savedPos_ = line_.pos;
    while (!line_.atEnd() && line_.curFolded() != static_cast<char>(v) && !(mode == 1 && line_.cur() == ',')) {
      // A quoted string is passed over whole, so that a comma or the wanted character inside it
      // does not end the skip.
      if (line_.cur() == '"') line_.skipString();
      else ++line_.pos;
    }
    operandPos_ = line_.pos;
    return;
  }
  if (v == kNavigateBack) {
    operandPos_ = line_.pos = savedPos_;
    return;
  }
  // The low seven bits hold mode, k and shift: 01 10 011 adds procValue(2), shifted left by 3, to
  // byte 0.
  const unsigned k = (v >> 3) & 3u, s = v & 7u, mode = (v >> 5) & 3u;
  const uint32_t shiftedValue = static_cast<uint32_t>(context_.procValue(k)) << s;
  switch (mode) {  // the value added to byte 0, added to W, or taken as the value
    case 1: fieldByte(field, 0) = static_cast<uint8_t>(fieldByte(field, 0) + shiftedValue); break;
    case 2: addToW(static_cast<uint16_t>(shiftedValue & 0xFFFF)); break;
    case 3: setValue(static_cast<int32_t>(shiftedValue), static_cast<uint8_t>(shiftedValue)); break;
    default: badDescription();
  }
}

}  // namespace tarn
