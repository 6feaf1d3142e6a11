// The command line, output files, search rules, messages and exit codes.
#include <gtest/gtest.h>

#include <fstream>

#include "expect.h"
#include "pro_builder.h"
#include "sandbox.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace tarn::test {
namespace {

using Files = std::vector<std::string>;

// Directories on the command line are written with backslashes.
std::string dosName(std::string path) {
  // `path` is a copy, so the caller's string keeps its slashes. A slash left in the name would
  // read as the start of a switch, because one argument can carry several of them, as in
  // `ERRS/E/C`.
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

TEST(CommandLine, NoArgumentIsFatal109) {
  Sandbox box;
  RunResult r = box.run({});
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.console.find("Fatal: 109, last filename: "), std::string::npos) << r.console;
}

TEST(CommandLine, MissingSourceIsFatal104) {
  Sandbox box;
  RunResult r = box.run({"NONE.ASM"});
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.console.find("Fatal: 104, last filename: NONE.ASM\n"), std::string::npos) << r.console;
}

// Each case runs in a fresh sandbox and compares the whole directory, so an output too many fails
// as surely as one missing. Names come out in upper case (`out/l` gives OUT.LST), `/V` suppresses
// the object, and of two listing names the first stays: `A/L` then `B/L` leaves only A.LST. With
// `/E` ahead of `/C` no .ASC is made, and a run without errors leaves no .ERR either.
TEST(CommandLine, OutputFilesAreNamedByTheirSwitches) {
  struct Case {
    std::vector<std::string> args;
    Files files;  // besides the source
  } cases[] = {
      {{"PROG.ASM"}, {"PROG.MUF"}},
      {{"PROG.ASM/V"}, {}},
      {{"prog.asm", "out/l"}, {"OUT.LST", "PROG.MUF"}},
      {{"PROG.ASM", "OBJ/B"}, {"OBJ.MUF"}},
      {{"PROG.ASM", "SYMS/S"}, {"PROG.MUF", "SYMS.REF"}},
      {{"PROG.ASM", "LST/X/L"}, {"LST.LST", "PROG.MUF"}},
      {{"PROG.ASM", "ERRS/C"}, {"ERRS.ASC", "PROG.MUF"}},
      {{"PROG.ASM", "ERRS/E/C"}, {"PROG.MUF"}},
      {{"PROG.ASM/V", "A/L", "B/L"}, {"A.LST"}},
  };
  for (const Case& c : cases) {
    Sandbox box;
    box.write("PROG.ASM", " .8 1\n");
    RunResult r = box.run(c.args);
    EXPECT_EQ(r.status, 0) << r.console;
    // The sandbox also holds the source, so it joins the expected names. The list is sorted
    // because vectors compare in order: OUT.LST, PROG.MUF plus the source becomes OUT.LST,
    // PROG.ASM, PROG.MUF.
    Files expected = c.files;
    expected.push_back("PROG.ASM");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(box.files(), expected) << c.args.back();
  }
}

// A file name with blanks arrives as one argument (the modules quote it).
TEST(CommandLine, ASourceNameWithBlanksIsOneArgument) {
  // Blanks inside a name are kept, in output names too, while those in front of it are dropped: `
  // my prog.asm` still gives MY PROG.MUF.
  struct Case {
    std::vector<std::string> args;
    Files files;  // besides the source
  } cases[] = {
      {{"my prog.asm"}, {"MY PROG.MUF"}},
      {{"my prog.asm", "out/l"}, {"MY PROG.MUF", "OUT.LST"}},
      {{"my prog.asm", "obj/b"}, {"OBJ.MUF"}},
      {{"  my prog.asm"}, {"MY PROG.MUF"}},
      {{"my prog.asm", "my prog/B"}, {"MY PROG.MUF"}},
      {{"my prog.asm", "my list/X/L"}, {"MY LIST.LST", "MY PROG.MUF"}},
  };
  for (const Case& c : cases) {
    Sandbox box;
    box.write("MY PROG.ASM", " .8 1\n");
    RunResult r = box.run(c.args);
    EXPECT_EQ(r.status, 0) << r.console;
    Files expected = c.files;
    expected.push_back("MY PROG.ASM");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(box.files(), expected) << c.args.front();
  }
}

// The directory has a dot of its own, so the extension must be looked for behind the last
// separator only. Cutting the path at its first dot would name the object V1.MUF instead of
// V1.2/PROG.MUF.
TEST(CommandLine, ObjectIsNamedAfterTheSourceFileNotItsDirectory) {
  Sandbox box;
  box.makeDir("V1.2");
  box.write("V1.2/PROG.ASM", " .8 1\n");
  RunResult r = box.run({"V1.2\\PROG.ASM"});
  EXPECT_EQ(r.status, 0) << r.console;
  EXPECT_TRUE(box.exists("V1.2/PROG.MUF"));
}

// NODIR does not exist, so the listing cannot be opened. The message names the file with the
// extension that `/L` added, not the bare argument.
TEST(CommandLine, UncreatableOutputIsFatal105) {
  Sandbox box;
  box.write("PROG.ASM", " .8 1\n");
  RunResult r = box.run({"PROG.ASM", "NODIR\\OUT/L"});
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.console.find("Fatal: 105, last filename: NODIR\\OUT.LST"), std::string::npos) << r.console;
}

// One argument carries five definitions. COUNT=-5 becomes FFFFFFFB and FLAG=1 becomes 00000001,
// high byte first; the closing 00 is the byte that `.DEFINED. E` yields here, even with `/DE=5` at
// the end of the argument.
TEST(CommandLine, PredefinedSymbols) {
  Sandbox box;
  box.write("PROG.ASM", " .32 COUNT,FLAG\n .8 .DEFINED. E\n");
  RunResult r = box.run({"PROG.ASM", "/DCOUNT=-5/DFLAG=1/DC=+3/DD=4/DE=5"});
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.errors.size(), 0u) << r.console;
  // Equal positions mean that the first LD in the object is the one followed by the expected data,
  // not some later record.
  EXPECT_EQ(withoutCarriageReturns(box.read("PROG.MUF")).find("LDFFFFFFFB0000000100.CS"),
            withoutCarriageReturns(box.read("PROG.MUF")).find("LD")) << box.read("PROG.MUF");
}

TEST(CommandLine, BareDTracesEveryLineRead) {
  Sandbox box;
  box.write("PROG.ASM", "X = 1 ; first\n");
  RunResult r = box.run({"PROG.ASM", "/D", "/V"});
  // Both passes echo the line, and the extra empty line at the end.
  std::size_t first = r.console.find("X = 1 ; first\n");
  // This has to stop the test when the line is missing: `first` would then be npos, `first + 1`
  // would wrap to 0, and the next search would start from the beginning.
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(r.console.find("X = 1 ; first\n", first + 1), std::string::npos);
}

TEST(CommandLine, ErrorFileExistsOnlyAfterErrors) {
  Sandbox box;
  box.write("GOOD.ASM", " .8 1\n");
  EXPECT_EQ(box.run({"GOOD.ASM", "GOOD/E"}).status, 0);
  EXPECT_FALSE(box.exists("GOOD.ERR"));
  EXPECT_TRUE(box.exists("GOOD.MUF"));

  // 300 does not fit in a byte. Such a line error takes the object away and creates the .ERR file,
  // but the exit status stays 0; 4 is for fatal stops.
  box.write("BAD.ASM", " .8 1\n .8 300\n");
  RunResult r = box.run({"BAD.ASM", "BAD/E"});
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(box.exists("BAD.MUF"));
  // Seven blanks, one for each character of the source line, put the caret in column 8, just
  // behind the last digit. The 21 after it is the message code.
  EXPECT_EQ(withoutCarriageReturns(box.read("BAD.ERR")), " .8 300\n       ^ 21\n");
}

// The `.INS` line gives way to the text it brings in, and the included `.END` ends only that file,
// since `.8 4` still follows. The conditional lines go along with the skipped `.8 3`. The second
// newline at the end is the extra empty line that closes the source.
TEST(CommandLine, ExpandedSourceInlinesIncludesAndDropsSkippedLines) {
  Sandbox box;
  box.write("INC.ASI", " .8 2 ; included\n .END\n");
  box.write("PROG.ASM", " .8 1\n .INS INC.ASI\n .IF 0\n .8 3\n .ENDIF\n .8 4\n");
  box.run({"PROG.ASM", "PROG/C"});
  EXPECT_EQ(withoutCarriageReturns(box.read("PROG.ASC")), " .8 1\n .8 2 ; included\n .8 4\n\n");
}

TEST(ErrorReporting, ColumnAtTheEndOfALine) {
  // Without trailing blanks the caret stands after the last character,
  // with trailing blanks on the last non-blank character.
  struct {
    const char* line;
    int column;
  } cases[] = {{" .8 300", 8}, {" .8 300   ", 7}, {" .8 300 ; note", 7}, {" .8 300;note", 8}, {" .8 1,", 7}};
  // Columns count from 1. ` .8 300` has seven characters, so the caret behind it is in column 8. A
  // comment after a blank acts like trailing blanks and gives 7, whereas one directly behind the
  // operand leaves the caret on its semicolon, again 8. The missing operand after `1,` is reported
  // in column 7, behind the comma.
  for (const auto& c : cases) {
    Assembled a = assemble(std::string(c.line) + "\n");
    ASSERT_EQ(a.run.errors.size(), 1u) << c.line << a.run.console;
    EXPECT_EQ(a.run.errors[0].column, c.column) << c.line;
    EXPECT_EQ(a.run.errors[0].line, 1);
    EXPECT_EQ(a.run.errors[0].file, "PROG.ASM");
  }
}

// 400 is too large as well, but the line is given up at 300, with the caret on the comma in column
// 8. The totals are two lines, the source line and the empty one at the end, and five symbols, the
// built-in TRUE, FALSE, APC, SYSDATE and SYSTIME.
TEST(ErrorReporting, OnlyTheFirstErrorOfALineCounts) {
  Assembled a = assemble(" .8 300,400\n");
  ASSERT_EQ(a.run.errors.size(), 1u);
  EXPECT_EQ(a.run.errors[0].column, 8);
  EXPECT_NE(a.run.console.find("Lines/Symbols/Errors:   2/5/1\n"), std::string::npos) << a.run.console;
}

TEST(ErrorReporting, CaretLinesAreNotSourceLines) {
  // A fed-back caret line is neither assembled nor counted.
  Assembled a = assemble(" .8 1\n   ^ 21\n .8 2\n");
  EXPECT_TRUE(a.run.errors.empty()) << a.run.console;
  // Three lines are the two `.8` statements and the empty one at the end; counting the caret line
  // would give four.
  EXPECT_NE(a.run.console.find("Lines/Symbols/Errors:   3/5/0\n"), std::string::npos) << a.run.console;
}

// Tabs are copied into the caret line and other characters become blanks, so the caret stays under
// its place whatever the tab width.
TEST(ErrorReporting, CaretLineKeepsTabsOfTheSource) {
  Sandbox box;
  box.write("BAD.ASM", "\t.8\t300\n");
  box.run({"BAD.ASM", "BAD/E"});
  EXPECT_EQ(withoutCarriageReturns(box.read("BAD.ERR")), "\t.8\t300\n\t  \t   ^ 21\n");
}

// Eight lines are the five of PROG.ASM and the one of INC.ASI, plus an empty line at the end of
// each file. The binary size of 3 is one byte from `.8` and two from `.16`.
TEST(Statistics, ConsoleLayout) {
  Sandbox box;
  box.write("INC.ASI", " .8 1\n");
  box.write("PROG.ASM", ".IF 1\n .INS INC.ASI\n.ELSE\n.ENDIF\n .16 5\n");
  RunResult r = box.run({"PROG.ASM"});
  EXPECT_NE(r.console.find("\nZEDE macro assembler v1.5.0 Jul 22 1999\n\nPass 1\n\nPass 2\n\nStatistics\n"
                           ".IF/.ELSE/.ENDIF:       1/1/1\n"
                           ".INS/.REF/Binary size:  1/0/3\n"
                           "Lines/Symbols/Errors:   8/5/0\n"),
            std::string::npos)
      << r.console;
}

TEST(Statistics, ExitStatusIsZeroDespiteLineErrors) {
  Assembled a = assemble(" .8 300\n");
  EXPECT_EQ(a.run.status, 0);
  EXPECT_TRUE(a.muf.empty());
}

// Code 21 has two entries and takes the first. Code 2 must match a whole entry number, so the
// lines starting with 21 do not serve it.
TEST(MessageFile, TextsComeFromTheFirstMatchingEntry) {
  Sandbox box;
  box.makeDir("TOOLS");
  box.write("TOOLS/tarner.txt", "21 Value too large\n21 second text\n  \n");
  box.write("PROG.ASM", " .8 300\n .8 \"AB\"\n");
  RunResult r = box.run({"PROG.ASM", "/A" + dosName(box.dir()) + "\\TOOLS"});
  ASSERT_EQ(r.errors.size(), 2u) << r.console;
  EXPECT_EQ(r.errors[0].text, "Value too large");
  EXPECT_EQ(r.errors[1].text, "2");  // no entry: the code itself
}

TEST(MessageFile, FoundThroughTheEnvironmentPath) {
  Sandbox box;
  box.makeDir("BIN");
  box.write("BIN/tarner.txt", "21 From the path\n");
  box.write("PROG.ASM", " .8 300\n");
  box.path = box.dir() + "/BIN";
  EXPECT_EQ(box.run({"PROG.ASM"}).errors.at(0).text, "From the path");
  // The directory now in ZEDE holds no message file, and the text falls back to the bare code.
  // PATH is thus not searched after ZEDE but replaced by it.
  box.zede = box.dir();  // ZEDE wins over PATH
  EXPECT_EQ(box.run({"PROG.ASM"}).errors.at(0).text, "21");
}

// What comes with the program is found beside it, after the directories
// of /A and of the environment; a .REF file is the user's and is not.
TEST(FilesBesideTheProgram, FoundAfterTheSearchPath) {
  Sandbox box;
  box.makeDir("BIN");
  box.makeDir("ENV");
  box.write("BIN/tarner.txt", "21 From beside the program\n");
  box.write("BIN/T.PRO", demoDescription().fileText());
  box.write("BIN/SYMS.REF", "X = 1\n");
  box.write("PROG.ASM", " .PROC T\n LDA #1\n .8 300\n");
  // With no message file in the other places at first, both the texts and T.PRO must come from
  // here. The single error also shows that `LDA #1` assembled with the description found.
  box.programDir = box.dir() + "/BIN";
  RunResult r = box.run({"PROG.ASM"});
  EXPECT_NE(r.console.find("T.PRO rev"), std::string::npos) << r.console;
  ASSERT_EQ(r.errors.size(), 1u) << r.console;
  EXPECT_EQ(r.errors[0].text, "From beside the program");

  box.write("ENV/tarner.txt", "21 From the environment\n");
  box.zede = box.dir() + "/ENV";
  EXPECT_EQ(box.run({"PROG.ASM"}).errors.at(0).text, "From the environment");

  // SYMS.REF does exist in BIN, so the fatal stop comes from where it lies and not from its
  // absence.
  box.write("REF.ASM", " .REF SYMS\n");
  EXPECT_NE(box.run({"REF.ASM"}).console.find("Fatal: "), std::string::npos);
}

// `1 a` is too short to be an entry and ends the reading, so the entry for 21 behind it is not
// seen and the code stands in for the text.
TEST(MessageFile, ShortLineEndsTheFile) {
  Sandbox box;
  box.write("tarner.txt", "1 a\n21 after\n");
  box.write("PROG.ASM", " .8 300\n");
  EXPECT_EQ(box.run({"PROG.ASM"}).errors.at(0).text, "21");
}

TEST(CommandLine, FoundFilesShowTheirDirectoryJoinedWithTheHostSeparator) {
#ifdef _WIN32
  const std::string separator = "\\";
#else
  const std::string separator = "/";
#endif
  Sandbox box;
  box.makeDir("SRC");
  box.makeDir("BIN");
  box.write("SRC/INC.ASI", " .8 300\n");
  box.write("BIN/DEFS.REF", "COUNT=1\n");
  box.write("PROG.ASM", " .INS INC.ASI\n .REF DEFS\n .8 COUNT\n");
  box.path = box.dir() + "/BIN";
  RunResult r = box.run({"PROG.ASM", "/ISRC"});
  ASSERT_EQ(r.errors.size(), 1u) << r.console;
  EXPECT_EQ(r.errors[0].file, "SRC" + separator + "INC.ASI");
  EXPECT_NE(r.console.find("Load " + box.dir() + "/BIN" + separator + "DEFS.REF <1 symbols>"), std::string::npos)
      << r.console;
}

// A run that stops at a fatal error leaves an object that is empty or cut
// short: it is removed, whatever the pass; the listing stays.
TEST(FatalStop, LeavesNoObjectFile) {
  const char* sources[] = {
      " .8 1\n .INS NOTHERE.ASM\n .8 2\n",  // pass 1, after code
      " .8 1\n .MACRO M\n .8 2\n",          // the end of pass 1
      " .INS NOTHERE.ASM\n",                  // before any code
  };
  for (const char* source : sources) {
    SCOPED_TRACE(source);
    // A new sandbox for each source, so that no file left by one case can decide the checks of the
    // next.
    Sandbox box;
    box.write("PROG.ASM", source);
    RunResult r = box.run({"PROG.ASM", "PROG/L"});
    EXPECT_EQ(r.status, 4) << r.console;
    EXPECT_NE(r.console.find("Fatal: "), std::string::npos) << r.console;
    EXPECT_FALSE(box.exists("PROG.MUF"));
    EXPECT_TRUE(box.exists("PROG.LST"));
  }
}

#ifndef _WIN32
TEST(CommandLine, InputNamesIgnoreLetterCaseOnCaseSensitiveHosts) {
  Sandbox box;
  box.makeDir("src");
  box.write("src/prog.asm", " .ins inc.asi\n");
  box.write("src/inc.asi", " .8 7\n");
  RunResult r = box.run({"src\\prog.asm", "/Isrc"});
  EXPECT_EQ(r.status, 0) << r.console;
  EXPECT_TRUE(r.errors.empty()) << r.console;
  // The test asks only that the object was made. The directory may appear in either case, or the
  // backslash may have become part of the file name.
  EXPECT_TRUE(box.exists("SRC/PROG.MUF") || box.exists("src/PROG.MUF") || box.exists("SRC\\PROG.MUF"));
}

// Opening /dev/full succeeds and writing to it fails, so this reaches the failure after creation,
// which gives the same code 105. The source makes 64,000 bytes of data, 2000 lines of eight 4-byte
// values, so that output is written in quantity.
TEST(OutputFailure, FullDiskIsReportedAndLeavesNoObject) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  Sandbox box;
  std::string source;
  for (int i = 0; i < 2000; ++i) source += " .32 1,2,3,4,5,6,7,8\n";
  box.write("PROG.ASM", source);
  ASSERT_EQ(::symlink("/dev/full", (box.dir() + "/PROG.MUF").c_str()), 0);
  RunResult r = box.run({"PROG.ASM"});
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.console.find("Fatal: 105, last filename: PROG.MUF\n"), std::string::npos) << r.console;
  EXPECT_FALSE(box.exists("PROG.MUF"));
}

// Without a listing, the cross reference table makes one at the end of the
// run; where it cannot, the run ends naming it.
TEST(OutputFailure, ListingMadeForTheCrossReferenceNamedWhereItCannotBeMade) {
  Sandbox box;
  box.write("PROG.ASM", "START: .8 1\n .16 START\n");
  // A directory of that name keeps the listing from being created. As `/X` alone asks for it only
  // after the passes, the object has been written by then and must still be removed.
  box.makeDir("XR.LST");
  RunResult r = box.run({"PROG.ASM", "XR/X"});
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.console.find("Fatal: 105, last filename: XR.LST\n"), std::string::npos) << r.console;
  EXPECT_FALSE(box.exists("PROG.MUF"));
}
#endif

// A write that fails ends the run as an output that could not be created,
// whichever output it was; in memory any of them can fail from its first
// write.
struct FailingOutput {
  // Arguments added after the source name; empty for the object, which is written without any
  // switch.
  std::vector<std::string> switches;
  const char* name;
};

class OutputWriteFailure : public ::testing::TestWithParam<FailingOutput> {};

TEST_P(OutputWriteFailure, EndsTheRunNamingTheFile) {
  Sandbox box(Sandbox::Storage::Memory);
  box.write("PROG.ASM", "START: .8 1,2\n .16 START\n");
  // Set before the run, so the very first write to this output fails while the others work.
  box.failWritesTo(GetParam().name);
  std::vector<std::string> args{"PROG.ASM"};
  args.insert(args.end(), GetParam().switches.begin(), GetParam().switches.end());
  RunResult r = box.run(args);
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.console.find(std::string("Fatal: 105, last filename: ") + GetParam().name + "\n"), std::string::npos)
      << r.console;
}

// The listing appears twice because it is made in two ways: from the start with `/L`, and at the
// end of the run for the table of `/X`.
INSTANTIATE_TEST_SUITE_P(EachOutput, OutputWriteFailure,
                         ::testing::Values(FailingOutput{{}, "PROG.MUF"}, FailingOutput{{"OUT/L"}, "OUT.LST"},
                                           FailingOutput{{"SYM/S"}, "SYM.REF"},
                                           FailingOutput{{"XR/X"}, "XR.LST"}));

}  // namespace
}  // namespace tarn::test
