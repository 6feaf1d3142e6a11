// The listing, the cross reference table and the error file, checked
// against columns worked out by hand from the layout rules.
#include <gtest/gtest.h>

#include "expect.h"
#include "pro_builder.h"
#include "sandbox.h"

namespace tarn::test {
namespace {

// Assembles small sources and compares the resulting PROG.LST or PROG.ERR text with text put
// together by hand. The expected lines are joined from fixed-width fields, with blanks padding
// each field to its width, so a change in one width shifts everything behind it. Sources either go
// through a Sandbox held in memory, when a test needs several files or its own options, or through
// assembleFor, when a processor description sets the address size. Carriage returns are removed
// before the comparisons.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The form feed puts the header on a new page. Date and time are literal text here, so a run has
// to report exactly this moment for the headers to match.
const std::string kHeaderDate = "\f1999/07/22 16:50:31 ";
const std::string kBanner = "ZEDE macro assembler v1.5.0 Jul 22 1999\n";

TEST(Listing, WholeFileWithCrossReference) {
  Sandbox box(Sandbox::Storage::Memory);
  box.write("PROG.ASM",
            " .TITLE Demo\n"
            "COUNT = 3\n"
            " .MACRO TWICE\n"
            " .8 %1,%1\n"
            " .ENDMACRO\n"
            "LOOP: TWICE COUNT ; two\n"
            " .8 LOOP\n"
            " .ENDIF\n");
  RunResult r = box.run({"PROG.ASM", "PROG/L", "PROG/X"});
  ASSERT_EQ(r.status, 0) << r.console;

  // Title and chapter fields are 29 characters wide: 4 for Demo and 25 blanks here, 21 for the
  // cross reference title and 8 blanks further down.
  const std::string title = "Demo" + blanks(25);
  const std::string noChapter = blanks(29);
  // The 20 columns are 2 to fill up the address field, 1 for the mark and 17 for the bytes. Lines
  // that do show bytes must add up to the same 17, as 0303 does with 13 blanks.
  const std::string empty = blanks(20);  // address field rest, mark and no bytes (2-byte addresses)
  const std::string expected =
      kBanner +
      ".TITLE       1  " + title + noChapter + "\n" +
      blanks(8) + "    10  Cross reference table\n" +
      kHeaderDate + title + noChapter + "\n\n" +
      "     1  0000" + empty + " .TITLE Demo\n" +
      "     2  0000" + "   " + "  00000003" + blanks(7) + "COUNT = 3\n" +
      "     3  0000" + empty + " .MACRO TWICE\n" +
      "     4  0000" + empty + " .8 %1,%1\n" +
      "     5  0000" + empty + " .ENDMACRO\n" +
      // the call line starts the expansion: marked, its call text removed
      "     6  0000" + "  _" + blanks(17) + "LOOP: ; two\n" +
      "     7  0000" + "  _" + "0303" + blanks(13) + " .8 COUNT,COUNT\n" +
      "     8  0002" + "   " + "00" + blanks(15) + " .8 LOOP\n" +
      // listed because of its error although .ENDIF lines are not
      "     9  0003" + empty + " .ENDIF\n" +
      blanks(32) + blanks(7) + "^ 14\n" +
      "    10  0003" + empty + "\n" +
      "\n" +
      "\nStatistics\n"
      "Macro def./calls/level: 1/1/1\n"
      ".IF/.ELSE/.ENDIF:       0/0/1\n"
      ".INS/.REF/Binary size:  0/0/3\n"
      "Lines/Symbols/Errors:   10/8/1\n" +
      kHeaderDate + title + "cross reference table" + blanks(8) + "\n\n" +
      "Name     Type Value    Lines\n\n"
      "COUNT    Val         3      2     7\n"
      "LOOP     Add         0      6     8\n"
      "TWICE    Mac" + blanks(11) + "     3     6\n"
      "Global Symbols/Xrefs: 3/6\n";
  EXPECT_EQ(withoutCarriageReturns(box.read("PROG.LST")), expected);
  EXPECT_NE(r.console.find("Global Symbols/Xrefs: 3/6\n"), std::string::npos) << r.console;
}

// One data line at 16'12 under descriptions listing 1 to 4 address bytes.
struct ColumnCase {
  const char* name;
  uint8_t addressBytes;
  bool leadingZeros;
  const char* statement;
  std::string expected;
};

// The parts must fill 24 columns, so that the source text starts in column 25 whatever the address
// size. With a 1-byte address that is 2 + 4 + 1 + 4 + 13, with a 4-byte address 8 + 1 + 4 + 11.
std::string code(const char* address, const char* bytes, int pad, const char* source) {
  return std::string(address) + bytes + blanks(pad) + source;
}

const ColumnCase kColumnCases[] = {
    {"OneByteAddress", 1, true, " .8 1,2", code("12" "    " " ", "0102", 13, " .8 1,2")},
    {"OneByteAddressNoZeros", 1, false, " .8 1,2", code("12" "    " " ", "0102", 13, " .8 1,2")},
    {"TwoByteAddressNoZeros", 2, false, " .8 1,2", code("  12" "  " " ", "0102", 13, " .8 1,2")},
    {"ThreeByteAddress", 3, true, " .8 1,2", code("000012" " ", "0102", 13, " .8 1,2")},
    {"ThreeByteAddressNoZeros", 3, false, " .8 1,2", code("    12" " ", "0102", 13, " .8 1,2")},
    {"FourByteAddress", 4, true, " .8 1,2", code("00000012" " ", "0102", 11, " .8 1,2")},
    {"FourByteAddressSevenBytes", 4, true, " .8 1,2,3,4,5,6,7",
     code("00000012" " ", "01020304050607", 1, " .8 1,2,3,4,5,6,7")},
    // eight bytes no longer fit beside a 4-byte address
    {"FourByteAddressEightBytes", 4, true, " .8 1,2,3,4,5,6,7,8",
     "00000012 0102030405060708\n" + blanks(24) + " .8 1,2,3,4,5,6,7,8"},
    {"ThreeByteAddressEightBytes", 3, true, " .8 1,2,3,4,5,6,7,8",
     code("000012" " ", "0102030405060708", 1, " .8 1,2,3,4,5,6,7,8")},
    {"FourByteAddressValue", 4, true, "X = 16'ABC", "00000012" " " "  00000ABC" + blanks(5) + "X = 16'ABC"},
    {"FourByteAddressValueNoZeros", 4, false, "X = 16'ABC", "      12" " " "       ABC" + blanks(5) + "X = 16'ABC"},
    {"OneByteAddressValue", 1, true, "X = 16'ABC", "12" "    " " " "  00000ABC" + blanks(7) + "X = 16'ABC"},
};

class ListingColumns : public ::testing::TestWithParam<ColumnCase> {};

// Leading zeros are the default, so the .LAYOUT line is added only for the cases that turn them
// off. It stands after .LOC and emits nothing, which leaves the tested statement at 16'12.
TEST_P(ListingColumns, FollowTheAddressSize) {
  const ColumnCase& c = GetParam();
  std::string source = " .PROC T\n .LOC 16'12\n";
  if (!c.leadingZeros) source += " .LAYOUT LEADING0 FALSE\n";
  source += std::string(c.statement) + "\n";
  Encoded e = assembleFor(ProBuilder().listAddrBytes(c.addressBytes).fileText(), source);
  ASSERT_EQ(e.run.status, 0) << e.run.console;
  const std::string listing = withoutCarriageReturns(e.listing);
  // The newlines on both sides tie the match to whole lines; without them a wrong prefix before
  // the address would go unnoticed.
  EXPECT_NE(listing.find("\n" + c.expected + "\n"), std::string::npos) << listing;
}

INSTANTIATE_TEST_SUITE_P(AddressSizes, ListingColumns, ::testing::ValuesIn(kColumnCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Listing, DroppedBytesAreMarked) {
  // 40 bytes on one line: the 32 kept are listed, then the mark.
  std::string values = "0";
  for (int i = 1; i < 40; ++i) values += "," + std::to_string(i);
  Sandbox box(Sandbox::Storage::Memory);
  box.write("PROG.ASM", " .8 " + values + "\n");
  box.run({"PROG.ASM", "PROG/L"});
  std::string bytes;
  // Appends i as two hexadecimal digits. Below 16 the lambda's own leading zero is cut off and put
  // back by the "0" in front, so 5 gives 05, while 20 passes through as 14.
  for (int i = 0; i < 32; ++i) bytes += (i < 16 ? "0" : "") + [](int v) {
    const char* digits = "0123456789ABCDEF";
    return std::string(1, digits[v >> 4 & 15]) + digits[v & 15];
  }(i).substr(i < 16 ? 1 : 0);
  const std::string listing = withoutCarriageReturns(box.read("PROG.LST"));
  // 32 bytes take 64 columns, so the source text moves to a line of its own behind 24 blanks. The
  // bytes 20 to 27 must not show up, only the mark.
  EXPECT_NE(listing.find("\n0000   " + bytes + "-\n" + blanks(24) + " .8 " + values + "\n"), std::string::npos)
      << listing;
}

TEST(Listing, PassOneEntriesNameWhatWasLoaded) {
  Sandbox box(Sandbox::Storage::Memory);
  box.write("PARTS.INS", " .8 1\n");
  box.write("DEFS.REF", "EXT=16'20\n");
  box.write("PROG.ASM", " .REF DEFS\n .INS PARTS.INS\n .CHAP Setup\n .TITLE Main\n");
  RunResult r = box.run({"PROG.ASM", "PROG/L"});
  ASSERT_EQ(r.status, 0) << r.console;
  const std::string listing = withoutCarriageReturns(box.read("PROG.LST"));
  // The .CHAP entry comes before any title and has 29 blanks in the title field, while the later
  // .TITLE entry repeats the chapter in force.
  const std::string expected = kBanner +
                               ".REF      DEFS.REF\n"
                               ".INS      PARTS.INS,READONLY\n"
                               ".CHAP     " + blanks(29) + "Setup" + blanks(24) + "\n" +
                               ".TITLE    Main" + blanks(25) + "Setup" + blanks(24) + "\n";
  // Only the start of the listing is compared; what follows the four entries is left open.
  EXPECT_EQ(listing.substr(0, expected.size()), expected);
}

TEST(CrossReference, RowLayouts) {
  std::string source = " .REF DEFS\n .SYSCALL.16 OPEN\nVAR == 5\nAVERYLONGNAME = 1\n";
  source += " .8 EXT, VAR, AVERYLONGNAME\n .16 APC\n OPEN\n";
  for (int i = 0; i < 11; ++i) source += " .8 MANY\n";
  source += "MANY = 7\n";
  Sandbox box(Sandbox::Storage::Memory);
  box.write("DEFS.REF", "EXT=16'20\n");
  box.write("PROG.ASM", source);
  RunResult r = box.run({"PROG.ASM", "PROG/X"});
  ASSERT_EQ(r.status, 0) << r.console;
  // a system call used alone assembles its own name as a value
  ASSERT_EQ(r.errors.size(), 1u) << r.console;
  EXPECT_EQ(r.errors[0].text, "6");
  const std::string listing = withoutCarriageReturns(box.read("PROG.LST"));
  // Values are in hexadecimal: EXT was set to 16'20 and shows 20, and OPEN shows 10 for its width
  // of 16. The continuation row of MANY starts with 23 blanks, which puts 18 right under the 9.
  const std::string rows[] = {
      // a name longer than its column gets a line of its own
      "AVERYLONGNAME\n" + blanks(9) + "Val         1      4     5\n",
      "APC      Add" + blanks(11) + "  TARN     6\n",
      "EXT      Val        20   .REF",
      // the call on line 7 and its expansion line, line 8
      "OPEN     Sys        10      2     7     8\n",
      "VAR      Set         5      3     5\n",
      // nine numbers fit up to column 78, the tenth starts a new line
      "MANY     Val         7      9    10    11    12    13    14    15    16    17\n" + blanks(23) +
          "    18    19    20\n",
  };
  for (const auto& row : rows) EXPECT_NE(listing.find(row), std::string::npos) << row << "\n" << listing;
}

// The .END of the included file ends only that file, since the .ELSE after the .INS line still
// gets its error. The two .8 lines are correct and therefore absent.
TEST(ErrorFile, HoldsErrorLinesAndIncludeAndEndMarkers) {
  Sandbox box(Sandbox::Storage::Memory);
  box.write("PARTS.INS", " .8 1\n .ENDIF\n .END\n");
  box.write("PROG.ASM", " .INS PARTS.INS\n .8 2\n .ELSE\n .END\n");
  RunResult r = box.run({"PROG.ASM", "PROG/E"});
  ASSERT_EQ(r.status, 0) << r.console;
  EXPECT_EQ(withoutCarriageReturns(box.read("PROG.ERR")),
            " .INS PARTS.INS\n"
            " .ENDIF\n" + blanks(7) + "^ 14\n"
            " .END\n"
            " .ELSE\n" + blanks(6) + "^ 14\n"
            " .END\n");
}

}  // namespace
}  // namespace tarn::test
