// Processor descriptions: reading the .PRO text, .PROC, mnemonic lookup,
// the description flags, and the options set by .PROCSET and .PROCVAL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "outcome.h"
#include "pro_builder.h"

namespace tarn::test {
namespace {

// Fields 0-3 have room for four data bytes each.
ProBuilder roomy() {
  ProBuilder b;
  b.revision(9).fieldOffsets({1, 6, 11, 16, 21, 26, 29, 32});
  return b;
}

// One step: always matches, runs two actions, completes.
uint16_t emitting(ProBuilder& b, std::vector<uint8_t> first, std::vector<uint8_t> second) {
  Program p;
  p.step(kind(K_ALWAYS), acts({first, second}), S_DONE, ORERROR);
  return p.placeIn(b);
}

// NOP emits EA.
ProBuilder withNop() {
  ProBuilder b = roomy();
  b.mnemonic("NOP", 0, emitting(b, act(A_BYTE, 0, 0xEA), act(A_LENGTH, 0, 1)));
  return b;
}

// The bytes with byte 31 chosen so that the sum of all (byte + 1) is 0
// modulo 256.
std::vector<uint8_t> balanced(std::vector<uint8_t> v) {
  v[31] = 0;
  unsigned sum = 0;
  for (uint8_t x : v) sum += x + 1u;
  v[31] = static_cast<uint8_t>((256 - sum % 256) % 256);
  return v;
}

// --- reading the file ----------------------------------------------------

struct LoadCase {
  const char* name;
  std::function<std::string()> text;
  int fatal;  // 0: the description loads
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class Loading : public ::testing::TestWithParam<LoadCase> {};

TEST_P(Loading, FollowsTheFileRules) {
  const LoadCase& c = GetParam();
  Encoded e = assembleFor(c.text(), " .PROC T\n NOP\n");
  if (c.fatal) {
    EXPECT_TRUE(e.fatal(c.fatal)) << e.run.console;
  } else {
    EXPECT_EQ(e.run.status, 0) << e.run.console;
    EXPECT_EQ(e.code, std::vector<uint8_t>{0xEA}) << e.run.console;
  }
}

std::string loadName(const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; }

std::string hexLines(const std::vector<uint8_t>& bytes, std::size_t firstLine, std::size_t perLine, const char* end) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
    text += hex;
    if (i + 1 == firstLine || (i + 1 > firstLine && (i + 1 - firstLine) % perLine == 0) || i + 1 == bytes.size())
      text += end;
  }
  return text;
}

const LoadCase kLoadCases[] = {
    {"ChecksumByteBalancesTheSum", [] { return proText(withNop().bytes()); }, 0},
    {"SumNotZeroIs101",
     [] {
       std::vector<uint8_t> v = balanced(withNop().bytes());
       v[40] += 1;
       return proText(v, false);
     },
     101},
    {"LinesOfAnyEvenLengthAndLfEnds", [] { return hexLines(balanced(withNop().bytes()), 2, 1, "\n"); }, 0},
    // a line of one character (here the end-of-file mark) is skipped
    {"OneCharacterLinesAreSkipped",
     [] { return hexLines(balanced(withNop().bytes()), 20, 20, "\r\n") + "Z\r\n\x1A"; }, 0},
    {"LowerCaseDigitsAre101",
     [] {
       ProBuilder b = withNop();
       b.revision(0xAB);
       std::string text = b.fileText();
       std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return std::tolower(ch); });
       return text;
     },
     101},
    {"OddLineIs101",
     [] {
       std::string text = withNop().fileText();
       return text.insert(text.find('\r'), "0");
     },
     101},
    {"BadDigitIs101",
     [] {
       std::string text = withNop().fileText();
       text[10] = 'G';
       return text;
     },
     101},
    // FF adds 256 to the sum, so only the length is wrong
    {"MoreBytesThanDeclaredIs101", [] { return withNop().fileText() + "FF\r\n"; }, 101},
    {"FirstLineShorterThanFourIs101", [] { return hexLines(balanced(withNop().bytes()), 1, 39, "\r\n"); }, 101},
    {"VersionTwoIs108", [] { return withNop().version(2).fileText(); }, 108},
    {"UnitBitsNotAMultipleOf8Is101", [] { return withNop().unitBits(12).fileText(); }, 101},
};

INSTANTIATE_TEST_SUITE_P(ProFiles, Loading, ::testing::ValuesIn(kLoadCases), loadName);

TEST(ProcDirective, PrintsTheFoundFileAndRevisionOnce) {
  Encoded e = assembleFor(withNop().fileText(), " .PROC T\n NOP\n");
  EXPECT_EQ(e.run.status, 0);
  const std::string load = "Load T.PRO rev 9\n";
  const std::size_t at = e.run.console.find(load);
  EXPECT_NE(at, std::string::npos) << e.run.console;
  EXPECT_EQ(e.run.console.find("Load", at + 1), std::string::npos) << e.run.console;
}

TEST(ProcDirective, SecondProcIsFatal101) {
  EXPECT_TRUE(assembleFor(withNop().fileText(), " .PROC T\n .PROC T\n").fatal(101));
}

TEST(ProcDirective, MissingFileIsFatal103) {
  Encoded e = assembleFor(withNop().fileText(), " .PROC NOPE\n");
  EXPECT_TRUE(e.fatal(103)) << e.run.console;
  EXPECT_NE(e.run.console.find("last filename: NOPE.PRO"), std::string::npos) << e.run.console;
  // the extension is always appended
  EXPECT_TRUE(assembleFor(withNop().fileText(), " .PROC T.PRO\n").fatal(103));
}

TEST(ProcDirective, AfterCodeIsFatal117) {
  EXPECT_TRUE(assembleFor(withNop().fileText(), " .8 1\n .PROC T\n").fatal(117));
}

// --- mnemonics and description flags --------------------------------------

// Every mnemonic emits its opcode byte A.
ProBuilder mnemonics(bool withTenLetters) {
  ProBuilder b = roomy();
  const uint16_t opcode = emitting(b, act(A_OPCODE, 0, 0), act(A_LENGTH, 0, 1));
  b.mnemonic("LDA", 1, opcode).mnemonic("LDAB", 2, opcode).mnemonic("ABCDEFGH", 3, opcode).mnemonic("LDA", 9, opcode);
  if (withTenLetters) b.mnemonic("LONGERNAME", 4, opcode);
  return b;
}

TEST(MnemonicLookup, FindsTheFirstEntryOfTheNameLength) {
  // with at most 8 letters, ABCDEFGHIJ is ABCDEFGH
  Encoded e = assembleFor(mnemonics(false).fileText(), " .PROC T\n LDA\n LDAB\n ldab\n ABCDEFGH\n ABCDEFGHIJ\n");
  EXPECT_TRUE(e.run.errors.empty()) << e.run.console;
  EXPECT_EQ(e.code, (std::vector<uint8_t>{0x01, 0x02, 0x02, 0x03, 0x03}));
}

TEST(MnemonicLookup, LengthAndNameErrors) {
  // LDAXXXXXXX is cut to LDAXXXXX, which is no mnemonic either
  Encoded e = assembleFor(mnemonics(false).fileText(), " .PROC T\n LD\n LDX\n ABCDEFGX\n LDAXXXXXXX\n");
  EXPECT_EQ(e.errorCodes(), (std::vector<int>{43, 44, 44, 44})) << e.run.console;
}

TEST(MnemonicLookup, LongerMnemonicsCountEveryLetter) {
  Encoded ok = assembleFor(mnemonics(true).fileText(), " .PROC T\n ABCDEFGH\n LONGERNAME\n");
  EXPECT_EQ(ok.code, (std::vector<uint8_t>{0x03, 0x04})) << ok.run.console;
  Encoded bad = assembleFor(mnemonics(true).fileText(), " .PROC T\n ABCDEFGHIJ\n LONGERNAMES\n");
  EXPECT_EQ(bad.errorCodes(), (std::vector<int>{44, 43})) << bad.run.console;
}

TEST(DescriptionFlags, TwoOpcodeBytes) {
  ProBuilder b = roomy();
  b.flags(0x02);
  // op 4: B0 = A + 1, B1 = B
  const uint16_t set = emitting(b, act(A_OPCODE, 0, 1), act(A_LENGTH, 0, 2));
  // op 15 on 01 01: B0 = 01 + 2 + A, B1 = 01 + B
  Program add;
  add.step(kind(K_ALWAYS), acts({act(A_BYTE, 0, 1), act(A_ADD_B1, 0, 1)}), S_GOTO, ORERROR, 1);
  add.step(kind(K_ALWAYS), acts({act(A_ADD_OPCODE, 0, 2), act(A_LENGTH, 0, 2)}), S_DONE, ORERROR);
  b.mnemonic("MV", 0x40, set, 0x80).mnemonic("MW", 0x50, add.placeIn(b), 0x90);
  Encoded e = assembleFor(b.fileText(), " .PROC T\n MV\n MW\n");
  EXPECT_EQ(e.code, (std::vector<uint8_t>{0x41, 0x80, 0x53, 0x91})) << e.run.console;
}

TEST(DescriptionFlags, InstructionsStartAtEvenAddresses) {
  ProBuilder b = withNop();
  b.flags(0x04);
  // NOP at 1 and 3 gets a 0 byte first; at 6 it does not
  Encoded e = assembleFor(b.fileText(), " .PROC T\n .8 1\n NOP\n NOP\n .8 2\n NOP\n");
  EXPECT_EQ(e.code, (std::vector<uint8_t>{0x01, 0x00, 0xEA, 0x00, 0xEA, 0x02, 0xEA})) << e.run.console;
}

TEST(DescriptionFlags, InstructionsFillTheirLastUnit) {
  ProBuilder b = roomy();
  b.unitBits(16);
  Program p;
  p.step(kind(K_ALWAYS), acts({act(A_BYTE, 0, 0xA1), act(A_ADD_B1, 0, 0xA2)}), S_GOTO, ORERROR, 1);
  p.step(kind(K_ALWAYS), acts({act(A_LENGTH, 0, 3)}), S_DONE, ORERROR);
  b.mnemonic("THREE", 0, p.placeIn(b));
  // three bytes and a 0 make two units, so X is 2 (least significant first)
  Encoded e = assembleFor(b.fileText(), " .PROC T\n THREE\nX: .16 X\n");
  EXPECT_EQ(e.code, (std::vector<uint8_t>{0xA1, 0xA2, 0x00, 0x00, 0x02, 0x00})) << e.run.console;
}

// --- .PROCSET and .PROCVAL -------------------------------------------------

// SEL emits the selection byte, testing it bit by bit with kind 20; V0-V3
// emit value slots 0-3, most significant byte first.
ProBuilder observed() {
  ProBuilder b = roomy();
  b.selectionTable(0x81, {{"FAST", 0xF0, 0x03}, {"SLOW", 0xFC, 0x00}});
  std::vector<uint8_t> bitTests;
  for (int i = 0; i < 8; ++i) bitTests.insert(bitTests.end(), {static_cast<uint8_t>(1 << i), static_cast<uint8_t>(1 << i), 0});
  const uint16_t bits = b.data(bitTests);
  b.valueTable({{"X", 100, 0xFF, 1, 200},
                {"Y", -5, -1, -10, 10},
                {"Z", 0, -1, INT32_MIN, INT32_MAX},
                {"Q", 7, -1, INT32_MIN, INT32_MAX},
                {"E", 3, -1, INT32_MIN, INT32_MAX}});
  Program sel;
  sel.step(kind(K_ALWAYS), acts({act(A_BYTE, 0, 0), act(A_LENGTH, 0, 1)}), S_GOTO, ORERROR, 1);
  for (int i = 0; i < 8; ++i)
    sel.step(kind(K_SELECTION, static_cast<uint8_t>(bits + 3 * i)), act(A_ADD, 0, static_cast<uint8_t>(1 << i)), S_GOTO, ORNEXT,
             i + 2);
  sel.step(kind(K_ALWAYS), {}, S_DONE, ORERROR);
  b.mnemonic("SEL", 0, sel.placeIn(b));
  for (int k = 0; k < 4; ++k) {
    // op 29, mode 3: value = slot k; then four bytes of it
    Program v;
    v.step(kind(K_ALWAYS), acts({act(A_NAVIGATE, 0, static_cast<uint8_t>(0xE0 | k << 3)), act(A_VALUE, 0, 0xC4)}), S_GOTO, ORERROR, 1);
    v.step(kind(K_ALWAYS), act(A_LENGTH, 0, 4), S_DONE, ORERROR);
    b.mnemonic("V" + std::to_string(k), 0, v.placeIn(b));
  }
  return b;
}

struct OptionCase {
  const char* name;
  std::string source;         // after ".PROC T"
  std::vector<uint8_t> code;  // the object bytes, when no error is expected
  std::vector<int> errors{};  // else the error codes
  std::string probe{};        // and a line whose listed bytes are
  std::vector<uint8_t> probeBytes{};
};

void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class Options : public ::testing::TestWithParam<OptionCase> {};

TEST_P(Options, ReachTheOperandPrograms) {
  const OptionCase& c = GetParam();
  Encoded e = assembleFor(observed().fileText(), " .PROC T\n" + c.source + "\n");
  if (expectOutcome(e, c.code, c.errors) && !c.probe.empty()) {
    EXPECT_EQ(listedBytes(e.listing, c.probe), c.probeBytes);
  }
}

std::string optionName(const ::testing::TestParamInfo<OptionCase>& info) { return info.param.name; }

const OptionCase kOptionCases[] = {
    {"DefaultSelection", " SEL", {0x81}},
    // (81 AND F0) XOR 03 = 83; then AND FC = 80
    {"ProcSetAppliesMaskAndXor", " .PROCSET FAST\n SEL", {0x83}},
    {"ProcSetAppliesNamesInOrder", " .PROCSET fast,SLOW\n SEL", {0x80}},
    {"ProcSetNeedsTheWholeName", " .PROCSET FASTER\n .PROCSET FAS", {}, {41, 41}},
    {"ProcSetStopsAtAnUnknownName", " .PROCSET NOPE,SLOW\n SEL", {}, {41}, " SEL", {0x81}},
    // the selection of the end of pass 1 is in force when pass 2 starts
    {"SelectionIsKeptBetweenPasses", " SEL\n .PROCSET FAST", {0x83}},
    {"ValueDefaults", " V0\n V1\n V2\n V3",
     {0x00, 0x00, 0x00, 0x64, 0xFF, 0xFF, 0xFF, 0xFB, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07}},
    {"ProcValSetsAValue", " .PROCVAL X 150\n V0", {0x00, 0x00, 0x00, 0x96}},
    // 1234 AND FF = 34 lies in 1..200; the whole value is kept
    {"ProcValStoresTheUnmaskedValue", " .PROCVAL X 16'1234\n V0", {0x00, 0x00, 0x12, 0x34}},
    // 100 AND FF = 0 is below 1
    {"ProcValChecksTheMaskedValue", " .PROCVAL X 16'100\n V0", {}, {21}, " V0", {0x00, 0x00, 0x00, 0x64}},
    {"ProcValComparesSigned", " .PROCVAL Y -10\n V1", {0xFF, 0xFF, 0xFF, 0xF6}},
    {"ProcValRangeIsSigned", " .PROCVAL Y 11\n .PROCVAL Y -11", {}, {21, 21}},
    {"ProcValDefaultRestores", " .PROCVAL X 150\n .PROCVAL X default\n V0", {0x00, 0x00, 0x00, 0x64}},
    {"ProcValTakesPairs", " .PROCVAL Y 3, X 5\n V0\n V1", {0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x03}},
    {"ProcValUnknownName", " .PROCVAL NOPE 1", {}, {41}},
    {"ProcValFifthEntryHasNoSlot", " .PROCVAL E 1", {}, {55}},
    {"ProcValNeedsABlank", " .PROCVAL X,5\n .PROCVAL X", {}, {45, 45}},
    {"ProcValNeedsAValueKnownInPass1", " .PROCVAL X LATER\nLATER = 5", {}, {31}},
    // values go back to their defaults at each pass start
    {"ValuesAreResetAtEachPass", " V0\n .PROCVAL X 150", {0x00, 0x00, 0x00, 0x64}},
};

INSTANTIATE_TEST_SUITE_P(ProcSetAndProcVal, Options, ::testing::ValuesIn(kOptionCases), optionName);

TEST(ProcessorOptions, WithoutDescriptionNamesAreUnknown) {
  Encoded e = assembleFor("", " .PROCSET FAST\n .PROCVAL X 1\n");
  EXPECT_EQ(e.run.status, 0) << e.run.console;
  EXPECT_EQ(e.errorCodes(), (std::vector<int>{41, 41})) << e.run.console;
}

}  // namespace
}  // namespace tarn::test
