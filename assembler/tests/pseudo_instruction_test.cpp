// Pseudo-instructions: location counter, data, strings, conditions, layout.
#include <gtest/gtest.h>

#include <algorithm>

#include "expect.h"
#include "muf_image.h"
#include "pro_builder.h"
#include "sandbox.h"

namespace tarn::test {
namespace {

using Image = std::map<uint32_t, uint8_t>;

// One source text and the image it must assemble to, keyed by address. The whole map is compared,
// so an address left out is a claim too: {8: 1} also says that nothing was emitted anywhere else.
struct ImageCase {
  const char* source;
  Image image;
};

void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.source; }

class PseudoImages : public ::testing::TestWithParam<ImageCase> {};

TEST_P(PseudoImages, AssembleToTheseBytes) {
  Assembled a = assemble(GetParam().source);
  EXPECT_TRUE(a.run.errors.empty()) << a.run.console;
  EXPECT_EQ(a.bytes, GetParam().image);
}

// Alignment moves the counter only when it has to: 5 goes to 8, while 8 stays. .BLK counts whole
// groups, so .BLK.8.16 2 skips 2 * (1 + 2) = 6 bytes. Each counter chosen by .APC keeps its own
// position: counter 0 resumes at 1 after counter 1 has written at 16'100, and counter 1 then goes
// on at 16'101. APC as a value is the address of the item itself, hence 0 and 1 from one
// statement.
INSTANTIATE_TEST_SUITE_P(LocationCounter, PseudoImages, ::testing::Values(
    ImageCase{" .LOC 5\n .ALIGN 4\n .8 1\n", {{8, 1}}},
    ImageCase{" .LOC 8\n .ALIGN 4\n .8 1\n", {{8, 1}}},
    ImageCase{" .LOC 7\n .EVEN\n .8 1\n .ODD\n .8 2\n", {{8, 1}, {9, 2}}},
    ImageCase{" .LOC 8\n .ODD\n .8 1\n", {{9, 1}}},
    ImageCase{" .BLK.16 10\n .8 1\n", {{20, 1}}},
    ImageCase{" .BLK.8.16 2\n .8 1\n", {{6, 1}}},
    ImageCase{" .8 1\n .APC 1\n .LOC 16'100\n .8 2\n .APC 0\n .8 3\n .APC 1\n .8 4\n",
              {{0, 1}, {1, 3}, {0x100, 2}, {0x101, 4}}},
    ImageCase{" .8 APC, APC\n", {{0, 0}, {1, 1}}}));

INSTANTIATE_TEST_SUITE_P(Data, PseudoImages, ::testing::Values(
    ImageCase{" .DATA.8.16 1,2,3,4\n", {{0, 1}, {1, 0}, {2, 2}, {3, 3}, {4, 0}, {5, 4}}},
    ImageCase{" .16 16'1234\n .32 16'89ABCDEF\n", {{0, 0x12}, {1, 0x34}, {2, 0x89}, {3, 0xAB}, {4, 0xCD}, {5, 0xEF}}},
    ImageCase{" .LAYOUT LSBFIRST\n .16 16'1234\n .LAYOUT DEFFIRST\n .16 16'1234\n",
              {{0, 0x34}, {1, 0x12}, {2, 0x12}, {3, 0x34}}},
    ImageCase{" .FILL.16 3,16'ABCD\n", {{0, 0xAB}, {1, 0xCD}, {2, 0xAB}, {3, 0xCD}, {4, 0xAB}, {5, 0xCD}}},
    ImageCase{" .FILL.8 0,1\n .8 9\n", {{0, 9}}},
    ImageCase{" .8 -1, 255, -128\n", {{0, 0xFF}, {1, 0xFF}, {2, 0x80}}},
    ImageCase{" .RANGE.8 0,100\n .8 100\n", {{0, 100}}}));

// A doubled quote or a doubled < stands for one character, and an expression in angle brackets
// gives one byte. .ASCIZE adds its 0 and then one more if the length is odd: AB makes 3 bytes and
// gets a fourth, ABC makes 4 and gets none. .STRING begins with the count, where <13> is one
// character.
INSTANTIATE_TEST_SUITE_P(Strings, PseudoImages, ::testing::Values(
    ImageCase{" .ASCII \"Ab\"\"<<\"\n", {{0, 'A'}, {1, 'b'}, {2, '"'}, {3, '<'}}},
    ImageCase{" .ASCIZ \"AB\"\n", {{0, 'A'}, {1, 'B'}, {2, 0}}},
    ImageCase{" .ASCIZE \"AB\"\n", {{0, 'A'}, {1, 'B'}, {2, 0}, {3, 0}}},
    ImageCase{" .ASCIZE \"ABC\"\n", {{0, 'A'}, {1, 'B'}, {2, 'C'}, {3, 0}}},
    ImageCase{" .STRING \"AB<13>\"\n", {{0, 3}, {1, 'A'}, {2, 'B'}, {3, 13}}},
    ImageCase{" .ASCII \"<-1><1+2>\"\n", {{0, 0xFF}, {1, 3}}},
    ImageCase{"L: .ASCII \"x\"\n .8 L\n", {{0, 'x'}, {1, 0}}}));

// In the nested case the outer .IF is false, so the inner .IF 1 and its .ELSE must both stay off,
// yet their level has to be counted for the outer .ELSE to be matched and emit 3. Skipped text is
// not parsed, or the junk line would report an error.
INSTANTIATE_TEST_SUITE_P(Conditions, PseudoImages, ::testing::Values(
    ImageCase{" .IF 0\n .8 1\n .ELSE\n .8 2\n .ENDIF\n", {{0, 2}}},
    ImageCase{" .IF 1\n .8 1\n .ELSE\n .8 2\n .ENDIF\n", {{0, 1}}},
    ImageCase{" .IF 0\n .IF 1\n .8 1\n .ELSE\n .8 2\n .ENDIF\n .ELSE\n .8 3\n .ENDIF\n", {{0, 3}}},
    ImageCase{" .IF 0\n junk that is never looked at\n .ENDIF\n .8 4\n", {{0, 4}}},
    ImageCase{" .BASE 16\n .8 10\n", {{0, 16}}},
    ImageCase{" .8 1\n .END\n .8 2\n", {{0, 1}}}));

struct ErrorCase {
  const char* source;
  std::vector<int> errors;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.source; }

class PseudoErrors : public ::testing::TestWithParam<ErrorCase> {};

// These errors leave the exit status at 0, unlike a fatal error. The code lists are compared
// whole, so an extra follow-up error fails the case as well.
TEST_P(PseudoErrors, ReportTheseCodes) {
  Assembled a = assemble(GetParam().source);
  EXPECT_EQ(a.run.status, 0);
  EXPECT_EQ(a.errorCodes(), GetParam().errors) << a.run.console;
}

// A label on .IF is refused and the .IF then opens no level, so its .ENDIF is reported too: 16,
// then 14. .FILL.8 2,101 writes two bytes out of range but counts as one error. Levels still open
// at the end of the source are errors: 14 for .IF, 15 for .LIST. In the long .LAYOUT line the
// options before SIDEWAYS are accepted, which leaves a single 22.
INSTANTIATE_TEST_SUITE_P(All, PseudoErrors, ::testing::Values(
    ErrorCase{" .NOTHING\n", {13}},
    ErrorCase{"L: .IF 1\n .ENDIF\n", {16, 14}},
    ErrorCase{"L: .LOC 5\n", {16}},
    ErrorCase{" .BASE 3\n", {21}},
    ErrorCase{" .BASE 32\n", {21}},
    ErrorCase{" .DATA 1\n", {22}},
    ErrorCase{" .DATA.8,1\n", {45}},
    ErrorCase{" .DATA.12 1\n", {22}},
    ErrorCase{" .FILL 3,1\n", {22}},
    ErrorCase{" .FILL.8 3 1\n", {22}},
    ErrorCase{" .FILL.8 -1,0\n", {21}},
    ErrorCase{" .RANGE.8 0,100\n .8 200\n .FILL.8 2,101\n", {5, 5}},
    ErrorCase{" .RANGE.8 0\n", {22}},
    ErrorCase{" .ASCII x\n", {22}},
    ErrorCase{" .ASCII \"abc\n", {22}},
    ErrorCase{" .ASCII \"a<1\"\n", {22}},
    ErrorCase{" .ERROR anything at all\n", {47}},
    ErrorCase{" .ELSE\n", {14}},
    ErrorCase{" .ENDIF\n", {14}},
    ErrorCase{" .IF 1\n", {14}},
    ErrorCase{" .ENDLIST\n", {15}},
    ErrorCase{" .LIST 1\n", {15}},
    ErrorCase{" .LAYOUT LENGTH 5\n", {22}},
    ErrorCase{" .LAYOUT LENGTH,HEX\n", {45}},
    ErrorCase{" .LAYOUT LEADING0 MAYBE\n", {22}},
    ErrorCase{" .LAYOUT HEX,LENGTH 0,LEADING0 FALSE,SIDEWAYS\n", {22}},
    ErrorCase{" .LOC 16'FFFFFFFF\n .8 1\n", {20}},
    ErrorCase{" .LOC 16'FFFFFFFF\n .EVEN\n", {21}},
    ErrorCase{" .APC 8\n", {21}},
    ErrorCase{" .PROCSET ANY\n", {41}},
    ErrorCase{" .PROCVAL X 1\n", {41}}));

// No level is closed here, and an .IF left open reports 14 as well, so only the first error is
// looked at. Its line, 33, shows that the 32 levels before it were accepted.
TEST(Conditions, ThirtyThirdNestedIfIsAnError) {
  std::string source;
  for (int i = 0; i < 33; ++i) source += " .IF 1\n";
  Assembled a = assemble(source);
  ASSERT_FALSE(a.run.errors.empty());
  EXPECT_EQ(a.run.errors[0].line, 33);
  EXPECT_EQ(a.errorCodes()[0], 14);
}

TEST(Conditions, ThirtyTwoLevelsAreAllowed) {
  std::string source;
  for (int i = 0; i < 32; ++i) source += " .IF 1\n";
  source += " .8 1\n";
  for (int i = 0; i < 32; ++i) source += " .ENDIF\n";
  Assembled a = assemble(source);
  EXPECT_TRUE(a.run.errors.empty()) << a.run.console;
}

// Error 5 reports the value without replacing it: 200 is listed as C8 after the four-digit address
// and three blanks. The listing is read because a run with errors leaves no object file.
TEST(Range, OutOfRangeValueIsStillEmitted) {
  Sandbox box(Sandbox::Storage::Memory);
  box.write("PROG.ASM", " .RANGE.8 0,100\n .8 200\n");
  box.run({"PROG.ASM", "PROG/L"});
  const std::string line = listingLineFor(box.read("PROG.LST"), " .8 200");
  EXPECT_EQ(line.substr(0, 9), "0000   C8");
}

TEST(Message, WrittenInBothPasses) {
  Assembled a = assemble(" .MESSAGE Hello, \"world\" ; not this\n");
  std::size_t first = a.run.console.find("Hello, \"world\" \n");
  ASSERT_NE(first, std::string::npos) << a.run.console;
  EXPECT_NE(a.run.console.find("Hello, \"world\" \n", first + 1), std::string::npos);
}

TEST(Title, EachTitleAndChapterWritesAComment) {
  Assembled a = assemble(" .TITLE First title that is longer than twenty-nine\n .CHAP Intro\n .TITLE\n");
  const std::string muf = withoutCarriageReturns(a.muf);
  EXPECT_NE(muf.find("MBM,1DFirst title that is longer th.\n"), std::string::npos) << muf;
  EXPECT_NE(muf.find("CO3,3AFirst title that is longer th                             .CS.\n"), std::string::npos)
      << muf;
  EXPECT_NE(muf.find("CO3,3AFirst title that is longer thIntro                        .CS.\n"), std::string::npos)
      << muf;
  EXPECT_EQ(muf.find("CO3", muf.find("Intro")), std::string::npos) << "an empty .TITLE changes nothing";
}

TEST(Layout, ValueListedLines) {
  Sandbox box(Sandbox::Storage::Memory);
  box.write("PROG.ASM", " .LOC 7\n .EVEN\n .EVEN\nX = 16'1234\n .BLK.16 3\n .LISTIF\n .LAYOUT LENGTH 0\n");
  box.run({"PROG.ASM", "PROG/L"});
  const std::string listing = box.read("PROG.LST");
  // The listed value depends on the directive: .LOC shows the new address, .EVEN the distance
  // moved (7 to 8 is 1), an assignment its value and .BLK.16 3 the 6 bytes skipped.
  struct {
    const char* source;
    const char* value;
  } cases[] = {{" .LOC 7", "00000007"}, {" .EVEN", "00000001"}, {"X = 16'1234", "00001234"},
               {" .BLK.16 3", "00000006"}, {" .LISTIF", "FFFFFFFF"}, {" .LAYOUT LENGTH 0", "00000000"}};
  for (const auto& c : cases) EXPECT_EQ(listedValue(listingLineFor(listing, c.source)), c.value) << c.source;
}

TEST(Layout, ListingColumnsForCodeAndLongLines) {
  Sandbox box(Sandbox::Storage::Memory);
  box.write("PROG.ASM", " .LOC 16'12\n .LAYOUT LEADING0 FALSE\n .8 1,2\n .8 1,2,3,4,5,6,7,8,9,10\n");
  box.run({"PROG.ASM", "PROG/L"});
  const std::string listing = withoutCarriageReturns(box.read("PROG.LST"));
  // Two bytes after 16'12 the address is 14. Ten bytes need 20 digits, more than fit before the
  // source text, so that text moves to a line of its own.
  EXPECT_NE(listing.find("  12   0102              .8 1,2\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("  14   0102030405060708090A\n                         .8 1,2,3,4,5,6,7,8,9,10\n"),
            std::string::npos)
      << listing;
}

TEST(Layout, PageHeadersFollowThePageLength) {
  // Page length 10: the second pass lists 31 lines (the .LAYOUT line, 29
  // data lines, the empty last line), so headers stand before the 11th,
  // 19th and 27th line (each header counts 2), and one more before the
  // second statistics line.
  std::string source = " .LAYOUT LENGTH 10\n";
  for (int i = 0; i < 29; ++i) source += " .8 " + std::to_string(i) + "\n";
  Sandbox box(Sandbox::Storage::Memory);
  box.write("PROG.ASM", source);
  box.run({"PROG.ASM", "PROG/L"});
  const std::string listing = withoutCarriageReturns(box.read("PROG.LST"));
  EXPECT_EQ(std::count(listing.begin(), listing.end(), '\f'), 4) << listing;
  EXPECT_NE(listing.find("\f1999/07/22 16:50:31 " + std::string(58, ' ') + "\n\n0009   09"), std::string::npos)
      << listing;
}

TEST(Layout, WithoutPagesOnlyPageAndTitleStartOne) {
  std::string source = " .LAYOUT LENGTH 0\n";
  for (int i = 0; i < 100; ++i) source += " .8 1\n";
  source += " .PAGE\n .TITLE Second\n .PAGE 5\n";
  Sandbox box(Sandbox::Storage::Memory);
  box.write("PROG.ASM", source);
  box.run({"PROG.ASM", "PROG/L"});
  const std::string listing = box.read("PROG.LST");
  EXPECT_EQ(std::count(listing.begin(), listing.end(), '\f'), 3) << listing;
}

TEST(ObjectRecords, ContinuationAndLocationChanges) {
  std::string source = " .LOC 16'10\n";
  for (int i = 0; i < 40; ++i) source += " .8 " + std::to_string(i) + "\n";
  source += " .LOC 16'80\n .8 1\n .START 16'10\n";
  Assembled a = assemble(source);
  const std::string muf = withoutCarriageReturns(a.muf);
  // One ASP, then 32 bytes, 8 bytes without an ASP of their own, then a new pair.
  std::vector<std::string> records;
  std::size_t at = muf.find("CS.\n") + 4;
  while (at < muf.size()) {
    std::size_t end = muf.find('\n', at);
    records.push_back(muf.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(records.size(), 7u) << muf;
  EXPECT_EQ(records[0], "ASP1,00000010.");
  EXPECT_EQ(records[1].substr(0, 2 + 64 + 3), "LD000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F.CS");
  EXPECT_EQ(records[2].substr(0, 2 + 16 + 3), "LD2021222324252627.CS");
  EXPECT_EQ(records[3], "ASP1,00000080.");
  EXPECT_EQ(records[5], "ASG,00000010.");
  EXPECT_EQ(records[6], "ME.");
  // The segment size is the span from the lowest to the highest address, gap included: 16'81 -
  // 16'10 = 16'71, although only 41 bytes were written.
  EXPECT_NE(muf.find("ASL1,00000010.\nASS1,00000071.\n"), std::string::npos) << muf;
}

TEST(ObjectRecords, ChecksumCoversTheAspRecordOnlyWhenPresent) {
  // Character code sums: "ASP1,00000000." is 751 and "LD01.CS" is 437,
  // so the record's checksum is 1188 mod 128 = 0x24; the continuation
  // record after 32 bytes sums only its own characters.
  std::string source = " .8 1\n .FILL.8 32,0\n";
  Assembled a = assemble(source);
  const std::string muf = withoutCarriageReturns(a.muf);
  EXPECT_NE(muf.find("ASP1,00000000.\nLD01"), std::string::npos) << muf;
  const std::string zeros(64, '0');
  const std::string continuation = "LD00.CS";  // the 33rd byte
  unsigned sum = 0;
  for (char c : continuation) sum += static_cast<unsigned char>(c);
  char expected[8];
  std::snprintf(expected, sizeof expected, "%02X.\n", sum % 128);
  // "LD00.CS" sums to 436, and 436 mod 128 = 52 = 0x34. With the 751 of the ASP record carried
  // over it would be 1187 mod 128 = 0x23, so the two cases can be told apart.
  EXPECT_NE(muf.find("\n" + continuation + expected), std::string::npos) << muf;
  EXPECT_NE(withoutCarriageReturns(assemble(" .8 1\n").muf).find("ASP1,00000000.\nLD01.CS24.\n"), std::string::npos);
}

TEST(ObjectRecords, NoCodeGivesEmptySegment) {
  Assembled a = assemble("X = 1\n");
  const std::string muf = withoutCarriageReturns(a.muf);
  EXPECT_NE(muf.find("ASL1,00000000.\nASS1,00000000.\nCS.\nME.\n"), std::string::npos) << muf;
  EXPECT_EQ(muf.rfind("MBM,1D", 0), 0u) << muf;
  EXPECT_EQ(muf.find("CO2"), std::string::npos);
}

// Addresses count 16-bit units. From 16'40 on, "ABC" and a padding 0 fill 2 units and .BLK.16 10
// skips 10 more, so the 7 lands at 16'4C. It takes one unit, which makes the size 16'4D - 16'40 =
// 16'D.
TEST(ObjectRecords, SixteenBitUnitsCountUnitsInAddresses) {
  ProBuilder p;
  p.name("WIDE").unitBits(16).flags(0x01).objAddrSize(3);
  Assembled a = assemble(".PROC WIDE\n .LOC 16'40\n .ASCII \"ABC\"\n .BLK.16 10\n .16 7\n", {{"WIDE.PRO", p.fileText()}});
  const std::string muf = withoutCarriageReturns(a.muf);
  EXPECT_NE(muf.find("AD16,3,M.\n"), std::string::npos) << muf;
  EXPECT_NE(muf.find("ASP1,00000040.\nLD41424300"), std::string::npos) << muf;
  EXPECT_NE(muf.find("ASP1,0000004C.\nLD0007"), std::string::npos) << muf;
  EXPECT_NE(muf.find("ASS1,0000000D."), std::string::npos) << muf;
}

// A size has to be made of whole units: 8 bits are half a 16-bit unit and give 22, while 32 bits
// are two units and pass.
TEST(ObjectRecords, SuffixesFollowTheUnitSize) {
  ProBuilder p;
  p.name("WIDE").unitBits(16);
  Assembled a = assemble(".PROC WIDE\n .8 1\n .32 1\n", {{"WIDE.PRO", p.fileText()}});
  EXPECT_EQ(a.errorCodes(), std::vector<int>{22});
}

}  // namespace
}  // namespace tarn::test
