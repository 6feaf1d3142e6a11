// The native program's option form: each option against the ZEDE switch it
// stands for, the usage errors, help and version.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "command_front.h"
#include "pro_builder.h"
#include "sandbox.h"

namespace tarn::test {
namespace {

using Args = std::vector<std::string>;

// Every regular file below the sandbox, by its path from there, with its bytes.
std::map<std::string, std::string> filesBelow(const Sandbox& box) {
  // Keys are paths and values are whole contents, so two runs can be compared as maps. Directories
  // are passed over, which means an empty folder a run leaves behind would not show here.
  std::map<std::string, std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(box.dir()))
    if (entry.is_regular_file()) {
      // The generic form separates folders with "/" on every platform, so keys match literals such
      // as "SRC/DEFS.MUF" and can be handed back to the sandbox for reading.
      const std::string name = std::filesystem::relative(entry.path(), box.dir()).generic_string();
      found[name] = box.read(name);
    }
  return found;
}

// Names in upper case: the ZEDE form reads its command line so, and the
// listing shows the description's path as it was found.
void writeFixture(const Sandbox& box) {
  // The folders come first, because the files below are written into them.
  box.makeDir("SRC");
  box.makeDir("INC");
  box.makeDir("PROCS");
  box.makeDir("OBJ");
  // Assembles only with both search paths given: PART.ASI lies in INC and T.PRO in PROCS, neither
  // beside this source. START and INNER tie the two source files together in the .16 line.
  box.write("SRC/PROG.ASM", " .PROC T\n .TITLE option form\nSTART: LDA #1\n .INS PART.ASI\n .16 START, INNER\n");
  // A, B, C and D are defined nowhere in the source, so their values can come only from the
  // command line.
  box.write("SRC/DEFS.ASM", " .PROC T\n .32 A, B, C, D\n");
  box.write("INC/PART.ASI", "INNER: LDA #16'42\n");
  box.write("PROCS/T.PRO", demoDescription().fileText());
  // Wrong on purpose, to give the error file something to hold: the second LDA has no operand, and
  // 300 does not fit the 8 bits of .8.
  box.write("BAD.ASM", " .PROC T\n LDA #1\n LDA #\n .8 300\n");
}

// Each case names the same run twice; the files each form writes are
// paired up and must hold the same bytes, and neither form writes more.
TEST(OptionForm, WritesWhatTheZedeSwitchesWrite) {
  struct Case {
    Args options, zede;
    // Key is the file the ZEDE form writes, value its counterpart from the option form. The names
    // differ in case: an object named after SRC/DEFS.ASM is SRC/DEFS.MUF in one and SRC/DEFS.muf
    // in the other.
    std::map<std::string, std::string> optionFileForZedeFile;
  } cases[] = {
      {{"-l", "out.lst", "-A", "PROCS", "-D", "A=1", "-D", "b=-2", "-D", "C=-2147483648", "-D", "D=4294967295",
        "SRC/DEFS.ASM"},
       {"src\\defs.asm", "OUT/L", "/Aprocs", "/DA=1/DB=-2/DC=-2147483648/DD=4294967295"},
       {{"OUT.LST", "out.lst"}, {"SRC/DEFS.MUF", "SRC/DEFS.muf"}}},
      {{"-x", "-o", "OBJ/p.muf", "-s", "syms.ref", "-I", "INC", "-A", "PROCS", "SRC/PROG.ASM"},
       {"src\\prog.asm", "OBJ\\P/B", "SYMS/S", "/Iinc", "/Aprocs", "SRC\\PROG/X/L"},
       {{"OBJ/P.MUF", "OBJ/p.muf"}, {"SYMS.REF", "syms.ref"}, {"SRC/PROG.LST", "SRC/PROG.lst"}}},
      {{"-x", "-l", "both.lst", "-A", "PROCS", "-I", "INC", "SRC/PROG.ASM"},
       {"src\\prog.asm", "BOTH/X/L", "/Aprocs", "/Iinc"},
       {{"BOTH.LST", "both.lst"}, {"SRC/PROG.MUF", "SRC/PROG.muf"}}},
      {{"-c", "all.asc", "-A", "PROCS", "-IINC", "SRC/PROG.ASM"},
       {"src\\prog.asm", "ALL/C", "/Aprocs", "/Iinc"},
       {{"ALL.ASC", "all.asc"}, {"SRC/PROG.MUF", "SRC/PROG.muf"}}},
      {{"-e", "errs.err", "-APROCS", "-l", "bad.lst", "BAD.ASM"},
       {"bad.asm", "ERRS/E", "/Aprocs", "BAD/L"},
       {{"ERRS.ERR", "errs.err"}, {"BAD.LST", "bad.lst"}}},
  };
  for (const Case& c : cases) {
    // Each form gets its own sandbox with the same fixture, so neither run can see or overwrite
    // the other's files.
    Sandbox zedeBox, optionBox;
    for (const Sandbox* box : {&zedeBox, &optionBox}) writeFixture(*box);
    // Taken before either run. Both boxes were filled alike, so this one snapshot serves for both.
    const std::map<std::string, std::string> fixture = filesBelow(zedeBox);
    const RunResult zedeRun = zedeBox.runCommand(c.zede);
    const RunResult optionRun = optionBox.runCommand(c.options);
    const std::string label = c.options.front() + " ... " + c.options.back();
    // Status 0 is expected for BAD.ASM too: errors in the source go to the error file and do not
    // make the run fail.
    EXPECT_EQ(zedeRun.status, 0) << label << zedeRun.console;
    EXPECT_EQ(optionRun.status, 0) << label << optionRun.console << optionRun.diagnostics;
    std::map<std::string, std::string> zedeFiles = filesBelow(zedeBox), optionFiles = filesBelow(optionBox);
    for (const auto& [name, bytes] : fixture) {
      // An input the run had deleted would be looked up as an empty string and differ from its
      // bytes here. Erasing the inputs afterwards leaves just the files each run added.
      EXPECT_EQ(optionFiles[name], bytes) << label << ": " << name;
      zedeFiles.erase(name);
      optionFiles.erase(name);
    }
    // Together with the lookups below, equal counts prove that there is no output beyond the
    // listed pairs.
    EXPECT_EQ(zedeFiles.size(), c.optionFileForZedeFile.size()) << label;
    EXPECT_EQ(optionFiles.size(), c.optionFileForZedeFile.size()) << label;
    for (const auto& [zedeName, optionName] : c.optionFileForZedeFile) {
      // Presence is asserted first, since the lookup with [] further down would create a missing
      // entry, and two missing files would then compare as equal.
      ASSERT_TRUE(zedeFiles.count(zedeName)) << label << ": " << zedeName;
      ASSERT_TRUE(optionFiles.count(optionName)) << label << ": " << optionName;
      EXPECT_EQ(optionFiles[optionName], zedeFiles[zedeName]) << label << ": " << optionName;
    }
  }
}

// A source path of exactly `length` characters below the sandbox: folders
// of 200 characters, then a file name that fills up to the length.
std::string sourcePathOfLength(std::size_t length) {
  // For 1024, four folders of 201 characters with their slash make 804 and leave 220 for the name.
  // A folder is added only while more than 220 remain, so at least 20 are left over and the
  // subtraction below cannot wrap.
  std::string path;
  while (length - path.size() > 220) path += std::string(200, 'd') + "/";
  // The 4 is the length of ".asm": for 255, one folder leaves 54, which becomes 50 letters and the
  // extension.
  return path + std::string(length - path.size() - 4, 'p') + ".asm";
}

// Paths are taken as written: blanks, "..", dotted folders, and longer
// than a ZEDE command line could carry.
TEST(OptionForm, TakesPathsAsWritten) {
  // 362 characters in all, in parts of 120, so that the path is long while each single name stays
  // short.
  const std::string deep = std::string(120, 'd') + "/" + std::string(120, 'e') + "/" + std::string(120, 'f');
  struct Case {
    // The object is expected beside the source, with .muf in place of the extension, or appended
    // where there is none, as for "plain/prog".
    std::string dir, source, object;
  } cases[] = {
      {"my src", "my src/../my src/prog.asm", "my src/prog.muf"},
      {"v1.2", "v1.2/prog.asm", "v1.2/prog.muf"},
      {deep, deep + "/prog.s", deep + "/prog.muf"},
      {"plain", "plain/prog", "plain/prog.muf"},
  };
  for (const Case& c : cases) {
    Sandbox box;
    std::filesystem::create_directories(box.dir() + "/" + c.dir);
    // Written by the plain folder and file name, while the run gets the source path as listed,
    // ".." included.
    box.write(c.dir + "/" + std::filesystem::path(c.source).filename().string(), " .8 1\n");
    const RunResult r = box.runCommand({"-l", c.dir + "/prog.lst", c.source});
    EXPECT_EQ(r.status, 0) << c.source << r.console << r.diagnostics;
    EXPECT_TRUE(box.exists(c.object)) << c.object;
    EXPECT_TRUE(box.exists(c.dir + "/prog.lst")) << c.dir;
  }
}

TEST(OptionForm, TakesLongPathsWhole) {
  // The lengths lie just below and exactly at 256 and 1024.
  for (std::size_t length : {255u, 256u, 1023u, 1024u}) {
    Sandbox box;
    const std::string source = sourcePathOfLength(length);
    // Stops the test if the helper misses the length, as the cases would then prove nothing.
    ASSERT_EQ(source.size(), length);
    std::filesystem::create_directories(std::filesystem::path(box.dir() + "/" + source).parent_path());
    box.write(source, " .8 1\n");
    const std::string object = source.substr(0, length - 4) + ".muf";
    // The error file's path is 4 characters longer than the source's, so the longest path here has
    // 1028.
    const RunResult r = box.runCommand({"-e", source + ".err", source});
    EXPECT_EQ(r.status, 0) << length << r.console << r.diagnostics;
    EXPECT_TRUE(box.exists(object)) << length;
    // Made and, with no error in the source, removed again.
    EXPECT_FALSE(box.exists(source + ".err")) << length;
  }
}

TEST(OptionForm, RefusesAWrongCommandLineBeforeWritingAnything) {
  struct Case {
    Args args;
    // The whole first line including its line end, so the part quoted from the argument is checked
    // too, even when it is empty as for "A=".
    std::string error;
  } cases[] = {
      {{"-o"}, "tarn: -o needs a file name\n"},
      {{"-I", "", "p.asm"}, "tarn: -I needs a directory\n"},
      {{"-q", "p.asm"}, "tarn: unknown option -q\n"},
      {{"--list", "p.asm"}, "tarn: unknown option --list\n"},
      {{"-l", "p.lst"}, "tarn: no source file given\n"},
      {{"-x", "p.asm", "q.asm"}, "tarn: one source file only, not also q.asm\n"},
      {{"-e", "p.err", "-c", "p.asc", "p.asm"}, "tarn: -e and -c name one file: give one of them\n"},
      {{"-D", "A", "p.asm"}, "tarn: -D wants NAME=VALUE, a symbol name and a decimal value: A\n"},
      {{"-D", "1A=2", "p.asm"}, "tarn: -D wants NAME=VALUE, a symbol name and a decimal value: 1A=2\n"},
      {{"-D", "A B=2", "p.asm"}, "tarn: -D wants NAME=VALUE, a symbol name and a decimal value: A B=2\n"},
      {{"-D", "A=", "p.asm"}, "tarn: -D A: the value must be a decimal number of 32 bits: \n"},
      {{"-D", "A=16'FF", "p.asm"}, "tarn: -D A: the value must be a decimal number of 32 bits: 16'FF\n"},
      {{"-D", "A=4294967296", "p.asm"}, "tarn: -D A: the value must be a decimal number of 32 bits: 4294967296\n"},
      {{"-D", "A=-2147483649", "p.asm"}, "tarn: -D A: the value must be a decimal number of 32 bits: -2147483649\n"},
      {{"-DA=1", "-DB=1", "-DC=1", "-DD=1", "-DE=1", "p.asm"}, "tarn: -D: at most four symbols can be predefined\n"},
      {{"-o", "p.asm", "p.asm"}, "tarn: an output file may not be the source, p.asm\n"},
      {{"-x", "-l", "p.xrf", "p.asm"}, "tarn: -x: the listing may not be named like its table, p.xrf\n"},
  };
  for (const Case& c : cases) {
    Sandbox box;
    // A source that would assemble, so a refusal can come only from the arguments. The number
    // cases lie one beyond the accepted limits: 4294967296 above, -2147483649 below.
    box.write("p.asm", " .8 1\n");
    const RunResult r = box.runCommand(c.args);
    EXPECT_EQ(r.status, 2) << c.error;
    // The message must come first. The usage text may follow anywhere after it, which the next
    // check looks for.
    EXPECT_EQ(r.diagnostics.substr(0, c.error.size()), c.error);
    EXPECT_NE(r.diagnostics.find(kTarnUsage), std::string::npos) << c.error;
    EXPECT_EQ(r.console, "") << c.error;
    EXPECT_EQ(box.files(), std::vector<std::string>{"p.asm"}) << c.error;
  }
}

TEST(OptionForm, HelpAndVersionGoToStandardOutput) {
  struct Case {
    Args args;
    // Just the beginning is compared, which leaves the version number free to change.
    std::string start;
  } cases[] = {
      {{"--help"}, kTarnUsage},
      {{"-h"}, kTarnUsage},
      {{"-l", "x.lst", "--help", "p.asm"}, kTarnUsage},
      {{"--version"}, "tarn (ZEDE tools) "},
  };
  for (const Case& c : cases) {
    Sandbox box;
    box.write("p.asm", " .8 1\n");
    const RunResult r = box.runCommand(c.args);
    EXPECT_EQ(r.status, 0) << c.args[0];
    EXPECT_EQ(r.console.substr(0, c.start.size()), c.start);
    EXPECT_EQ(r.diagnostics, "") << c.args[0];
    // The help case with -l x.lst and a source shows that --help wins wherever it stands: neither
    // a listing nor an object appears.
    EXPECT_EQ(box.files(), std::vector<std::string>{"p.asm"}) << c.args[0];
  }
}

TEST(OptionForm, NoArgumentShowsTheUsage) {
  Sandbox box;
  const RunResult r = box.runCommand({});
  EXPECT_EQ(r.status, 2);
  // Compared whole, unlike for a wrong command line: no error message precedes the usage, though
  // the status is 2 as well.
  EXPECT_EQ(r.diagnostics, kTarnUsage);
  EXPECT_EQ(r.console, "");
}

// The ZEDE form is read as tarn.exe reads it whenever the first argument
// does not start with '-', even where a later one does.
TEST(OptionForm, AFirstArgumentWithoutDashIsTheZedeForm) {
  Sandbox box;
  box.write("P.ASM", " .8 1\n");
  // Lower-case p.asm finds P.ASM because this form reads names in upper case. The listing comes
  // from L/L.
  const RunResult r = box.runCommand({"p.asm", "-l", "x.lst", "L/L"});
  EXPECT_EQ(r.status, 0) << r.console << r.diagnostics;
  // The full list shows that "-l" and "x.lst" did not act as an option: there is no x.lst in
  // either case.
  EXPECT_EQ(box.files(), (std::vector<std::string>{"L.LST", "P.ASM", "P.MUF"}));
}

}  // namespace
}  // namespace tarn::test
