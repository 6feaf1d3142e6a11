// The one evaluator behind every numeric operand. It sees the run through
// an ExpressionContext only; `Context` is the class that provides it,
// final, so that every call to it is a direct one: an expression is
// evaluated for nearly every operand of a source.
#include <array>
#include <cstring>
#include <string>
#include <type_traits>

#include "arithmetic.h"
#include "assembly.h"
#include "expression_context.h"
#include "fold_table.h"
#include "message_codes.h"

namespace tarn {
namespace {

// A recursive descent over the line buffer: comparison calls sum, sum calls product, product calls
// primary, and a level leaves the line's position behind what it has consumed. Names mark the
// expression as they are read (label used, symbol undefined, and so on), and evaluate() uses these
// marks at the end to decide whether the value may stand in this pass. The first error found stays
// in the shared result, whose value is stored even when the evaluation fails. Single numbers and
// names take a shortcut that must give the same outcome as the grammar.
template <typename Context>
class ExpressionEvaluator {
  static_assert(std::is_base_of_v<ExpressionContext, Context> && std::is_final_v<Context>,
                "the evaluator calls its context directly");

 public:
  // `result` receives the value and status of each evaluation.
  ExpressionEvaluator(Context& context, ExpressionResult& result)
      : context_(context), result_(result), line_(context.line()) {}

  // Evaluates the expression at the line's position (expression option
  // bits, operand_context.h); false when it is faulty or out of range.
  bool evaluate(unsigned width, unsigned options);

 private:
  // The first two marks start set and are cleared by names; the others start clear. name() copies
  // SYM_ERROR and SYM_FORWARD into attr_ unchanged, so the error and forward marks must have the
  // same bit values as those symbol flags.
  enum Attr : uint8_t {
    ATTR_NO_PLAIN_VALUE = 0x01,
    ATTR_ALL_DEFINED = 0x04,
    ATTR_ERROR_SYMBOL = 0x08,
    ATTR_FORWARD_SYMBOL = 0x10,
    ATTR_LABEL_USED = 0x80,
  };

  // Each returns false when the expression cannot be parsed any further.
  bool comparison(int32_t& v);
  bool sum(int32_t& v);
  bool product(int32_t& v);
  bool primary(int32_t& v);
  bool name(int32_t& v);
  bool number(int32_t& v, int base);
  bool numberWithPrefix(int32_t& v);
  bool singleOperand(int32_t& v);
  bool operatorAt(std::size_t i) const;
  bool charConstant(int32_t& v);
  // A keyword between two dots, folded, and the position behind it.
  struct DotKeyword {
    // Eight characters and the terminating zero.
    char text[9] = {};
    std::size_t after = 0;
    bool empty() const { return text[0] == '\0'; }
    bool is(const char* word) const { return std::strcmp(text, word) == 0; }
  };
  bool prefixOperator(const DotKeyword& word, int32_t& v);

  // Counts the operands waiting to be combined: a number, name, character or .DEFINED. adds one,
  // and a binary operator takes one away. 1+2+3 never holds more than two, while 1+(1+(1+... adds
  // one with each parenthesis and fails at the seventeenth operand.
  bool push() {
    if (depth_ == kStackEntries) return fail(kTooDeep);
    ++depth_;
    return true;
  }
  // Keeps an earlier error and returns false, so that callers can leave the grammar in one
  // statement. note() records in the same way, but parsing goes on.
  bool fail(int code) {
    if (result_.status == 0) result_.status = code;
    return false;
  }
  void note(int code) {
    if (result_.status == 0) result_.status = code;
  }
  void checked(bool overflow) {
    if (overflow) note(kOverflow);
  }
  // The keyword between two dots at the current position, or empty. Most
  // operands end without one: that case is decided inline.
  DotKeyword dotKeyword() const { return line_.cur() == '.' ? readDotKeyword() : DotKeyword{}; }
  DotKeyword readDotKeyword() const;
  bool startsTableOperand() const;

  static constexpr int kStackEntries = 16;
  Context& context_;
  ExpressionResult& result_;
  LineBuffer& line_;
  uint8_t attr_ = 0;
  int depth_ = 0;
};

// Only looks ahead: the position stays where it is until the caller accepts the word and moves to
// `after`. A word without its closing dot, or longer than eight characters, gives an empty result.
template <typename Context>
typename ExpressionEvaluator<Context>::DotKeyword ExpressionEvaluator<Context>::readDotKeyword() const {
  DotKeyword word;
  std::size_t i = line_.pos + 1, n = 0;
  while (n < 8 && isNameChar(line_.foldedAt(i))) word.text[n++] = line_.foldedAt(i++);
  if (line_.at(i) != '.' || n == 0) return {};
  word.after = i + 1;
  return word;
}

// "+{", "+A16^{" and "+32^{" belong to the processor's operand syntax.
template <typename Context>
bool ExpressionEvaluator<Context>::startsTableOperand() const {
  // The position is still on the plus sign. On a match sum() ends in front of it, and the caller
  // finds the table operand unread.
  std::size_t p = line_.pos + 1;
  auto follows = [&](const char* s) {
    for (std::size_t k = 0; s[k]; ++k)
      if (line_.foldedAt(p + k) != s[k]) return false;
    return true;
  };
  return follows("{") || follows("A16^{") || follows("32^{");
}

template <typename Context>
bool ExpressionEvaluator<Context>::evaluate(unsigned width, unsigned options) {
  result_.status = 0;
  attr_ = ATTR_NO_PLAIN_VALUE | ATTR_ALL_DEFINED;
  depth_ = 0;
  int32_t v = 0;
  line_.skipBlanks();
  // What the grammar returns is not needed here, since a failure has already left its code in the
  // status.
  if (!singleOperand(v)) {
    if (options & EV_NO_COMPARE) sum(v);
    else comparison(v);
  }

  const bool pass2 = context_.pass2();
  const uint8_t attr = attr_;
  const bool allDefined = attr & ATTR_ALL_DEFINED;
  int& status = result_.status;

  if ((options & EV_RELATIVE) && status == 0) {
    // Labels, with or without literal numbers, count as an address; a defined symbol that is no
    // label spoils it. So a label plus 2 is accepted, while the number 2 alone is not relative.
    bool addressOnly = (attr & (ATTR_LABEL_USED | ATTR_NO_PLAIN_VALUE)) == (ATTR_LABEL_USED | ATTR_NO_PLAIN_VALUE);
    if (allDefined && !addressOnly) {
      status = kNotRelative;
    } else if (addressOnly || !pass2) {
      // Unsigned subtraction wraps, so a target of 100 hex with a base of 110 hex gives -16.
      v = static_cast<int32_t>(static_cast<uint32_t>(v) - context_.relativeBase());
    }
  }
  if (!allDefined) {
    if (!pass2) {
      // A sum with an unknown part means nothing in pass 1, so callers get 0 instead of a partial
      // result.
      v = 0;
      if (status == kOverflow) line_.skipOperand();
    }
    // Replaces an overflow too, as it may come only from the 0 that stood in for the unknown
    // symbol.
    if (status == 0 || status == kOverflow) status = kUndefinedSymbol;
  } else if (pass2 && status == 0) {
    // The symbol has a value by now but had none when pass 1 used it, so an operand that needs its
    // value in pass 1 is still refused.
    if ((attr & ATTR_FORWARD_SYMBOL) && (options & EV_PASS1_VALUE)) status = kUndefinedSymbol;
    else if (attr & ATTR_ERROR_SYMBOL) status = kSymbolConflict;
  }
  result_.value = v;

  // A forward reference is no error in pass 1 unless the operand needs its value there: it is
  // checked as 0 and the status is cleared.
  bool forwardInPass1 = !pass2 && status == kUndefinedSymbol && !(options & EV_PASS1_VALUE);
  if (status == 0 || forwardInPass1) {
    uint32_t checkedValue = static_cast<uint32_t>(forwardInPass1 ? 0 : v);
    // The complement gives both signs the same limit: -128 and 127 are both checked as 127.
    // Without EV_SIGNED a negative value has its top bit set and needs the full width.
    if ((options & EV_SIGNED) && static_cast<int32_t>(checkedValue) < 0) checkedValue = ~checkedValue;
    if (arith::highestBit(checkedValue) <= static_cast<int>(width)) {
      status = 0;
      return true;
    }
    status = kOutOfRange;
  }
  if (options & EV_REPORT) context_.report(status);
  return false;
}

// Takes at most one comparison operator; a second one is left unread for the caller.
template <typename Context>
bool ExpressionEvaluator<Context>::comparison(int32_t& v) {
  if (!sum(v)) return false;
  const DotKeyword op = dotKeyword();
  // The order matters: an entry in the second half is the negation of the one five places before
  // it. HI is entry 7, so it is computed as LS (entry 2) and inverted. LO and LS compare unsigned,
  // LT and LE signed: -1 is less than 1 by .LT. but not by .LO.
  static const char* const kPairs[] = {"EQ", "LO", "LS", "LT", "LE", "NE", "HS", "HI", "GE", "GT"};
  int which = -1;
  for (int k = 0; k < 10 && !op.empty(); ++k)
    if (op.is(kPairs[k])) which = k;
  if (which < 0) return true;
  line_.pos = op.after;
  line_.skipBlanks();
  int32_t right = 0;
  if (!sum(right)) return false;
  // Two operands have become one.
  --depth_;
  uint32_t ul = static_cast<uint32_t>(v), ur = static_cast<uint32_t>(right);
  bool results[5] = {v == right, ul < ur, ul <= ur, v < right, v <= right};
  bool r = results[which % 5];
  if (which >= 5) r = !r;
  // True is -1, all bits set, as with .EQ0. and .DEFINED.
  v = r ? -1 : 0;
  return true;
}

// Addition, subtraction, .OR. and .XOR. share one level and run from left to right: 4 .OR. 1 + 1
// is 5 + 1, or 6. A leading sign covers the whole first product, so -7 .MOD. 4 is -(7 .MOD. 4), or
// -3.
template <typename Context>
bool ExpressionEvaluator<Context>::sum(int32_t& v) {
  bool negate = false;
  if (line_.cur() == '-') {
    negate = true;
    ++line_.pos;
  } else if (line_.cur() == '+') {
    ++line_.pos;
  }
  line_.skipBlanks();
  if (!product(v)) return false;
  // Negating as unsigned keeps the lowest 32-bit value defined: it stays as it is.
  if (negate) v = static_cast<int32_t>(0u - static_cast<uint32_t>(v));
  for (;;) {
    enum { Add, Sub, Or, Xor } op;
    std::size_t after = line_.pos + 1;
    if (line_.cur() == '+' && !startsTableOperand()) {
      op = Add;
    } else if (line_.cur() == '-') {
      op = Sub;
    } else {
      // Any other keyword ends the sum with the position still on its dot, so that comparison()
      // can read it.
      const DotKeyword word = dotKeyword();
      if (word.is("OR")) op = Or;
      else if (word.is("XOR")) op = Xor;
      else return true;
      after = word.after;
    }
    line_.pos = after;
    line_.skipBlanks();
    int32_t right = 0;
    if (!product(right)) return false;
    --depth_;
    uint32_t ul = static_cast<uint32_t>(v), ur = static_cast<uint32_t>(right);
    switch (op) {
      // Sums wrap at 32 bits without an overflow error, unlike products.
      case Add: v = static_cast<int32_t>(ul + ur); break;
      case Sub: v = static_cast<int32_t>(ul - ur); break;
      case Or: v = static_cast<int32_t>(ul | ur); break;
      case Xor: v = static_cast<int32_t>(ul ^ ur); break;
    }
  }
}

// Power has no level of its own: 2 * 3 ** 2 is (2 * 3) ** 2, or 36.
template <typename Context>
bool ExpressionEvaluator<Context>::product(int32_t& v) {
  if (!primary(v)) return false;
  for (;;) {
    enum { Mul, Pow, Div, Mod, And, Asr, Sr, Sl, Rr, Rl } op;
    std::size_t after = line_.pos + 1;
    if (line_.cur() == '*') {
      op = Mul;
      if (line_.at(line_.pos + 1) == '*') {
        op = Pow;
        after = line_.pos + 2;
      }
    } else if (line_.cur() == '/') {
      op = Div;
    } else {
      // Without a keyword, or with one of another level, the product ends and nothing is consumed.
      const DotKeyword w = dotKeyword();
      if (w.empty()) return true;
      if (w.is("DIV")) op = Div;
      else if (w.is("MOD")) op = Mod;
      else if (w.is("AND")) op = And;
      else if (w.is("ASR")) op = Asr;
      else if (w.is("SR")) op = Sr;
      else if (w.is("SL") || w.is("ASL")) op = Sl;
      else if (w.is("RR")) op = Rr;
      else if (w.is("RL")) op = Rl;
      else return true;
      after = w.after;
    }
    line_.pos = after;
    line_.skipBlanks();
    int32_t right = 0;
    if (!primary(right)) return false;
    --depth_;
    bool overflow = false;
    switch (op) {
      case Mul: v = arith::multiply(v, right, overflow); break;
      case Pow: v = arith::power(v, right, overflow); break;
      case Div: v = arith::divide(v, right, overflow); break;
      case Mod: v = arith::remainder(v, right, overflow); break;
      case And: v = v & right; break;
      case Asr: v = arith::shift(v, right, arith::Shift::ArithmeticRight); break;
      case Sr: v = arith::shift(v, right, arith::Shift::LogicalRight); break;
      case Sl: v = arith::shift(v, right, arith::Shift::Left); break;
      case Rr: v = arith::shift(v, right, arith::Shift::RotateRight); break;
      case Rl: v = arith::shift(v, right, arith::Shift::RotateLeft); break;
    }
    // An overflow does not stop the parsing, so the rest of the operand is still consumed.
    checked(overflow);
  }
}

template <typename Context>
bool ExpressionEvaluator<Context>::primary(int32_t& v) {
  line_.skipBlanks();
  const char c = line_.curFolded();
  bool ok;
  if (c == '(') {
    ++line_.pos;
    line_.skipBlanks();
    // Parentheses hold a sum, not a comparison: in (A .EQ. B) the keyword stays unread and the
    // closing parenthesis is reported missing. They add nothing to the depth themselves.
    if (!sum(v)) return false;
    line_.skipBlanks();
    if (!line_.take(')')) return fail(kMissingParen);
    ok = true;
  } else if (line_.cur() == '"') {
    ok = push() && charConstant(v);
  } else if (c >= '0' && c <= '9') {
    ok = numberWithPrefix(v);
  } else if (c == '-' || c == '+') {
    // a signed operand, as in `1 .SL. -1`
    ++line_.pos;
    // Here the sign covers just the next primary, unlike the sign that opens a sum.
    if (!primary(v)) return false;
    if (c == '-') v = static_cast<int32_t>(0u - static_cast<uint32_t>(v));
    ok = true;
  } else if (isNameStart(c)) {
    ok = name(v);
  } else if (c == '.') {
    const DotKeyword word = dotKeyword();
    if (word.empty()) return fail(kOperandExpected);
    line_.pos = word.after;
    ok = prefixOperator(word, v);
  } else {
    return fail(kOperandExpected);
  }
  // The callers look for an operator at the current position, so blanks behind an operand must be
  // gone.
  if (ok) line_.skipBlanks();
  return ok;
}

template <typename Context>
bool ExpressionEvaluator<Context>::numberWithPrefix(int32_t& v) {
  // A base prefix: 16', 10', 8' or 2' (the quote also typed as a
  // typographic one, which folds to it).
  const char c = line_.cur();
  int base = context_.defaultBase();
  const std::size_t at = line_.pos;
  // 2'101 is 5 and 16'FF is 255. A 1 followed by anything but 6 or 0 and a quote is read as an
  // ordinary number in the default base.
  if ((c == '8' || c == '2') && line_.foldedAt(at + 1) == '\'') {
    base = c - '0';
    line_.pos += 2;
  } else if (c == '1' && line_.foldedAt(at + 2) == '\'' && (line_.at(at + 1) == '6' || line_.at(at + 1) == '0')) {
    base = line_.at(at + 1) == '6' ? 16 : 10;
    line_.pos += 3;
  }
  return push() && number(v, base);
}

// A dot counts without a look at the word behind it; the grammar sorts out the doubtful cases.
template <typename Context>
bool ExpressionEvaluator<Context>::operatorAt(std::size_t i) const {
  const char c = line_.at(i);
  return c == '+' || c == '-' || c == '*' || c == '/' || c == '.';
}

// Most operands are one number or one name with no operator behind it:
// they are taken here, as the full grammar would take them, without
// descending through it. Anything else is left untouched (false) for
// the grammar; a name is looked at without being looked up first, since
// the lookup has effects of its own.
template <typename Context>
bool ExpressionEvaluator<Context>::singleOperand(int32_t& v) {
  const std::size_t start = line_.pos;
  const char c = line_.curFolded();
  if (c >= '0' && c <= '9') {
    if (!numberWithPrefix(v)) return true;  // the grammar would stop here too
    line_.skipBlanks();
    if (!operatorAt(line_.pos)) return true;
    // The grammar reads the number again from its start, so the position, the status and the
    // operand count must be as before. Numbers leave no marks in attr_.
    line_.pos = start;
    result_.status = 0;
    depth_ = 0;
    return false;
  }
  if (!isNameStart(c)) return false;
  std::size_t end = start;
  while (isNameChar(line_.foldedAt(end))) ++end;
  const char after = line_.at(end);
  if (after == '$' || (end - start == 1 && after == '\'')) return false;  // local label, H'FF
  while (isBlank(line_.at(end))) ++end;
  if (operatorAt(end)) return false;
  // True is returned even if the name fails: the operand has been dealt with, and the status
  // carries the error.
  if (name(v)) line_.skipBlanks();
  return true;
}

// Applies to the next primary only, so .NOT. 1 + 1 is (.NOT. 1) + 1, or -1.
template <typename Context>
bool ExpressionEvaluator<Context>::prefixOperator(const DotKeyword& word, int32_t& v) {
  line_.skipBlanks();
  if (word.is("DEFINED")) {
    std::string n = line_.readName();
    if (n.empty()) return fail(kOperandExpected);
    const bool local = line_.take('$');
    if (!push()) return false;
    // Asks without reading the symbol, so an unknown name gives 0 here and does not make the
    // expression undefined.
    v = context_.symbolKnown(n, local) ? -1 : 0;
    return true;
  }
  // The word is checked before its operand is read, so an unknown one fails without any symbol
  // lookup.
  static const char* const kPrefixes[] = {"BIT", "EQ0", "HIGH16", "HIGH8", "LOG2", "LOW16", "LOW8", "NOT", "SQR", "SQRT"};
  bool known = false;
  for (const char* p : kPrefixes) known = known || word.is(p);
  if (!known) return fail(kOperandExpected);
  // The operand has already been counted by primary(), and the result takes its place.
  if (!primary(v)) return false;
  const uint32_t u = static_cast<uint32_t>(v);
  bool overflow = false;
  if (word.is("BIT")) v = arith::bit(v, overflow);
  else if (word.is("EQ0")) v = v == 0 ? -1 : 0;
  else if (word.is("HIGH16")) v = static_cast<int32_t>(u >> 16);
  else if (word.is("HIGH8")) v = static_cast<int32_t>((u >> 8) & 0xFF);
  else if (word.is("LOG2")) v = arith::log2(v, overflow);
  else if (word.is("LOW16")) v = static_cast<int32_t>(u & 0xFFFF);
  else if (word.is("LOW8")) v = static_cast<int32_t>(u & 0xFF);
  else if (word.is("NOT")) v = static_cast<int32_t>(~u);
  else if (word.is("SQR")) v = arith::multiply(v, v, overflow);
  else v = arith::integerSquareRoot(v, overflow);
  checked(overflow);
  return true;
}

template <typename Context>
bool ExpressionEvaluator<Context>::name(int32_t& v) {
  std::string n = line_.readName();
  // A single letter before a quote may be a base: H'FF is 255. Any other letter is looked up as a
  // symbol and the quote stays unread.
  if (n.size() == 1 && line_.cur() == '\'') {
    static const struct {
      char letter;
      int base;
    } kLetterPrefixes[] = {{'H', 16}, {'X', 16}, {'D', 10}, {'O', 8}, {'Q', 8}, {'B', 2}};
    for (const auto& p : kLetterPrefixes)
      if (n[0] == p.letter) {
        ++line_.pos;
        return push() && number(v, p.base);
      }
  }
  if (line_.take('$')) n = context_.localNameRead(n);
  // Comes before the lookup, so an expression that is too deep does not touch the symbol.
  if (!push()) return false;
  Symbol& s = context_.symbolRead(n);
  if (s.isMacro()) return fail(kOperandExpected);
  if (s.has(SYM_DEFINED)) {
    v = s.value;
    attr_ |= s.flags & (SYM_ERROR | SYM_FORWARD);
    if (s.has(SYM_LABEL)) attr_ |= ATTR_LABEL_USED;
    else attr_ &= static_cast<uint8_t>(~ATTR_NO_PLAIN_VALUE);
  } else {
    v = 0;
    attr_ &= static_cast<uint8_t>(~ATTR_ALL_DEFINED);
    // Remembered in the symbol itself; evaluate() tests the mark in pass 2.
    if (!context_.pass2()) s.flags |= SYM_FORWARD;
  }
  return true;
}

// The value of a digit of any base up to 16, after folding; -1 for others.
constexpr std::array<signed char, 256> buildDigitTable() {
  std::array<signed char, 256> t{};
  for (int c = 0; c < 256; ++c) {
    const unsigned char f = kFoldTable[static_cast<std::size_t>(c)];
    t[static_cast<std::size_t>(c)] = static_cast<signed char>(f >= '0' && f <= '9' ? f - '0'
                                                             : f >= 'A' && f <= 'F' ? f - 'A' + 10
                                                                                    : -1);
  }
  return t;
}
constexpr std::array<signed char, 256> kDigitTable = buildDigitTable();

// The cast keeps characters above 127 from becoming negative indexes.
int digitValue(char c) { return kDigitTable[static_cast<unsigned char>(c)]; }

template <typename Context>
bool ExpressionEvaluator<Context>::number(int32_t& v, int base) {
  int first = digitValue(line_.cur());
  // The first digit must fit the base, or there is no number at all: 2'9 fails here, while 2'12
  // reads 1, notes a bad digit and stops at the 2.
  if (first < 0 || first >= base) return fail(kOperandExpected);
  uint32_t value = 0;
  bool overflow = false;
  // Every digit of every number passes here: the position is kept local
  // and multiplying covers every base.
  std::size_t pos = line_.pos;
  for (int d; (d = digitValue(line_.at(pos))) >= 0; ++pos) {
    if (d >= base) {
      note(kBadDigit);
      break;
    }
    // Later digits are skipped but still consumed. The value stays at what it was before the
    // overflow: 4294967296 leaves 429496729.
    if (overflow) continue;
    const uint64_t next = static_cast<uint64_t>(value) * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    if (next > 0xFFFFFFFFu) {
      overflow = true;
      note(kOverflow);
      continue;
    }
    value = static_cast<uint32_t>(next);
  }
  line_.pos = pos;
  // Values from 80000000 hex up become negative; FFFFFFFF is -1.
  v = static_cast<int32_t>(value);
  return true;
}

template <typename Context>
bool ExpressionEvaluator<Context>::charConstant(int32_t& v) {
  // Four quotes stand for the quote character itself.
  if (line_.lookingAt("\"\"\"\"")) {
    line_.pos += 4;
    v = '"';
    return true;
  }
  char c = line_.at(line_.pos + 1);
  if (c == '\0' || c == '\n' || line_.at(line_.pos + 2) != '"') return fail(kBadCharConstant);
  line_.pos += 3;
  // Characters above 127 come out negative: E9 hex gives -23.
  v = static_cast<signed char>(c);
  return true;
}

}  // namespace

// A new evaluator is made for each call, so expr_ alone carries a result on; it holds until the
// next evaluation or until a kept result replaces it.
bool Assembly::evaluate(unsigned width, unsigned options) {
  ++evaluations_;
  return ExpressionEvaluator<Assembly>(*this, expr_).evaluate(width, options);
}

}  // namespace tarn
