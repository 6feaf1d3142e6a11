// The operand-program machine: every test kind, token lists, literals,
// calls, control words, deferred errors, every action and the guards that
// keep a broken description from reading outside itself.
//
// Each case builds a tiny description by hand; the expected bytes follow
// from the encoding rules, worked out in the comments next to them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "outcome.h"
#include "pro_builder.h"

namespace tarn::test {
namespace {

std::vector<uint8_t> L(int field, uint8_t n) { return act(A_LENGTH, field, n); }
std::vector<uint8_t> B0(int field, uint8_t v) { return act(A_BYTE, field, v); }
// n bytes of `value`, most significant first whatever the byte order.
std::vector<uint8_t> valueBytes(int field, uint8_t n) { return act(A_VALUE, field, static_cast<uint8_t>(0xC0 | n)); }
// Skips to the end of the statement (no folded character is NUL).
std::vector<uint8_t> skipRest() { return act(A_NAVIGATE, 0, 0); }

constexpr uint8_t kActionSize = 6;  // three actions per step

// Fields 0-3 have room for four data bytes each: field k has its length
// byte at 5k and its data at 5k+1.
ProBuilder machine() {
  ProBuilder b;
  b.name("T").flags(0x01).actionSize(kActionSize).fieldOffsets({1, 6, 11, 16, 21, 26, 29, 32});
  return b;
}

// `first` must match (else error 41) and runs the first three actions; the
// rest run in further always-matching steps; then the instruction is complete.
void straight(ProBuilder& b, const std::string& name, TestWord first, const std::vector<std::vector<uint8_t>>& actions,
              uint8_t opA = 0) {
  Program p(kActionSize);
  std::size_t i = 0;
  TestWord test = first;
  for (int index = 0;; ++index) {
    std::vector<uint8_t> block;
    for (int k = 0; k < 3 && i < actions.size(); ++k, ++i) block.insert(block.end(), actions[i].begin(), actions[i].end());
    if (i >= actions.size()) {
      p.step(test, block, S_DONE, ORERROR);
      break;
    }
    p.step(test, block, S_GOTO, ORERROR, index + 1);
    test = kind(K_ALWAYS);
  }
  b.mnemonic(name, opA, p.placeIn(b));
}

// Emits 01 when `test` matches and 00 when it does not; `setup`, when
// given, runs first and must match (it evaluates the operand).
void predicate(ProBuilder& b, const std::string& name, TestWord test, const TestWord* setup = nullptr) {
  Program p(kActionSize);
  if (setup) p.step(*setup, {}, S_GOTO, ORERROR, 1);
  p.step(test, acts({B0(0, 1), L(0, 1)}), S_DONE, ORNEXT);
  p.step(kind(K_ALWAYS), acts({B0(0, 0), L(0, 1)}), S_DONE, ORERROR);
  b.mnemonic(name, 0, p.placeIn(b));
}

const TestWord kByte = kind(K_EXPR, 8);
const TestWord kWord = kind(K_EXPR, 16);
const TestWord kLong = kind(K_EXPR, 32);

// Register and other names: R0-R9 are 0-9, R10-R15 are 10-15, -R0..-R9
// 0-9 (for the list variant that takes registers one after the other),
// SP 0x20, S 0x30, A 1. Placed first, so that its offset fits a one-byte
// parameter.
uint16_t names(ProBuilder& b) {
  return b.data({'R', '1', 0x80 | '0', 0x80 | '5', 0x01, 10,  //
                 'R', 0x80 | '0', 0x80 | '9', 0x01, 0,       //
                 '-', 'R', 0x80 | '0', 0x80 | '9', 0x01, 0,  //
                 'S', 'P', 0x01, 0x20,                       //
                 'S', 0x01, 0x30,                            //
                 'A', 0x01, 0x01,                            //
                 0});
}

struct MachineCase {
  const char* name;
  std::function<void(ProBuilder&)> describe;
  std::string source;          // assembled after ".PROC T"
  std::vector<uint8_t> code;   // the object bytes, when no error is expected
  std::vector<int> errors{};   // else the error codes, line by line
  std::vector<int> columns{};  // and, when given, their columns
};

void PrintTo(const MachineCase& c, std::ostream* os) { *os << c.name; }

class Machine : public ::testing::TestWithParam<MachineCase> {};

TEST_P(Machine, EncodesTheInstruction) {
  const MachineCase& c = GetParam();
  ProBuilder b = machine();
  c.describe(b);
  Encoded e = assembleFor(b.fileText(), " .PROC T\n" + c.source + "\n");
  if (expectOutcome(e, c.code, c.errors) && !c.columns.empty()) {
    std::vector<int> columns;
    for (const ConsoleError& err : e.run.errors) columns.push_back(err.column);
    EXPECT_EQ(columns, c.columns);
  }
  SCOPED_TRACE("without a listing");
  expectOutcome(assembleUnlisted(b.fileText(), " .PROC T\n" + c.source + "\n"), c.code, c.errors);
}

std::string caseName(const ::testing::TestParamInfo<MachineCase>& info) { return info.param.name; }

// --- test kinds --------------------------------------------------------

void describeKinds(ProBuilder& b) {
  // what one-byte parameters point at must lie in the first 256 bytes
  const auto word = static_cast<uint8_t>(b.data({0x12, 0x34}));
  const auto shl = static_cast<uint8_t>(b.text(".SL."));
  const auto letters = static_cast<uint8_t>(b.data({'A', 'H'}));
  const auto twoToFive = static_cast<uint8_t>(b.data({8, 2, 5}));
  // kind 1 looks without consuming: kind 2 must still find the same '#'
  {
    Program p(kActionSize);
    p.step(kind(K_PEEK, '#'), acts({B0(0, 0xAA), L(0, 1)}), S_GOTO, ORERROR, 1);
    p.step(kind(K_TAKE, '#'), acts({B0(1, 0xBB), L(1, 1)}), S_DONE, ORERROR);
    b.mnemonic("PEEK", 0, p.placeIn(b));
  }
  // kind 2 consumes: the second 'A' needs a second character
  {
    Program p(kActionSize);
    p.step(kind(K_TAKE, 'A'), acts({B0(0, 1), L(0, 1)}), S_GOTO, ORERROR, 1);
    p.step(kind(K_TAKE, 'A'), acts({B0(1, 2), L(1, 1)}), S_DONE, ORNEXT);
    p.step(kind(K_ALWAYS), acts({B0(1, 3), L(1, 1)}), S_DONE, ORERROR);
    b.mnemonic("TAKE", 0, p.placeIn(b));
  }
  // kinds 3 and 4: an 8-bit value, else EE
  for (auto [name, k] : {std::pair<const char*, int>{"U8", 3}, {"S8", 4}}) {
    Program p(kActionSize);
    p.step(kind(k, 8), acts({valueBytes(0, 1), L(0, 1)}), S_DONE, ORNEXT);
    p.step(kind(K_ALWAYS), acts({B0(0, 0xEE), L(0, 1), skipRest()}), S_DONE, ORERROR);
    b.mnemonic(name, 0, p.placeIn(b));
  }
  predicate(b, "EVEN", kind(K_LOWMASK0, 0x01), &kByte);
  // kind 7 looks at field 1, which the expression has just filled
  {
    Program p(kActionSize);
    p.step(kByte, acts({valueBytes(1, 1), L(1, 1)}), S_GOTO, ORERROR, 1);
    p.step(kind(K_FIELD0, 1), acts({B0(0, 0x70), L(0, 1)}), S_DONE, ORNEXT);
    p.step(kind(K_ALWAYS), acts({B0(0, 0x71), L(0, 1)}), S_DONE, ORERROR);
    b.mnemonic("ZERO", 0, p.placeIn(b));
  }
  // kind 8 between '#' and a value
  {
    Program p(kActionSize);
    p.step(kind(K_TAKE, '#'), acts({B0(0, 1), L(0, 1)}), S_GOTO, ORERROR, 1);
    p.step(kind(K_BLANKS), {}, S_GOTO, ORERROR, 2);
    p.step(kByte, acts({valueBytes(1, 1), L(1, 1)}), S_DONE, ORERROR);
    b.mnemonic("TWO", 0, p.placeIn(b));
  }
  predicate(b, "MID", kind(K_LOWIN, 0x73), &kByte);  // 3 <= low <= 7
  predicate(b, "IS42", kind(K_LOWIS, 0x42), &kWord);
  predicate(b, "W1234", kind(K_VALUE16, word), &kLong);
  {
    Program p(kActionSize);
    p.step(kind(K_END), acts({B0(0, 0xD0), L(0, 1)}), S_DONE, ORNEXT);
    p.step(kind(K_TAKE, 'X'), acts({B0(0, 0xD1), L(0, 1)}), S_DONE, ORERROR);
    b.mnemonic("FIN", 0, p.placeIn(b));
  }
  predicate(b, "LT10", kind(K_LOWBELOW, 10), &kByte);
  // kinds 15 and 16 look ahead up to the comma; the value is then read from
  // the operand start
  for (auto [name, test] : {std::pair<const char*, TestWord>{"PLUS", kind(K_AHEAD, '+')}, {"SHL", kind(K_AHEADSTR, shl)}}) {
    Program p(kActionSize);
    p.step(test, acts({B0(0, 1), L(0, 1)}), S_GOTO, ORNEXT, 2);
    p.step(kind(K_ALWAYS), acts({B0(0, 2), L(0, 1)}), S_GOTO, ORERROR, 2);
    p.step(kByte, acts({valueBytes(1, 1), L(1, 1)}), S_COMMA, ORERROR, 3);
    p.step(kByte, acts({valueBytes(2, 1), L(2, 1)}), S_DONE, ORERROR);
    b.mnemonic(name, 0, p.placeIn(b));
  }
  // kinds 17 and 19: a letter A-H gives low = distance from A and
  // value = letter * 256 + low
  {
    Program p(kActionSize);
    p.step(kind(K_CHARIN, letters), acts({act(A_B0_SHIFT_LOW, 0, 0), L(0, 1), valueBytes(1, 2)}), S_GOTO, ORERROR, 1);
    p.step(kind(K_END), acts({L(1, 2)}), S_DONE, ORERROR);
    b.mnemonic("LETTER", 0, p.placeIn(b));
  }
  {
    Program p(kActionSize);
    p.step(kind(K_PEEKIN, letters), acts({act(A_B0_SHIFT_LOW, 0, 0), L(0, 1)}), S_GOTO, ORERROR, 1);
    p.step(kind(K_CHARIN, letters), acts({act(A_B0_SHIFT_LOW, 1, 0x81), L(1, 1)}), S_DONE, ORERROR);
    b.mnemonic("PEEKL", 0, p.placeIn(b));
  }
  // kind 18: an 8-bit value between 2 and 5
  {
    Program p(kActionSize);
    p.step(kind(K_EXPRIN, twoToFive), acts({valueBytes(0, 1), L(0, 1)}), S_DONE, ORNEXT);
    p.step(kind(K_ALWAYS), acts({B0(0, 0xEE), L(0, 1), skipRest()}), S_DONE, ORERROR);
    b.mnemonic("IN25", 0, p.placeIn(b));
  }
}

const MachineCase kKindCases[] = {
    {"Kind1LooksWithoutConsuming", describeKinds, " PEEK #", {0xAA, 0xBB}},
    {"Kind1MismatchIs41AtTheOperand", describeKinds, " PEEK X", {}, {41}, {7}},
    // "aa": 01 02; "a": the second test fails at the end, so 01 03
    {"Kind2ConsumesTheFoldedCharacter", describeKinds, " TAKE aa\n TAKE a", {0x01, 0x02, 0x01, 0x03}},
    {"Kind3AcceptsUnsignedWidth", describeKinds, " U8 255\n U8 256\n U8 -1\n U8 0", {0xFF, 0xEE, 0xEE, 0x00}},
    // signed 8 bits accept -256..255; -256 has the low byte 00
    {"Kind4AcceptsSignedWidth", describeKinds, " S8 -256\n S8 255\n S8 -257\n S8 256\n S8 -1",
     {0x00, 0xFF, 0xEE, 0xEE, 0xFF}},
    {"Kind5MaskedLowByteIsZero", describeKinds, " EVEN 4\n EVEN 5\n EVEN 16'FE", {0x01, 0x00, 0x01}},
    {"Kind7FieldByteIsZero", describeKinds, " ZERO 0\n ZERO 9", {0x70, 0x00, 0x71, 0x09}},
    {"Kind8SkipsBlanks", describeKinds, " TWO # 2\n TWO #\t 4", {0x01, 0x02, 0x01, 0x04}},
    {"Kind8NeedsABlank", describeKinds, " TWO #2", {}, {41}, {7}},
    {"Kind9LowInNibbleRange", describeKinds, " MID 2\n MID 3\n MID 7\n MID 8", {0x00, 0x01, 0x01, 0x00}},
    {"Kind10LowByteEquals", describeKinds, " IS42 16'42\n IS42 16'142\n IS42 16'43", {0x01, 0x01, 0x00}},
    {"Kind12Low16BitsEqualWord", describeKinds, " W1234 16'1234\n W1234 16'51234\n W1234 16'3412", {0x01, 0x01, 0x00}},
    {"Kind13StatementEnds", describeKinds, " FIN\n FIN   ; note\n FIN x", {0xD0, 0xD0, 0xD1}},
    {"Kind14LowBelow", describeKinds, " LT10 9\n LT10 10", {0x01, 0x00}},
    // "3+4,1": '+' before the comma, 7, 1; "7,1+1": the '+' lies after it
    {"Kind15CharacterBeforeComma", describeKinds, " PLUS 3+4,1\n PLUS 7,1+1", {0x01, 0x07, 0x01, 0x02, 0x07, 0x02}},
    {"Kind16StringBeforeComma", describeKinds, " SHL 3 .sl. 1,0\n SHL 6,1 .SL. 1", {0x01, 0x06, 0x00, 0x02, 0x06, 0x02}},
    // c: low 2, value 4302; A: 0, 4100; H: 7, 4807
    {"Kind17CharacterRange", describeKinds, " LETTER c\n LETTER A\n LETTER H",
     {0x02, 0x43, 0x02, 0x00, 0x41, 0x00, 0x07, 0x48, 0x07}},
    {"Kind17OutsideRangeIs41", describeKinds, " LETTER I", {}, {41}},
    // d: low 3 without consuming, then consumed: 3 shifted left once
    {"Kind19RangeWithoutConsuming", describeKinds, " PEEKL d", {0x03, 0x06}},
    // 258 fails the 8-bit evaluation although its low byte is in range
    {"Kind18ExpressionAndLowRange", describeKinds, " IN25 1\n IN25 2\n IN25 5\n IN25 6\n IN25 258",
     {0xEE, 0x02, 0x05, 0xEE, 0xEE}},
};

INSTANTIATE_TEST_SUITE_P(TestKinds, Machine, ::testing::ValuesIn(kKindCases), caseName);

// Selection 0x35 against (mask, compare, at-least) triples.
void describeSelection(ProBuilder& b) {
  b.selectionTable(0x35, {});
  const uint16_t triples = b.data({0x0F, 0x05, 0,    // 05 = 05
                                   0x0F, 0x06, 1,    // 05 >= 06 no
                                   0xF0, 0x30, 1,    // 30 >= 30
                                   0xF0, 0x20, 0,    // 30 = 20 no
                                   0xF0, 0x20, 1});  // 30 >= 20
  for (int i = 0; i < 5; ++i)
    predicate(b, std::string("S") + static_cast<char>('A' + i), kind(K_SELECTION, static_cast<uint8_t>(triples + 3 * i)));
}

// LD takes the short form (0A, one byte) when kind 35 accepts the value in
// pass 1, else the long form (0B, two bytes); LDS decides with kind 3.
void describeForms(ProBuilder& b) {
  for (auto [name, shortTest] : {std::pair<const char*, TestWord>{"LD", kind(K_PASS1 + K_EXPR, 8)}, {"LDS", kind(K_EXPR, 8)}}) {
    Program p(kActionSize);
    p.step(shortTest, acts({B0(0, 0x0A), valueBytes(1, 1), L(1, 1)}), S_GOTO, ORNEXT, 2);
    p.step(kWord, acts({B0(0, 0x0B), valueBytes(1, 2), L(1, 2)}), S_GOTO, ORERROR, 2);
    p.step(kind(K_ALWAYS), acts({L(0, 1)}), S_DONE, ORERROR);
    b.mnemonic(name, 0, p.placeIn(b));
  }
  straight(b, "HASH", kind(K_PASS1 + K_TAKE, '#'), {B0(0, 0x23), L(0, 1)});
}

const MachineCase kSelectionAndPassOneCases[] = {
    {"Kind20ComparesMaskedSelection", describeSelection, " SA\n SB\n SC\n SD\n SE", {0x01, 0x00, 0x01, 0x00, 0x01}},
    // BACK is known: short. FWD is a forward reference: kind 35 fails in
    // both passes, so LD is long (3 bytes) and X = 5; kind 3 takes it as 0
    // in pass 1 and stays short, so Y = 8.
    {"PassOneVariantTakesTheLongFormForForwardReferences", describeForms,
     "BACK = 5\n LD BACK\n LD FWD\nX: .8 X\n LDS FWD\nY: .8 Y\nFWD = 5",
     {0x0A, 0x05, 0x0B, 0x00, 0x05, 0x05, 0x0A, 0x05, 0x08}},
    {"PassOneVariantOfACharacterTest", describeForms, " HASH #", {0x23}},
};

INSTANTIATE_TEST_SUITE_P(SelectionAndPassOne, Machine, ::testing::ValuesIn(kSelectionAndPassOneCases), caseName);

// --- token lists and literals ------------------------------------------

void describeTokens(ProBuilder& b) {
  const uint16_t list = names(b);
  {
    Program p(kActionSize);
    p.step(tokenList(list), acts({act(A_TOKEN, 0, 0), L(0, 1)}), S_DONE, ORNEXT);
    p.step(kByte, acts({valueBytes(0, 1), L(0, 1)}), S_DONE, ORERROR);
    b.mnemonic("TOK", 0, p.placeIn(b));
  }
  {
    Program p(kActionSize);
    p.step(tokenList(list), acts({act(A_TOKEN, 0, 0), L(0, 1), skipRest()}), S_DONE, ORNEXT);
    p.step(kind(K_ALWAYS), acts({B0(0, 0xEE), L(0, 1), skipRest()}), S_DONE, ORERROR);
    b.mnemonic("TERM", 0, p.placeIn(b));
  }
  {
    Program p(kActionSize);
    p.step(literal(b.text("X+")), acts({B0(0, 1), L(0, 1)}), S_GOTO, ORNEXT, 2);
    p.step(kind(K_ALWAYS), acts({B0(0, 2), L(0, 1)}), S_GOTO, ORERROR, 2);
    p.step(kByte, acts({valueBytes(1, 1), L(1, 1)}), S_DONE, ORERROR);
    b.mnemonic("IDX", 0, p.placeIn(b));
  }
}

// Tests, literals and calls address the whole description with 14 bits.
void describeFarData(ProBuilder& b) {
  b.data(std::vector<uint8_t>(300, 0xFF));
  const uint16_t list = b.data({'Q', 0x01, 0x51, 0});
  const uint16_t comma = b.text(",Z");
  Program sub(kActionSize);
  sub.step(kind(K_TAKE, '!'), acts({B0(2, 0x21), L(2, 1)}), S_RETURN, ORRETURN);
  const uint16_t subroutine = sub.placeIn(b);
  Program p(kActionSize);
  p.step(tokenList(list), acts({act(A_TOKEN, 0, 0), L(0, 1)}), S_GOTO, ORERROR, 1);
  p.step(literal(comma), acts({B0(1, 0x5A), L(1, 1)}), S_GOTO, ORERROR, 2);
  p.step(callTo(subroutine), {}, S_DONE, ORERROR);
  b.mnemonic("FAR", 0, p.placeIn(b));
}

std::string terminatorLines(const std::string& after) {
  std::string lines;
  for (char c : after) lines += std::string(" TERM A") + c + "\n";
  return lines;
}

const MachineCase kTokenCases[] = {
    // r5: range offset 5; R12: "R1" and a range; S: "SP" fails at the end
    // and "S" is tried again from the operand start; AB is no name, so the
    // expression is tried from the start
    {"TokenValuesRangesAndBacktracking", describeTokens, "AB = 7\n TOK A\n TOK r5\n TOK R12\n TOK SP\n TOK S\n TOK AB",
     {0x01, 0x05, 0x0C, 0x20, 0x30, 0x07}},
    {"TokenEndsAtTerminators", describeTokens, terminatorLines(" \t%)*+,-.:|};\\") + " TERM A",
     std::vector<uint8_t>(15, 0x01)},
    {"TokenDoesNotEndInsideAWord", describeTokens, terminatorLines("B0(/{#='"), std::vector<uint8_t>(8, 0xEE)},
    // "x+5": the literal and then 5; "5": no literal; X: the literal fails
    // at the end and the value is read from the start
    {"LiteralFollowsDirectly", describeTokens, "X = 9\n IDX x+5\n IDX 5\n IDX X", {0x01, 0x05, 0x02, 0x05, 0x02, 0x09}},
    {"FarTokenListLiteralAndCall", describeFarData, " FAR Q,Z!", {0x51, 0x5A, 0x21}},
};

INSTANTIATE_TEST_SUITE_P(TokensAndLiterals, Machine, ::testing::ValuesIn(kTokenCases), caseName);

// --- calls and control words -------------------------------------------

void describeFlow(ProBuilder& b) {
  // the subroutine takes '#' and returns its result to the calling step
  Program sub(kActionSize);
  sub.step(kind(K_TAKE, '#'), acts({B0(0, 0x11), L(0, 1)}), S_RETURN, ORRETURN);
  const uint16_t hash = sub.placeIn(b);
  {
    Program p(kActionSize);
    p.step(callTo(hash), acts({B0(1, 0x22), L(1, 1)}), S_GOTO, ORNEXT, 2);
    p.step(kind(K_ALWAYS), acts({B0(1, 0x33), L(1, 1)}), S_GOTO, ORERROR, 2);
    p.step(kByte, acts({valueBytes(2, 1), L(2, 1)}), S_DONE, ORERROR);
    b.mnemonic("CALL", 0, p.placeIn(b));
  }
  {
    Program p(kActionSize);
    p.step(kByte, acts({valueBytes(0, 1), L(0, 1)}), S_COMMA, ORERROR, 1);
    p.step(kByte, acts({valueBytes(1, 1), L(1, 1)}), S_DONE, ORERROR);
    b.mnemonic("PAIR", 0, p.placeIn(b));
  }
  // a jump of 6 words from the control word at 8 lands on the step at 20
  {
    Program p(kActionSize);
    p.rawStep(kind(K_ALWAYS), acts({B0(0, 1), L(0, 1)}), 0x20, 0x06);
    p.step(kind(K_ALWAYS), acts({B0(0, 2), L(0, 1)}), S_DONE, ORERROR);
    p.step(kind(K_ALWAYS), acts({B0(1, 3), L(1, 1)}), S_DONE, ORERROR);
    b.mnemonic("SKIP", 0, p.placeIn(b));
  }
  // 0x105 words: 522 bytes past the control word, over 520 bytes that
  // would be an unknown test kind
  {
    Program first(kActionSize);
    first.rawStep(kind(K_ALWAYS), acts({B0(0, 1), L(0, 1)}), 0x21, 0x05);
    Program last(kActionSize);
    last.step(kind(K_ALWAYS), acts({B0(1, 2), L(1, 1)}), S_DONE, ORERROR);
    std::vector<uint8_t> program = first.bytes();
    program.insert(program.end(), 520, 0xFF);
    const std::vector<uint8_t> tail = last.bytes();
    program.insert(program.end(), tail.begin(), tail.end());
    b.mnemonic("FARJ", 0, b.data(program));
  }
  straight(b, "EX", kByte, {valueBytes(0, 1), L(0, 1)});
  // a value goes to field 1 first; field 0 is filled after it
  {
    Program p(kActionSize);
    p.step(kByte, acts({valueBytes(1, 1), L(1, 1)}), S_COMMA, ORERROR, 1);
    p.step(kByte, acts({valueBytes(2, 1), L(2, 1)}), S_GOTO, ORERROR, 2);
    p.step(kind(K_ALWAYS), acts({B0(0, 0x86), L(0, 1)}), S_DONE, ORERROR);
    b.mnemonic("IMM2", 0, p.placeIn(b));
  }
}

const MachineCase kFlowCases[] = {
    // "#5": the subroutine's 11, the caller's 22, then 5 read behind the
    // '#' the return committed; "6": the subroutine fails, the caller tries
    // its next step
    {"CallReturnsItsResultToTheCallingStep", describeFlow, " CALL #5\n CALL 6", {0x11, 0x22, 0x05, 0x33, 0x06}},
    {"CommaSeparatesOperands", describeFlow, " PAIR 1,2\n PAIR 3 , 4", {0x01, 0x02, 0x03, 0x04}},
    {"MissingCommaIs42", describeFlow, " PAIR 1", {}, {42}, {8}},
    {"MissingCommaBetweenValuesIs42", describeFlow, " PAIR 1 2", {}, {42}},
    {"MissingCommaReportsThePendingError", describeFlow, " PAIR 300", {}, {21}, {7}},
    {"JumpDistanceCountsWords", describeFlow, " SKIP", {0x01, 0x03}},
    {"JumpDistanceHasTwelveBits", describeFlow, " FARJ", {0x01, 0x02}},
    {"ExpressionFailureReportsItsStatus", describeFlow, " EX (1\n EX UNKNOWN\n EX 300", {}, {1, 31, 21}, {5, 5, 5}},
    // both values fail; the first one's error is the one reported
    {"FirstDeferredErrorWins", describeFlow, " IMM2 300,(1", {}, {21}, {7}},
};

INSTANTIATE_TEST_SUITE_P(CallsAndControl, Machine, ::testing::ValuesIn(kFlowCases), caseName);

void callChain(ProBuilder& b, int pendingCalls) {
  Program leaf(kActionSize);
  leaf.step(kind(K_ALWAYS), acts({B0(0, 0x77), L(0, 1)}), S_RETURN, ORERROR);
  uint16_t at = leaf.placeIn(b);
  for (int i = 1; i <= pendingCalls; ++i) {
    Program caller(kActionSize);
    caller.step(callTo(at), {}, i == pendingCalls ? S_DONE : S_RETURN, ORERROR);
    at = caller.placeIn(b);
  }
  b.mnemonic("DEEP", 0, at);
}

TEST(MachineCalls, SixPendingCallsAreAllowed) {
  ProBuilder b = machine();
  callChain(b, 6);
  Encoded e = assembleFor(b.fileText(), " .PROC T\n DEEP\n");
  EXPECT_EQ(e.run.status, 0) << e.run.console;
  EXPECT_EQ(e.code, std::vector<uint8_t>{0x77});
}

TEST(MachineCalls, SeventhPendingCallIsFatal111) {
  ProBuilder b = machine();
  callChain(b, 7);
  EXPECT_TRUE(assembleFor(b.fileText(), " .PROC T\n DEEP\n").fatal(111));
}

TEST(MachineCalls, ReturnWithoutCallIsFatal111) {
  for (auto [success, failure] : {std::pair<SuccessAction, FailureAction>{S_RETURN, ORERROR}, {S_DONE, ORRETURN}}) {
    ProBuilder b = machine();
    Program p(kActionSize);
    p.step(kind(K_TAKE, '#'), {}, success, failure);
    b.mnemonic("RET", 0, p.placeIn(b));
    // '#' matches and takes the success action, 'x' the failure action
    EXPECT_TRUE(assembleFor(b.fileText(), success == S_RETURN ? " .PROC T\n RET #\n" : " .PROC T\n RET x\n").fatal(111));
  }
}

// LDA #value, the two-step immediate program of the demo description.
TEST(MachineDemoDescription, ImmediateOperand) {
  Encoded ok = assembleFor(demoDescription(0x86).fileText(), " .PROC T\n LDA #5\n");
  EXPECT_EQ(ok.code, (std::vector<uint8_t>{0x86, 0x05}));

  Encoded bad = assembleFor(demoDescription(0x86).fileText(), " .PROC T\n LDA #300\n LDA 5\nNEXT: .8 NEXT\n");
  ASSERT_EQ(bad.run.errors.size(), 2u) << bad.run.console;
  EXPECT_EQ(bad.errorCodes(), (std::vector<int>{21, 41}));
  EXPECT_EQ(bad.run.errors[0].column, 7);
  EXPECT_EQ(bad.run.errors[1].column, 6);
  // 300 is reported after all fields were filled: the instruction keeps
  // its two bytes (low byte 2C); "LDA 5" fails before any field is set
  EXPECT_EQ(listedBytes(bad.listing, " LDA #300"), (std::vector<uint8_t>{0x86, 0x2C}));
  EXPECT_TRUE(listedBytes(bad.listing, " LDA 5").empty());
  EXPECT_EQ(listedBytes(bad.listing, "NEXT: .8 NEXT"), std::vector<uint8_t>{0x02});
}

TEST(MachineDeferredError, LaterFieldsAreStillFilled) {
  ProBuilder b = machine();
  Program p(kActionSize);
  p.step(kByte, acts({valueBytes(1, 1), L(1, 1)}), S_GOTO, ORERROR, 1);
  p.step(kind(K_ALWAYS), acts({B0(0, 0x86), L(0, 1)}), S_DONE, ORERROR);
  b.mnemonic("IMM", 0, p.placeIn(b));
  Encoded e = assembleFor(b.fileText(), " .PROC T\n IMM 300\nNEXT: .8 NEXT\n");
  EXPECT_EQ(e.errorCodes(), std::vector<int>{21}) << e.run.console;
  ASSERT_EQ(e.run.errors.size(), 1u);
  EXPECT_EQ(e.run.errors[0].column, 6);
  EXPECT_EQ(listedBytes(e.listing, " IMM 300"), (std::vector<uint8_t>{0x86, 0x2C}));
  EXPECT_EQ(listedBytes(e.listing, "NEXT: .8 NEXT"), std::vector<uint8_t>{0x02});
}

// --- actions -----------------------------------------------------------

struct ActionCase {
  const char* name;
  TestWord first;  // reads the operand, if any
  std::vector<std::vector<uint8_t>> actions;
  const char* operand;
  std::vector<uint8_t> code;
  uint8_t flags = 0x01;  // most significant byte first
};

void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class Actions : public ::testing::TestWithParam<ActionCase> {};

TEST_P(Actions, FillTheFields) {
  const ActionCase& c = GetParam();
  ProBuilder b = machine();
  b.flags(c.flags);
  const uint16_t list = names(b);
  b.valueTable({{"A", 0x1234, -1, INT32_MIN, INT32_MAX},
                {"B", 5, -1, INT32_MIN, INT32_MAX},
                {"C", 0x8001, -1, INT32_MIN, INT32_MAX},
                {"D", 0x7F, -1, INT32_MIN, INT32_MAX}});
  // a first test of kind 63 stands for the names list
  const TestWord first = c.first.t == 0xFF ? tokenList(list) : c.first;
  straight(b, "OP", first, c.actions, 0x40);
  Encoded e = assembleFor(b.fileText(), std::string(" .PROC T\n") + " OP " + c.operand + "\n");
  ASSERT_EQ(e.run.status, 0) << e.run.console;
  EXPECT_TRUE(e.run.errors.empty()) << e.run.console;
  EXPECT_EQ(e.code, c.code);
}

std::string actionName(const ::testing::TestParamInfo<ActionCase>& info) { return info.param.name; }

// Stands for the names list, whose offset each case gets when it places it.
const TestWord kNames{0xFF, 0};
// W = 1234, built byte by byte
const std::vector<uint8_t> kW1234[] = {act(A_W_SET, 0, 0x12), act(A_W_SHIFT, 0, 0x88), act(A_W_ADD, 0, 0x34)};
// W = 01FF
const std::vector<uint8_t> kW01FF[] = {act(A_W_SET, 0, 0x01), act(A_W_SHIFT, 0, 0x88), act(A_W_ADD, 0, 0xFF)};

std::vector<std::vector<uint8_t>> withW(const std::vector<uint8_t> (&w)[3], std::vector<std::vector<uint8_t>> more) {
  std::vector<std::vector<uint8_t>> all(std::begin(w), std::end(w));
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

// W = 1234 is stored or added into field 1, which holds AA BB.
ActionCase storeW(const char* name, int op, uint8_t v, std::vector<uint8_t> code, uint8_t flags) {
  return {name,
          kind(K_ALWAYS),
          withW(kW1234, {B0(1, 0xAA), act(A_ADD_B1, 1, 0xBB), L(1, 2), act(op, 1, v)}),
          "",
          std::move(code),
          flags};
}

const ActionCase kActionCases[] = {
    {"Op1SetsTheLength", kind(K_ALWAYS), {B0(0, 0x12), L(0, 2)}, "", {0x12, 0x00}},
    // field 1 selected: the field bits of the actions no longer count
    {"Op2SelectsAField", kind(K_ALWAYS),
     {act(A_FIELD, 0, 1), B0(0, 0x34), L(0, 1), act(A_FIELD, 0, 0xFF), B0(0, 0x12), L(0, 1)}, "", {0x12, 0x34}},
    // 01 02 03 04: two bytes toward byte 0 give 02 03 03 04
    {"Op3MovesTowardByte0", kLong, {valueBytes(0, 4), L(0, 4), act(A_MOVE, 0, 2)}, "16'01020304",
     {0x02, 0x03, 0x03, 0x04}},
    // three bytes away from byte 0 give 01 01 02 03
    {"Op3MovesAwayFromByte0", kLong, {valueBytes(0, 4), L(0, 4), act(A_MOVE, 0, 0x83)}, "16'01020304",
     {0x01, 0x01, 0x02, 0x03}},
    // opA 40 + 3; with one opcode byte B1 keeps its 55
    {"Op4OpcodePlusV", kind(K_ALWAYS), {act(A_ADD_B1, 0, 0x55), act(A_OPCODE, 0, 3), L(0, 2)}, "", {0x43, 0x55}},
    {"Op6CopiesAnotherField", kind(K_ALWAYS), {B0(1, 0x66), L(1, 1), act(A_COPY, 0, 1), L(0, 1)}, "", {0x66, 0x66}},
    {"Op7TokenPlusV", kNames, {act(A_TOKEN, 0, 0x10), L(0, 1)}, "R7", {0x17}},
    {"Op8ValueMostSignificantFirst", kLong, {act(A_VALUE, 0, 4), L(0, 4)}, "16'11223344", {0x11, 0x22, 0x33, 0x44}},
    {"Op8ValueLeastSignificantFirst", kLong, {act(A_VALUE, 0, 4), L(0, 4)}, "16'11223344", {0x44, 0x33, 0x22, 0x11},
     0x00},
    {"Op8C0ForcesMostSignificantFirst", kLong, {act(A_VALUE, 0, 0xC4), L(0, 4)}, "16'11223344",
     {0x11, 0x22, 0x33, 0x44}, 0x00},
    {"Op8LowTwoBytes", kLong, {act(A_VALUE, 0, 2), L(0, 2)}, "16'11223344", {0x44, 0x33}, 0x00},
    {"Op8LowTwoBytesMostSignificantFirst", kLong, {act(A_VALUE, 0, 0xC2), L(0, 2)}, "16'11223344", {0x33, 0x44}, 0x00},
    // B0 81 shifted: left 1 gives 0102, right 1 gives 0040, 7F is left 15
    {"Op9WFromShiftedB0Left", kind(K_ALWAYS), {B0(0, 0x81), act(A_W_SHIFT_B0, 0, 0x81), act(A_STORE_W, 1, 3), L(1, 2)}, "",
     {0x02, 0x01}},
    {"Op9WFromShiftedB0Right", kind(K_ALWAYS), {B0(0, 0x81), act(A_W_SHIFT_B0, 0, 0x01), act(A_STORE_W, 1, 3), L(1, 2)}, "",
     {0x40, 0x00}},
    {"Op9Shift7FIsLeft15", kind(K_ALWAYS), {B0(0, 0x81), act(A_W_SHIFT_B0, 0, 0x7F), act(A_STORE_W, 1, 3), L(1, 2)}, "",
     {0x00, 0x80}},
    // 0081, left 8: 8100, right 3: 1020 (the high byte shifts into the low)
    {"Op10ShiftsWAs16Bits", kind(K_ALWAYS),
     {act(A_W_SET, 0, 0x81), act(A_W_SHIFT, 0, 0x88), act(A_W_SHIFT, 0, 0x03), act(A_STORE_W, 0, 3), L(0, 2)}, "",
     {0x20, 0x10}},
    {"Op11ClearsWHigh", kind(K_ALWAYS),
     {act(A_W_SET, 0, 0x81), act(A_W_SHIFT, 0, 0x88), act(A_W_SET, 0, 0x05), act(A_STORE_W, 0, 3), L(0, 2)}, "",
     {0x05, 0x00}},
    // low 93: left 1 is 126 (byte 26), right 4 is 09
    {"Op12ShiftedLow", kByte, {act(A_B0_SHIFT_LOW, 0, 0x81), L(0, 1), act(A_B0_SHIFT_LOW, 1, 0x04), L(1, 1)}, "16'93",
     {0x26, 0x09}},
    {"Op13ShiftedToken", kNames, {act(A_B0_SHIFT_TOKEN, 0, 0x82), L(0, 1)}, "R7", {0x1C}},
    storeW("Op14StoresLowFirstLeastSignificantFirst", A_STORE_W, 0, {0x34, 0x12}, 0x00),
    storeW("Op14StoresHighFirstMostSignificantFirst", A_STORE_W, 0, {0x12, 0x34}, 0x01),
    storeW("Op14V3NeverSwaps", A_STORE_W, 3, {0x34, 0x12}, 0x01),
    storeW("Op14V40NeverSwaps", A_STORE_W, 0x40, {0x34, 0x12}, 0x01),
    storeW("Op14V1StoresB0Only", A_STORE_W, 1, {0x34, 0xBB}, 0x01),
    storeW("Op14V2StoresFirstIntoB1", A_STORE_W, 2, {0xAA, 0x34}, 0x01),
    storeW("Op14C0Swaps", A_STORE_W, 0xC0, {0x12, 0x34}, 0x00),
    storeW("Op14C1SwapsAndStoresB0Only", A_STORE_W, 0xC1, {0x12, 0xBB}, 0x00),
    storeW("Op14C2SwapsAndStoresFirstIntoB1", A_STORE_W, 0xC2, {0xAA, 0x12}, 0x00),
    // AA+34 = DE, BB+12 = CD
    storeW("Op20AddsBytewise", A_ADD_W, 3, {0xDE, 0xCD}, 0x00),
    // swapped: AA+12 = BC, BB+34 = EF
    storeW("Op20SwapsMostSignificantFirst", A_ADD_W, 0, {0xBC, 0xEF}, 0x01),
    storeW("Op20V1AddsIntoB0Only", A_ADD_W, 1, {0xDE, 0xBB}, 0x01),
    storeW("Op20V2AddsFirstIntoB1", A_ADD_W, 2, {0xAA, 0xEF}, 0x01),
    // FF+01 = 00 without a carry into 01+01 = 02
    {"Op20HasNoCarry", kind(K_ALWAYS), withW(kW01FF, {B0(0, 0x01), act(A_ADD_B1, 0, 0x01), act(A_ADD_W, 0, 3), L(0, 2)}), "",
     {0x00, 0x02}},
    {"Op15AddsOpcodeAndV", kind(K_ALWAYS), {B0(0, 0x05), act(A_ADD_OPCODE, 0, 0x02), L(0, 1)}, "", {0x47}},
    {"Op16AddsWithWrap", kind(K_ALWAYS), {B0(0, 0xF0), act(A_ADD, 0, 0x20), L(0, 1)}, "", {0x10}},
    {"Op17AddsTokenAndV", kNames, {B0(0, 0x01), act(A_ADD_TOKEN, 0, 0x10), L(0, 1)}, "R7", {0x18}},
    {"Op18AddsShiftedToken", kNames, {B0(0, 0x01), act(A_ADD_SHIFT_TOKEN, 0, 0x83), L(0, 1)}, "R7", {0x39}},
    // FF + 02 stays in the low byte
    {"Op19AddsToWLowWithoutCarry", kind(K_ALWAYS),
     {act(A_W_SET, 0, 0xFF), act(A_W_ADD, 0, 0x02), act(A_STORE_W, 0, 3), L(0, 2)}, "", {0x01, 0x00}},
    // 01FF + (81 << 1 = 0102) bytewise: 02 01
    {"Op21AddsShiftedB0ToW", kind(K_ALWAYS), withW(kW01FF, {B0(1, 0x81), act(A_W_ADD_SHIFT_B0, 1, 0x81), act(A_STORE_W, 0, 3), L(0, 2)}),
     "", {0x01, 0x02}},
    {"Op22AddsShiftedLowToW", kByte, {act(A_W_ADD_SHIFT_LOW, 0, 0x84), act(A_STORE_W, 0, 3), L(0, 2)}, "16'93", {0x30, 0x09}},
    {"Op23AddsShiftedTokenToW", kNames, {act(A_W_ADD_SHIFT_TOKEN, 0, 0x88), act(A_STORE_W, 0, 3), L(0, 2)}, "R7", {0x00, 0x07}},
    {"Op24AddsShiftedLow", kByte, {B0(0, 0x01), act(A_ADD_SHIFT_LOW, 0, 0x01), L(0, 1)}, "16'93", {0x4A}},
    {"Op25AddsToB1", kind(K_ALWAYS), {act(A_ADD_B1, 0, 0x05), act(A_ADD_B1, 0, 0x05), L(0, 2)}, "", {0x00, 0x0A}},
    // 1000 with W = 16: 1016 = 03F8, low F8
    {"Op26Adds", kWord,
     {act(A_W_SET, 0, 0x10), act(A_COMBINE, 0, 0), valueBytes(0, 2), L(0, 2), act(A_B0_SHIFT_LOW, 1, 0), L(1, 1)}, "1000",
     {0x03, 0xF8, 0xF8}},
    {"Op26Subtracts", kWord,
     {act(A_W_SET, 0, 0x10), act(A_COMBINE, 0, 1), valueBytes(0, 2), L(0, 2), act(A_B0_SHIFT_LOW, 1, 0), L(1, 1)}, "1000",
     {0x03, 0xD8, 0xD8}},
    // W = FFFE is -2: 1000 * -2 = FFFFF830
    {"Op26MultipliesSigned", kWord,
     {act(A_W_SET, 0, 0xFF), act(A_W_SHIFT, 0, 0x88), act(A_W_ADD, 0, 0xFE), act(A_COMBINE, 0, 2), valueBytes(0, 4), L(0, 4)},
     "1000", {0xFF, 0xFF, 0xF8, 0x30}},
    // 03E8 AND 0FF0 = 03E0
    {"Op26Ands", kWord,
     {act(A_W_SET, 0, 0x0F), act(A_W_SHIFT, 0, 0x88), act(A_W_ADD, 0, 0xF0), act(A_COMBINE, 0, 3), valueBytes(0, 2), L(0, 2)},
     "1000", {0x03, 0xE0}},
    {"Op27Or", kind(K_ALWAYS), {B0(0, 0x0F), act(A_OR, 0, 0x30), L(0, 1)}, "", {0x3F}},
    {"Op28And", kind(K_ALWAYS), {B0(0, 0x3C), act(A_AND, 0, 0x0F), L(0, 1)}, "", {0x0C}},
    // 1234 reversed is 2C48; its low byte 34 reversed is 2C
    {"Op30ReversesW", kind(K_ALWAYS), withW(kW1234, {act(A_REVERSE, 0, 0), act(A_STORE_W, 0, 3), L(0, 2)}), "", {0x48, 0x2C}},
    {"Op30ReversesWLow", kind(K_ALWAYS), withW(kW1234, {act(A_REVERSE, 0, 1), act(A_STORE_W, 0, 3), L(0, 2)}), "", {0x2C, 0x12}},
    // value slots A 1234, B 5, C 8001, D 7F. AA: mode 1, slot 1, shift 2
    {"Op29AddsValueSlotToB0", kind(K_ALWAYS), {B0(0, 0x01), act(A_NAVIGATE, 0, 0xAA), L(0, 1)}, "", {0x15}},
    // C4: mode 2, slot 0, shift 4: 01FF + 2340 bytewise = 243F
    {"Op29AddsValueSlotToW", kind(K_ALWAYS), withW(kW01FF, {act(A_NAVIGATE, 0, 0xC4), act(A_STORE_W, 0, 3), L(0, 2)}), "",
     {0x3F, 0x24}},
    // F1: mode 3, slot 2, shift 1: value 10002, low 02
    {"Op29LoadsValueSlot", kind(K_ALWAYS), {act(A_NAVIGATE, 0, 0xF1), valueBytes(0, 4), L(0, 4), act(A_B0_SHIFT_LOW, 1, 0), L(1, 1)},
     "", {0x00, 0x01, 0x00, 0x02, 0x02}},
    {"Op29LoadsFourthSlot", kind(K_ALWAYS), {act(A_NAVIGATE, 0, 0xF8), valueBytes(0, 1), L(0, 1)}, "", {0x7F}},
    // an action with d = 0 ends the block; so does any other op-0 action
    {"ZeroActionEndsTheBlock", kind(K_ALWAYS), {B0(0, 0x11), {0x00, 0x00}, B0(0, 0x22), L(0, 1)}, "", {0x11}},
    {"OpZeroWithFieldBitsEndsTheBlock", kind(K_ALWAYS), {B0(0, 0x11), {0x03, 0x00}, B0(0, 0x22), L(0, 1)}, "", {0x11}},
};

INSTANTIATE_TEST_SUITE_P(Ops, Actions, ::testing::ValuesIn(kActionCases), actionName);

TEST(MachineActions, Op8FollowsTheCurrentByteOrder) {
  ProBuilder b = machine();  // most significant first by default
  straight(b, "OP", kLong, {act(A_VALUE, 0, 4), L(0, 4)});
  Encoded e = assembleFor(b.fileText(), " .PROC T\n .LAYOUT LSBFIRST\n OP 16'11223344\n");
  EXPECT_EQ(e.code, (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11})) << e.run.console;
}

TEST(MachineActions, Op26LoadsTheLocationCounter) {
  ProBuilder b = machine();
  straight(b, "OP", kind(K_ALWAYS), {act(A_COMBINE, 0, 4), valueBytes(0, 2), L(0, 2)});
  // the last value evaluated before OP is DD, not the location 1234
  Encoded e = assembleFor(b.fileText(), " .PROC T\n .LOC 16'1230\n .8 16'AA,16'BB,16'CC,16'DD\n OP\n");
  EXPECT_EQ(e.code, (std::vector<uint8_t>{0xAA, 0xBB, 0xCC, 0xDD, 0x12, 0x34})) << e.run.console;
}

TEST(MachineActions, Op29SlotsWithoutEntryAreZero) {
  ProBuilder b = machine();
  b.valueTable({{"ONLY", 9, -1, INT32_MIN, INT32_MAX}});
  straight(b, "OP", kWord, {act(A_NAVIGATE, 0, 0xF8), valueBytes(0, 2), L(0, 2)});
  Encoded e = assembleFor(b.fileText(), " .PROC T\n OP 16'5555\n");
  EXPECT_EQ(e.code, (std::vector<uint8_t>{0x00, 0x00})) << e.run.console;
}

// --- operand navigation ------------------------------------------------

void describeNavigation(ProBuilder& b) {
  {
    Program p(kActionSize);
    p.step(kind(K_ALWAYS), acts({act(A_NAVIGATE, 0, '=')}), S_GOTO, ORERROR, 1);
    p.step(kind(K_TAKE, '='), {}, S_GOTO, ORERROR, 2);
    p.step(kByte, acts({valueBytes(0, 1), L(0, 1)}), S_DONE, ORERROR);
    b.mnemonic("NAV", 0, p.placeIn(b));
  }
  // the same, but a comma also stops the search
  {
    Program p(kActionSize);
    p.step(kind(K_ALWAYS), acts({act(A_NAVIGATE, 1, '=')}), S_GOTO, ORERROR, 1);
    p.step(kind(K_TAKE, '='), acts({B0(0, 1), L(0, 1)}), S_GOTO, ORNEXT, 3);
    p.step(kind(K_TAKE, ','), acts({B0(0, 2), L(0, 1)}), S_GOTO, ORERROR, 3);
    p.step(kByte, acts({valueBytes(1, 1), L(1, 1)}), S_DONE, ORERROR);
    b.mnemonic("NAVC", 0, p.placeIn(b));
  }
  // look at what follows '+', then go back and read the whole operand
  {
    Program p(kActionSize);
    p.step(kind(K_ALWAYS), acts({act(A_NAVIGATE, 0, '+')}), S_GOTO, ORERROR, 1);
    p.step(kByte, acts({valueBytes(1, 1), L(1, 1), act(A_NAVIGATE, 0, 0x80)}), S_GOTO, ORERROR, 2);
    p.step(kByte, acts({valueBytes(0, 1), L(0, 1)}), S_DONE, ORERROR);
    b.mnemonic("BACK", 0, p.placeIn(b));
  }
}

const MachineCase kNavigationCases[] = {
    {"Op29SkipsToTheCharacterOverStrings", describeNavigation, " NAV abc=5\n NAV \"a=b\"=7\n NAV a,b=6",
     {0x05, 0x07, 0x06}},
    {"Op29StopsAtTheStatementEnd", describeNavigation, " NAV abc", {}, {41}},
    {"Op29StopsAtACommaWhenAsked", describeNavigation, " NAVC ab=5\n NAVC ab,5", {0x01, 0x05, 0x02, 0x05}},
    // "+2" is 2; back at the start "5+2" is 7
    {"Op29ReturnsToTheSavedPosition", describeNavigation, " BACK 5+2", {0x07, 0x02}},
};

INSTANTIATE_TEST_SUITE_P(Navigation, Machine, ::testing::ValuesIn(kNavigationCases), caseName);

// --- register lists ----------------------------------------------------

void describeRegisters(ProBuilder& b) {
  const uint16_t list = names(b);
  {
    Program p(kActionSize);
    p.step(kind(K_REGLIST, static_cast<uint8_t>(list)), acts({act(A_STORE_W, 0, 3), L(0, 2)}), S_DONE, ORNEXT);
    p.step(kByte, acts({valueBytes(1, 1), L(1, 1)}), S_DONE, ORERROR);
    b.mnemonic("REG", 0, p.placeIn(b));
  }
  for (auto [name, k] : {std::pair<const char*, int>{"R11", 11}, {"R43", 43}}) {
    Program p(kActionSize);
    p.step(kind(k, static_cast<uint8_t>(list)), acts({act(A_STORE_W, 0, 3), L(0, 2)}), S_DONE, ORNEXT);
    p.step(kind(K_ALWAYS), acts({B0(1, 0xEE), L(1, 1), skipRest()}), S_DONE, ORERROR);
    b.mnemonic(name, 0, p.placeIn(b));
  }
}

const MachineCase kRegisterCases[] = {
    // R1|R3..R5: bits 1, 3, 4, 5 = 003A; R8..R11|R0 = 0F01; 7 is no
    // register, so the value is read instead
    {"RegisterListMasks", describeRegisters,
     " REG R1|R3..R5\n REG R0\n REG R15\n REG R8..R11|R0\n REG 7\n REG r2 ; c",
     {0x3A, 0x00, 0x01, 0x00, 0x00, 0x80, 0x01, 0x0F, 0x07, 0x04, 0x00}},
    {"RegisterListErrors", describeRegisters,
     " REG R3..R1\n REG R1|\n REG R1|,R2\n REG R1|R1|R2\n REG R2..X\n REG R2..R2", {}, {47, 47, 47, 47, 47, 47}},
    // the variant takes R1 and then -R3 at once; the plain list stops
    // after R1 and is not followed by a blank, comma or end
    {"RegisterListVariantTakesRegistersInARow", describeRegisters,
     " R43 R1-R3\n R11 R1-R3\n R43 R1|R4\n R43 R1..R3\n R11 R1..R3",
     {0x0A, 0x00, 0xEE, 0x12, 0x00, 0xEE, 0x0E, 0x00}},
};

INSTANTIATE_TEST_SUITE_P(RegisterLists, Machine, ::testing::ValuesIn(kRegisterCases), caseName);

TEST(MachineRegisterList, ErrorStopsTheProgram) {
  ProBuilder b = machine();
  describeRegisters(b);
  // without the stop, the fallback step would add its EE
  Encoded e = assembleFor(b.fileText(), " .PROC T\n R11 R3..R1\n R11 R1|\n");
  EXPECT_EQ(e.errorCodes(), (std::vector<int>{47, 47})) << e.run.console;
  EXPECT_TRUE(listedBytes(e.listing, " R11 R3..R1").empty());
  EXPECT_TRUE(listedBytes(e.listing, " R11 R1|").empty());
}

TEST(MachineRegisterList, EmptyRegisterNameEndsTheRowVariant) {
  // A name of no characters matches where it stands without moving on; the
  // row variant must take it once instead of looping there for ever.
  ProBuilder b = machine();
  const uint16_t emptyName = b.data({0x01, 0x05, 0x00});
  Program p(kActionSize);
  p.step(kind(K_PASS1 + K_REGLIST, static_cast<uint8_t>(emptyName)), acts({act(A_STORE_W, 0, 3), L(0, 2)}), S_DONE, ORERROR);
  b.mnemonic("EMPTY", 0, p.placeIn(b));
  Encoded e = assembleFor(b.fileText(), " .PROC T\n EMPTY\n");
  EXPECT_TRUE(e.errorCodes().empty()) << e.run.console;
  EXPECT_EQ(e.code, (std::vector<uint8_t>{0x20, 0x00}));
}

// --- relative operands -------------------------------------------------

void describeBranches(ProBuilder& b) {
  b.relOffset(2);
  Program p(kActionSize);
  p.step(kind(K_REL, 8), acts({valueBytes(1, 1), L(1, 1)}), S_GOTO, ORERROR, 1);
  p.step(kind(K_ALWAYS), acts({B0(0, 0x20), L(0, 1)}), S_DONE, ORERROR);
  b.mnemonic("BR", 0, p.placeIn(b));
  // relOffset = the operand
  straight(b, "SETREL", kByte, {act(A_W_ADD_SHIFT_LOW, 0, 0), act(A_RELOFFSET, 0, 0)});
}

const MachineCase kRelativeCases[] = {
    // at 10: L+3 = 15 - (10 + 2) = 3; at 12: L - (12 + 2) = -2
    {"RelativeToLocationPlusOffset", describeBranches, " .LOC 16'10\n BR L+3\nL: BR L", {0x20, 0x03, 0x20, 0xFE}},
    {"PlainNumberIsNotRelative", describeBranches, " BR 5", {}, {32}},
    // 302 - (0 + 2) = 300 does not fit 8 signed bits
    {"RelativeOutOfReach", describeBranches, " BR L\n .BLK.8 300\nL:", {}, {21}},
    // L = 12: 12 - (10 + 5) = -3
    {"Op31ChangesTheRelativeOffset", describeBranches, " .LOC 16'10\n SETREL 5\n BR L\nL: .8 0", {0x20, 0xFD, 0x00}},
    // a change made late in pass 1 is not in force before its line in
    // pass 2: L = 12: 12 - (10 + 2) = 0, then SETREL 5 emits nothing
    {"Op31ChangeHoldsFromItsLineInEachPass", describeBranches, " .LOC 16'10\n BR L\nL: SETREL 5", {0x20, 0x00}},
};

INSTANTIATE_TEST_SUITE_P(Relative, Machine, ::testing::ValuesIn(kRelativeCases), caseName);

// --- what only pass 2 meets --------------------------------------------
// Each statement under test follows a block that pass 1 skips and pass 2
// assembles, since every name met in pass 1 is defined in pass 2. The
// block changes something the statement reads.

void describePassTwo(ProBuilder& b) {
  describeBranches(b);
  predicate(b, "LOW5", kind(K_LOWIS, 5));  // tests the low byte it starts with
  straight(b, "K42", kind(K_ALWAYS), {B0(0, 0x42), L(0, 1)});  // reads nothing
}

const MachineCase kPassTwoCases[] = {
    // HERE keeps its pass-1 value 0 and the branch moves to 1: 0 - (1 + 2) = -3
    {"LocationMoved", describePassTwo, " .IF .DEFINED. LATER\n .8 0\n .ENDIF\nHERE: BR HERE\nLATER:",
     {0x00, 0x20, 0xFD}},
    // the low byte of the last expression: 5 in pass 2, 0 in pass 1
    {"LastExpressionValueChanged", describePassTwo, " .IF .DEFINED. LATER\n .8 5\n .ENDIF\n LOW5\nLATER:",
     {0x05, 0x01}},
    // 0 - (0 + 5) = -5
    {"RelativeOffsetChanged", describePassTwo, " .IF .DEFINED. LATER\n SETREL 5\n .ENDIF\nHERE: BR HERE\nLATER:",
     {0x20, 0xFB}},
    // pass 2 starts again from offset 2 and runs SETREL 2 again; SETREL 5
    // then finds what it found in pass 1 and must leave 5 for the branch
    // to a label pass 1 did not know: 2 - (0 + 5) = -3
    // the assignment leaves 5 in pass 2, 0 in pass 1; K42 reads nothing and
    // finds what it found in pass 1, LOW5 behind it must not
    {"LastValueReadBehindALineTakenOver", describePassTwo,
     "V == 0\n .IF .DEFINED. LATER\nV == 5\n .ENDIF\n K42\n LOW5\nLATER:", {0x42, 0x01}},
    {"RelativeOffsetLeftByAStatementTakenOver", describePassTwo, " SETREL 2\n SETREL 5\n BR LATER\nLATER:",
     {0x20, 0xFD}},
};

INSTANTIATE_TEST_SUITE_P(PassTwoOnly, Machine, ::testing::ValuesIn(kPassTwoCases), caseName);

// --- a statement met again -----------------------------------------------
// The same text twice, where something besides the text differs.

void describeRepeated(ProBuilder& b) {
  describePassTwo(b);
  // the low byte of the location counter, read by op 26
  straight(b, "WHERE", kind(K_ALWAYS), {act(A_COMBINE, 0, 4), valueBytes(0, 1), L(0, 1)});
  // two bytes of the operand in the byte order in force
  straight(b, "W16", kWord, {act(A_VALUE, 0, 2), L(0, 2)});
}

const MachineCase kRepeatedCases[] = {
    {"LocationDiffers", describeRepeated, " WHERE\n WHERE", {0x00, 0x01}},
    {"LastExpressionValueDiffers", describeRepeated, " .8 5\n LOW5\n .8 6\n LOW5", {0x05, 0x01, 0x06, 0x00}},
    {"ByteOrderDiffers", describeRepeated, " W16 16'1234\n .LAYOUT LSBFIRST\n W16 16'1234", {0x12, 0x34, 0x34, 0x12}},
    // the second SETREL 5 starts from offset 2 like the first and must leave
    // 5 as it did: 2 - (0 + 5) = -3
    {"RelativeOffsetSetAgain", describeRepeated, " SETREL 5\n SETREL 2\n SETREL 5\n BR L\nL:", {0x20, 0xFD}},
};

INSTANTIATE_TEST_SUITE_P(MetAgain, Machine, ::testing::ValuesIn(kRepeatedCases), caseName);

// --- broken descriptions -----------------------------------------------

struct BrokenCase {
  const char* name;
  std::function<void(ProBuilder&)> describe;
  const char* source;
  int fatal;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class Broken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(Broken, IsFatal) {
  const BrokenCase& c = GetParam();
  ProBuilder b = machine();
  c.describe(b);
  Encoded e = assembleFor(b.fileText(), std::string(" .PROC T\n") + c.source + "\n");
  EXPECT_TRUE(e.fatal(c.fatal)) << e.run.console;
}

std::string brokenName(const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; }

std::function<void(ProBuilder&)> oneStep(TestWord test, std::vector<uint8_t> actions = {}, FailureAction failure = ORERROR) {
  return [=](ProBuilder& b) {
    Program p(kActionSize);
    p.step(test, actions, S_DONE, failure);
    b.mnemonic("BAD", 0, p.placeIn(b));
  };
}

const BrokenCase kBrokenCases[] = {
    {"Kind21IsUnknown", oneStep(kind(21)), " BAD", 101},
    {"Kind31IsUnknown", oneStep(kind(31)), " BAD", 101},
    {"Kind32IsUnknown", oneStep(kind(32)), " BAD", 101},
    {"Kind53IsUnknown", oneStep(kind(53)), " BAD", 101},
    {"Kind63IsUnknown", oneStep(kind(63)), " BAD", 101},
    {"FailureActionOne", oneStep(kind(K_TAKE, '#'), {}, ORFATAL), " BAD x", 101},
    {"CallOutsideTheDescription", oneStep(callTo(0x3FFF)), " BAD", 101},
    {"TokenListOutsideTheDescription", oneStep(tokenList(0x3FFF)), " BAD", 101},
    {"WordOutsideTheDescription", oneStep(kind(K_VALUE16, 0xFF), {}, ORNEXT), " BAD", 101},
    {"NavigationMode2", oneStep(kind(K_ALWAYS), act(A_NAVIGATE, 2, '=')), " BAD", 101},
    {"ValueSlotMode0", oneStep(kind(K_ALWAYS), act(A_NAVIGATE, 0, 0x88)), " BAD", 101},
    {"JumpOffTheEnd",
     [](ProBuilder& b) {
       Program p(kActionSize);
       p.rawStep(kind(K_ALWAYS), {}, 0x2F, 0xFF);
       b.mnemonic("BAD", 0, p.placeIn(b));
     },
     " BAD", 101},
    {"ActionOnFieldOutsideTheArea",
     [](ProBuilder& b) {
       b.fieldOffsets({1, 6, 11, 40, 21, 26, 29, 32});
       oneStep(kind(K_ALWAYS), acts({B0(3, 1), L(3, 1)}))(b);
     },
     " BAD", 101},
    {"FieldOutsideTheArea",
     [](ProBuilder& b) {
       b.fieldOffsets({1, 6, 11, 16, 21, 26, 29, 200});
       oneStep(kind(K_ALWAYS), acts({B0(0, 1), L(0, 1)}))(b);
     },
     " BAD", 101},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, Broken, ::testing::ValuesIn(kBrokenCases), brokenName);

// A program that is the very end of the description: whatever it refers to
// beyond that end must end the run, not be read.
std::string endingWith(const std::function<std::vector<uint8_t>(uint16_t at)>& tail) {
  ProBuilder probe = machine();
  probe.mnemonic("CUT", 0, 0);
  const auto at = static_cast<uint16_t>(probe.bytes().size());
  ProBuilder b = machine();
  b.mnemonic("CUT", 0, at);
  std::vector<uint8_t> bytes = b.bytes();
  const std::vector<uint8_t> t = tail(at);
  bytes.insert(bytes.end(), t.begin(), t.end());
  bytes[0] = static_cast<uint8_t>(bytes.size() >> 8);
  bytes[1] = static_cast<uint8_t>(bytes.size());
  return proText(bytes);
}

TEST(MachineTruncated, ReadsNothingBeyondTheDescription) {
  struct Tail {
    const char* what;
    std::function<std::vector<uint8_t>(uint16_t)> bytes;
    const char* source;
  };
  const Tail tails[] = {
      {"half a test word", [](uint16_t) { return std::vector<uint8_t>{0xC0}; }, " CUT"},
      {"action block cut short", [](uint16_t) { return std::vector<uint8_t>{0xC0, 0x00, 0x28, 0x12}; }, " CUT"},
      {"no control word",
       [](uint16_t) { return std::vector<uint8_t>{0xC0, 0x00, 0x28, 0x12, 0x00, 0x00, 0x00, 0x00}; }, " CUT"},
      {"token list without end",
       [](uint16_t at) {
         const TestWord t = tokenList(static_cast<uint16_t>(at + 2));
         return std::vector<uint8_t>{t.t, t.p, 'A', 'B'};
       },
       " CUT AB"},
      {"literal without NUL",
       [](uint16_t at) {
         const TestWord t = literal(static_cast<uint16_t>(at + 2));
         return std::vector<uint8_t>{t.t, t.p, 'A', 'B'};
       },
       " CUT AB"},
      {"string without NUL",
       [](uint16_t at) {
         const TestWord t = kind(K_AHEADSTR, static_cast<uint8_t>(at + 2));
         return std::vector<uint8_t>{t.t, t.p, 'Q'};
       },
       " CUT x"},
  };
  for (const Tail& t : tails) {
    Encoded e = assembleFor(endingWith(t.bytes), std::string(" .PROC T\n") + t.source + "\n");
    EXPECT_TRUE(e.fatal(101)) << t.what << "\n" << e.run.console;
  }
}

}  // namespace
}  // namespace tarn::test
