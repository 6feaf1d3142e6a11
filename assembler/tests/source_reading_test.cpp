// Lines, labels, local labels, includes and symbol files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "expect.h"
#include "muf_image.h"
#include "sandbox.h"

namespace tarn::test {
namespace {

// Returns what follows the 24 characters of the heading, up to the line end, such as "3/5/0".
// Without the heading it returns an empty string, so the caller's comparison fails instead of
// substr throwing.
std::string statisticsLine(const std::string& console) {
  std::size_t at = console.find("Lines/Symbols/Errors:   ");
  return at == std::string::npos ? std::string() : console.substr(at + 24, console.find('\n', at) - at - 24);
}

struct SourceCase {
  const char* source;
  std::vector<uint8_t> code;  // checked when no error is expected
  std::vector<int> errors;
};

// A failing case does not stop the ones after it, and its source is printed to tell which one it
// was. The bytes are compared only when no errors are expected, so code given beside an error list
// has no effect.
void expectAssembly(const std::vector<SourceCase>& cases) {
  for (const SourceCase& c : cases) {
    Assembled a = assemble(c.source);
    EXPECT_EQ(a.errorCodes(), c.errors) << c.source << a.run.console;
    if (c.errors.empty()) {
      EXPECT_EQ(a.code(), c.code) << c.source;
    }
  }
}

TEST(SourceLines, TheReadThatFindsTheEndIsALineOfItsOwn) {
  EXPECT_EQ(statisticsLine(assemble(" .8 1\n .8 2\n").run.console), "3/5/0");
  EXPECT_EQ(statisticsLine(assemble(" .8 1\n .8 2").run.console), "2/5/0");
  EXPECT_EQ(statisticsLine(assemble(" .8 1\r\n .8 2\r\n").run.console), "3/5/0");
}

// The CR of a CR LF line end is no character of the line: 1,023 characters
// and CR LF are one line, and the lines after it keep their numbers.
TEST(SourceLines, ALineOf1023AndCrLfIsOneLine) {
  for (const char* end : {"\n", "\r\n"}) {
    SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF");
    const std::string source = std::string(" .8 1") + end + ";" + std::string(1022, 'x') + end + " .8 1 2" + end;
    Assembled a = assemble(source);
    ASSERT_EQ(a.run.errors.size(), 1u) << a.run.console;
    EXPECT_EQ(a.run.errors[0].line, 3);
    EXPECT_EQ(statisticsLine(a.run.console), "4/5/1");
  }
}

TEST(SourceLines, OverlongLinesAreSplitIntoPiecesOf1023) {
  // 1023 characters of comment, then a statement that becomes a line of its own.
  std::string source = ";" + std::string(1022, 'x') + " .8 7\n";
  Assembled a = assemble(source);
  EXPECT_TRUE(a.run.errors.empty()) << a.run.console;
  // The 7 shows that the comment ends at the split: on one unsplit line the .8 would be part of
  // the comment and emit nothing. The count is two pieces and the read that finds the end.
  EXPECT_EQ(a.code(), std::vector<uint8_t>{7});
  EXPECT_EQ(statisticsLine(a.run.console), "3/5/0");
}

// 2 GiB of empty lines: the line numbers go past 2^31 - 1 and are still
// counted right, in the error line and the statistics.
TEST(SourceLines, NumbersPastTwoToThe31AreCountedRight) {
#ifdef __SANITIZE_ADDRESS__
  // Two thousand million lines take the instrumented tarn over five
  // minutes; the plain tree counts them, and the counters' width is the
  // same in both.
  GTEST_SKIP() << "too slow under the sanitizers; the native tree runs it";
#endif
  Sandbox box;
  // The source takes 2 GiB; on a disk without room to spare for it (other
  // runs may write theirs at the same time) the case says so instead of
  // failing for want of space.
  std::error_code error;
  const std::filesystem::space_info room = std::filesystem::space(box.dir(), error);
  // The limit is twice the size of the source. If the free space cannot be found out, the case is
  // skipped too.
  if (error || room.available < (uint64_t{4} << 30)) GTEST_SKIP() << "needs 4 GiB free beside " << box.dir();
  std::FILE* file = std::fopen((box.dir() + "/PROG.ASM").c_str(), "wb");
  ASSERT_NE(file, nullptr);
  const std::vector<char> block(std::size_t{1} << 24, '\n');
  // 2^31 + 1 empty lines give the statement after them the number 2147483650, which a signed
  // 32-bit counter cannot hold. The read that finds the end makes the total 2147483651. The loop
  // writes 128 blocks of 16 MiB and then a last single byte.
  const uint64_t emptyLines = (uint64_t{1} << 31) + 1;
  for (uint64_t left = emptyLines; left > 0;) {
    const std::size_t n = left < block.size() ? static_cast<std::size_t>(left) : block.size();
    ASSERT_EQ(std::fwrite(block.data(), 1, n, file), n);
    left -= n;
  }
  std::fputs(" .8 1 2\n", file);
  // Buffered text may reach the disk only on closing, so a failed write can show up here, and the
  // file must be complete before tarn reads it.
  ASSERT_EQ(std::fclose(file), 0);
  RunResult r = box.run({"PROG.ASM"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.console.find("PROG.ASM 2147483650:"), std::string::npos) << r.console;
  EXPECT_EQ(statisticsLine(r.console), "2147483651/5/1") << r.console;
}

TEST(Statements, LabelsAndTheirSyntax) {
  expectAssembly({
      {"lbl:.ASCII \"x\"\n .16 lbl\n", {'x', 0, 0}, {}},
      {"A: B: .8 A,B\n", {0, 0}, {}},
      {" .8 1 ; comment\n .8 2 \\ comment\n .ASCII \";\\\"\n", {1, 2, ';', '\\'}, {}},
      {"123\n", {}, {10}},
      {"X$ 5\n", {}, {12}},
      {" .8 1 2\n", {1}, {46}},
      {"X = 5 6\n", {}, {46}},
      {"A_VERY_LONG_NAME_OF_MORE_THAN_32_CHARACTERS = 1\n .8 A_VERY_LONG_NAME_OF_MORE_THAN_32_CHARACTERZZZ\n", {1}, {}},
      {"?Q_1 == 3\n .8 ?q_1\n", {3}, {}},
  });
}

TEST(Statements, BlankBeforeColonMakesAnInstruction) {
  Assembled a = assemble("lbl : .8 1\n");
  EXPECT_EQ(a.run.status, 4);
  EXPECT_NE(a.run.console.find("Fatal: 106"), std::string::npos) << a.run.console;
}

// The first x$ stands at address 1 and the second, after LOOP, at 4. As one symbol they would
// clash as a redefinition; as two, each emits its own address, and y$ is 4 + 1 = 5.
TEST(LocalLabels, EachGlobalLabelOpensANewBlock) {
  Assembled a = assemble(
      "START: .8 0\n"
      "x$: .8 x$\n"      // 1: refers to the block of START
      "LOOP: .8 0\n"
      " .8 0\n"
      "x$: .8 x$\n"      // 5: another symbol
      "y$ = x$ + 1\n"
      " .8 y$\n");
  EXPECT_TRUE(a.run.errors.empty()) << a.run.console;
  EXPECT_EQ(a.code(), (std::vector<uint8_t>{0, 1, 0, 0, 4, 5}));
}

TEST(LocalLabels, LocalNamesCannotClashWithWrittenNames) {
  // The first block is number 0, so x$ becomes "0X" internally.
  Assembled a = assemble("x$ = 1\nX = 2\n .8 x$, X\n");
  EXPECT_EQ(a.code(), (std::vector<uint8_t>{1, 2}));
}

// A name set with = may be set again only to the same value; otherwise both definitions and the
// use report 30. A name set with == may change, and each use sees the latest value; a use before
// the first definition gets the 2 left by pass 1. Mixing the kinds is an error even when the
// values agree, as with L at address 0 and L = 0. .8 may refer forward, but = and .LOC need a
// value known in pass 1 and give 31.
TEST(Symbols, RedefinitionRules) {
  expectAssembly({
      {"X = 5\nX = 5\n .8 X\n", {5}, {}},
      {"X = 5\nX = 6\n .8 X\n", {}, {30, 30, 30}},
      {"Y == 1\n .8 Y\nY == 2\n .8 Y\n", {1, 2}, {}},
      {" .8 Y\nY == 1\nY == 2\n", {2}, {}},
      {"L: .8 0\nL = 0\n", {}, {30, 30}},
      {"Z == 1\nZ = 1\n", {}, {30, 30}},
      {" .8 FWD\nFWD = 3\n", {3}, {}},
      {"B = FWD\nFWD = 3\n", {}, {31}},
      {" .LOC FWD\nFWD = 3\n", {}, {31}},
      {" .8 L\nL: .8 1\n", {1, 1}, {}},
  });
}

TEST(Symbols, ANameFirstMetInThePassTwoIsFatal110) {
  // LATER is unknown where pass 1 meets the .IF, known in pass 2: the
  // second pass assembles a line the first one skipped.
  Assembled a = assemble(" .IF .DEFINED. LATER\n .8 NEWNAME\n .ENDIF\nLATER = 1\n");
  EXPECT_EQ(a.run.status, 4);
  EXPECT_NE(a.run.console.find("\n .8 NEWNAME\nFatal: 110, last filename: PROG.ASM\n"), std::string::npos)
      << a.run.console;
}

// Both files exist, so the byte tells which one was taken: 1 from LIB with /ILIB, 2 from the
// directory of the program without it. The status is asserted first because at(0) throws on an
// image without that address.
TEST(Include, SearchesIncludeDirectoriesFirst) {
  Sandbox box;
  box.makeDir("LIB");
  box.write("LIB/FILE.ASI", " .8 1\n");
  box.write("FILE.ASI", " .8 2\n");
  box.write("PROG.ASM", " .INS FILE.ASI\n");
  ASSERT_EQ(box.run({"PROG.ASM", "/ILIB"}).status, 0);
  EXPECT_EQ(decodeMufData(box.read("PROG.MUF")).at(0), 1);
  ASSERT_EQ(box.run({"PROG.ASM"}).status, 0);
  EXPECT_EQ(decodeMufData(box.read("PROG.MUF")).at(0), 2);
}

TEST(Include, MissingFileIsFatal103) {
  Assembled a = assemble(" .INS NONE.ASI\n");
  EXPECT_EQ(a.run.status, 4);
  EXPECT_NE(a.run.console.find("\n .INS NONE.ASI\nFatal: 103, last filename: NONE.ASI\n"), std::string::npos)
      << a.run.console;
}

TEST(Include, ErrorsNameTheIncludedFileAndItsLine) {
  Assembled a = assemble(" .8 1\n .INS INC.ASI\n .8 300\n", {{"INC.ASI", " .8 2\n .8 256\n"}});
  ASSERT_EQ(a.run.errors.size(), 2u) << a.run.console;
  EXPECT_EQ(a.run.errors[0].file, "INC.ASI");
  EXPECT_EQ(a.run.errors[0].line, 2);
  EXPECT_EQ(a.run.errors[1].file, "PROG.ASM");
  EXPECT_EQ(a.run.errors[1].line, 3);
}

TEST(Include, EndStopsOnlyTheIncludedFile) {
  Assembled a = assemble(" .INS INC.ASI\n .8 3\n", {{"INC.ASI", " .8 1\n .END\n .8 2\n"}});
  EXPECT_TRUE(a.run.errors.empty()) << a.run.console;
  EXPECT_EQ(a.code(), (std::vector<uint8_t>{1, 3}));
}

// With both kinds of level open only the .LIST is reported. The single code also shows that the
// open levels are dropped with the included file and not reported again at the end of PROG.ASM.
TEST(Include, OpenLevelsAtTheEndOfAnIncludedFile) {
  Assembled a = assemble(" .INS INC.ASI\n .8 3\n", {{"INC.ASI", " .IF 1\n .LIST 1\n"}});
  EXPECT_EQ(a.errorCodes(), (std::vector<int>{15})) << a.run.console;
  Assembled b = assemble(" .INS INC.ASI\n .8 3\n", {{"INC.ASI", " .IF 1\n"}});
  EXPECT_EQ(b.errorCodes(), (std::vector<int>{14})) << b.run.console;
}

// Each included file is checked against the levels it was opened at, however
// deep the files it includes in turn were opened.
struct NestedIncludeCase {
  // Becomes part of the test name, so it must be unique and made of letters and digits.
  const char* name;
  const char* outer;  // includes INNER.ASI
  const char* inner;
  std::vector<int> errors;
};

class NestedIncludes : public ::testing::TestWithParam<NestedIncludeCase> {};

TEST_P(NestedIncludes, EachFileIsCheckedAgainstItsOwnOpening) {
  const NestedIncludeCase& c = GetParam();
  Assembled a = assemble(" .INS OUTER.ASI\n .8 3\n", {{"OUTER.ASI", c.outer}, {"INNER.ASI", c.inner}});
  EXPECT_EQ(a.errorCodes(), c.errors) << a.run.console;
  if (c.errors.empty()) {
    EXPECT_EQ(a.code(), (std::vector<uint8_t>{1, 2, 3}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Include, NestedIncludes,
    ::testing::Values(
        NestedIncludeCase{"InsideACondition", " .IF 1\n .INS INNER.ASI\n .ENDIF\n .8 2\n", " .8 1\n", {}},
        NestedIncludeCase{"InsideAListLevel", " .LIST 1\n .INS INNER.ASI\n .ENDLIST\n .8 2\n", " .8 1\n", {}},
        NestedIncludeCase{"InnerLeavesAConditionOpen", " .IF 1\n .INS INNER.ASI\n .ENDIF\n .8 2\n",
                          " .IF 1\n .8 1\n", {14}},
        NestedIncludeCase{"InnerEndsWithAConditionOpen", " .IF 1\n .INS INNER.ASI\n .ENDIF\n .8 2\n",
                          " .IF 1\n .8 1\n .END\n", {14}}),
    [](const auto& info) { return std::string(info.param.name); });

// The comment and the empty line are skipped, which leaves 3 symbols. Blanks around the equals
// sign are allowed. COUNT and VAR are used, so UNUSED is the one removed.
TEST(Ref, LoadsDefinitionsFromASymbolFile) {
  Sandbox box;
  box.write("DEFS.REF", "; constants\nCOUNT=16'1F\nVAR==16'5\n\nUNUSED = 7\n");
  box.write("PROG.ASM", " .REF DEFS\n .8 COUNT,VAR\n");
  RunResult r = box.run({"PROG.ASM"});
  ASSERT_EQ(r.status, 0) << r.console;
  EXPECT_NE(r.console.find("\nLoad DEFS.REF <3 symbols>\n"), std::string::npos) << r.console;
  EXPECT_NE(r.console.find("\n1 unused symbols removed\n"), std::string::npos) << r.console;
  EXPECT_EQ(decodeMufData(box.read("PROG.MUF")), (std::map<uint32_t, uint8_t>{{0, 0x1F}, {1, 5}}));
  // /F keeps them.
  RunResult kept = box.run({"PROG.ASM", "/F"});
  EXPECT_EQ(kept.console.find("unused symbols removed"), std::string::npos);
}

// A definition needs a number, so "A = B" is as bad as a line that is no definition, and one good
// line before it does not help. A .REF after code is 117.
TEST(Ref, BadLineOrLateRefIsFatal) {
  struct {
    const char* refText;
    const char* source;
    const char* fatal;
  } cases[] = {
      {"A = 1\nnot a definition\n", " .REF DEFS\n", "Fatal: 103, last filename: DEFS.REF"},
      {"A = B\n", " .REF DEFS\n", "Fatal: 103, last filename: DEFS.REF"},
      {"A = 1\n", " .8 0\n .REF DEFS\n", "Fatal: 117"},
      {"A = 1\n", " .REF NONE\n", "Fatal: 103, last filename: NONE.REF"},
  };
  for (const auto& c : cases) {
    Assembled a = assemble(c.source, {{"DEFS.REF", c.refText}});
    EXPECT_EQ(a.run.status, 4) << c.source;
    EXPECT_NE(a.run.console.find(c.fatal), std::string::npos) << a.run.console;
  }
}

// The names are written in alphabetical order with hexadecimal values, and the local x$ is left
// out. VAR keeps its ==, so it loads back as a symbol that may change. LOOP comes back as 16'100,
// the bytes 1 and 0.
TEST(SymbolFile, WrittenDefinitionsLoadBack) {
  Sandbox box;
  box.write("DEFS.ASM", "COUNT = 16'1F\nVAR == 5\n .LOC 16'100\nLOOP: .8 0\nx$: .8 0\n");
  ASSERT_EQ(box.run({"DEFS.ASM", "DEFS/S"}).status, 0);
  EXPECT_EQ(withoutCarriageReturns(box.read("DEFS.REF")), "COUNT=16'1F\nLOOP=16'100\nVAR==16'5\n");
  box.write("USE.ASM", " .REF DEFS\n .16 LOOP\n .8 COUNT, VAR\n");
  RunResult r = box.run({"USE.ASM"});
  EXPECT_TRUE(r.errors.empty()) << r.console;
  EXPECT_EQ(decodeMufData(box.read("USE.MUF")), (std::map<uint32_t, uint8_t>{{0, 1}, {1, 0}, {2, 0x1F}, {3, 5}}));
}

// Each digit leaves out one kind: 0 the names set with =, 1 the labels, 2 the names set with ==. A
// adds the predefined symbols and marks a label with a colon instead of an equals sign.
TEST(SymbolFile, FlagsSelectWhatIsWritten) {
  struct {
    const char* sw;
    const char* expected;
  } cases[] = {
      {"S/S0", "LOOP=16'100\nVAR==16'5\n"},
      {"S/S1", "COUNT=16'1F\nVAR==16'5\n"},
      {"S/S2", "COUNT=16'1F\nLOOP=16'100\n"},
      {"S/SA", "COUNT=16'1F\nFALSE=16'0\nLOOP:16'100\nSYSDATE=16'19990722\nSYSTIME=16'165031\nTRUE=16'FFFFFFFF\nVAR==16'5\n"},
  };
  for (const auto& c : cases) {
    // A new directory for each case keeps an S.REF of the case before from being read by mistake.
    Sandbox box;
    box.write("DEFS.ASM", "COUNT = 16'1F\nVAR == 5\n .LOC 16'100\nLOOP: .8 0\n");
    ASSERT_EQ(box.run({"DEFS.ASM", c.sw}).status, 0);
    EXPECT_EQ(withoutCarriageReturns(box.read("S.REF")), c.expected) << c.sw;
  }
}

TEST(CrossReference, TableAtTheEndOfTheListing) {
  Sandbox box;
  box.write("PROG.ASM", "COUNT = 3\n .8 COUNT\n .8 COUNT, COUNT\nLOOP: .8 LOOP\n");
  RunResult r = box.run({"PROG.ASM", "PROG/X"});
  ASSERT_EQ(r.status, 0) << r.console;
  EXPECT_FALSE(box.exists("PROG.XRF"));
  const std::string listing = withoutCarriageReturns(box.read("PROG.LST"));
  EXPECT_NE(listing.find("Name     Type Value    Lines\n\n"
                         "COUNT    Val         3      1     2     3\n"
                         "LOOP     Add         3      4\n"),
            std::string::npos)
      << listing;
  EXPECT_NE(r.console.find("Global Symbols/Xrefs: 2/4\n"), std::string::npos) << r.console;
}

}  // namespace
}  // namespace tarn::test
