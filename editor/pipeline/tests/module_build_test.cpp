// The handlers' build slot: module selection, the run, error markers in the
// documents the messages name, and the result text the build run reads.
#include "module_build.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fixed_text.h"
#include "handler_windows.h"
#include "language_handler.h"
#include "language_registry.h"
#include "module_file.h"
#include "open_documents.h"
#include "quiet_build.h"
#include "text_file.h"
#include "work_directory.h"

namespace zede::wren {
namespace {

// Stands in for the compiler: writes the output a test gives it into the
// capture file, or fails to start.
class ScriptedOutput : public ProcessRunner {
 public:
  // Records the command before looking at result, so a failed start shows up in commandLines too.
  // With writeOutput false the caller still gets the capture path but finds no file there, which
  // plays a run that left no output.
  int runCaptured(const std::string& commandLine, const char* environment, std::string* capturePath) override {
    commandLines.push_back(commandLine);
    if (result != 0) return result;
    if (capturePath) {
      *capturePath = workPath + kPathSeparator + kCaptureFileName;
      if (writeOutput) writeTextFile(*capturePath, output);
    }
    return 0;
  }
  int runDetached(const std::string&, const char*) override { return kRunStartFailed; }

  std::string workPath;
  std::string output;
  bool writeOutput = true;
  int result = 0;
  std::vector<std::string> commandLines;
};

// ctest runs the cases in parallel processes: a folder of its own each.
std::string caseRoot() {
  return testing::TempDir() + "wren_module_build_" + testing::UnitTest::GetInstance()->current_test_info()->name();
}

// Joins a ModuleBuild, the language registry and the open documents to the scripted runner, so a
// test only sets the runner's output and calls build. Members are initialised in the order they
// are declared: root before the work directory made from it, tables before modules, languages
// before documents. lent comes last because it refers to several of the others, and so it is
// destroyed first.
class ModuleRuns : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove_all(root);
    source = root + kPathSeparator + "src";
    request.wrenPath = "C:\\Wren";
    std::filesystem::create_directories(source);
    std::filesystem::create_directories(work.path());
    runner.workPath = work.path();
    // Two assembler modules, one to be chosen by name and one to be the last of the table. The
    // first letter of an ERR pattern is its class: E messages are counted, a W message is marked
    // but not counted, and an F message fails the build.
    tables.of("LangAsm") = readModules(
        "[ZEDE]\nCMDLINE=tarn $(srcfile).$(srcext) $(srcfile)/B\nOBJECTNAME=$(srcfile).MUF\nOBJECTFORMAT=8\n"
        "OTHERNAMES=$(srcfile).LST;missing.txt\nERR=E$f $l:$c $m\nERR=FFatal: $m\nERR=Wwarning $f $l:$c $m\n\n"
        "[LAST]\nCMDLINE=other $(srcfile)\nOBJECTNAME=$(srcfile).out\n");
    tables.of("LangC") = readModules("[GCC]\nSIMPLE=0\nENV=openfile x\nOBJECTNAME=$(srcfile).hex\n");
  }
  // Also closes documents the build opened itself, such as defs.asm in the first test.
  void TearDown() override {
    for (Document* document : documents.all()) documents.close(document);
  }

  // EXPECT, because a fatal ASSERT can only stand in a function that returns void.
  std::string sourceFile(const char* name, const char* text) {
    std::string path = source + kPathSeparator + name;
    EXPECT_TRUE(writeTextFile(path, text));
    return path;
  }

  int build(Document& document, const char* mainSource) {
    return document.handler()->build(document, mainSource, result, source);
  }

  std::string root = caseRoot(), source, result;
  ScriptedOutput runner;
  QuietBuild quiet;
  ModuleTables tables;
  ModuleBuild modules{tables};
  NoHandlerWindows windows;
  LanguageRegistry languages{{modules, windows}};
  OpenDocuments documents{languages};
  WorkDirectory work{root + kPathSeparator + "work"};
  BuildRequest request;
  BuildEnvironment environment{runner, quiet, documents, quiet, modules, work};
  BuildResult built;
  ModuleBuild::Lent lent{modules, request, environment, built};
};

TEST_F(ModuleRuns, MessagesBecomeMarkersInTheDocumentsTheyName) {
  Document* main = documents.open(sourceFile("main.asm", "l0\nl1\nl2\nl3\n .ins defs.asm\n"));
  ASSERT_NE(nullptr, main);
  sourceFile("defs.asm", "d0\nd1\nd2\n");
  sourceFile("main.lst", "stale listing\n");
  runner.output =
      "ZEDE macro assembler\n"
      "MAIN.ASM 3:5 Unknown mnemonic\n"
      "defs.asm 1:2 Undefined symbol\n"
      "warning MAIN.ASM 1:1 Unused\n"
      "2 errors\n";
  // What the assembler would leave behind: OTHERNAMES gives main.LST, which the build brings to
  // the source folder. missing.txt is listed there too but does not exist, and that must not fail
  // the build.
  writeTextFile(work.path() + kPathSeparator + "main.LST", "new listing\n");

  EXPECT_EQ(2, build(*main, "main.asm"));
  // The object file's path, a line feed, then the module's OBJECTFORMAT, here 8.
  EXPECT_EQ(work.path() + kPathSeparator + "main.MUF\n8", result);
  EXPECT_EQ((std::vector<std::string>{"tarn main.asm main/B"}), runner.commandLines);

  // Above the line of that number, counted from 0; earlier markers do not
  // shift later ones.
  EXPECT_EQ("\\error:1|Unused", main->lineText(1));
  EXPECT_EQ("l1", main->lineText(2));
  EXPECT_EQ("\\error:5|Unknown mnemonic", main->lineText(4));
  EXPECT_EQ("l3", main->lineText(5));

  // Holds the other documents that got markers; the one being built is not in it.
  ASSERT_EQ(1u, built.touched.size());
  Document* defs = built.touched[0];
  EXPECT_EQ(defs, documents.find(source + kPathSeparator + "defs.asm"));
  EXPECT_EQ("d0", defs->lineText(0));
  EXPECT_EQ("\\error:2|Undefined symbol", defs->lineText(1));
  EXPECT_EQ("d1", defs->lineText(2));

  std::string listing;
  ASSERT_TRUE(readTextFile(source + kPathSeparator + "main.LST", listing));
  EXPECT_EQ("new listing\n", listing);
}

TEST_F(ModuleRuns, AFatalMessageFailsTheBuild) {
  Document* main = documents.open(sourceFile("main.asm", "x\n"));
  runner.output = "Fatal: Cannot open file, last filename: GONE.INS\n";
  EXPECT_EQ(-2, build(*main, "main.asm"));
  EXPECT_EQ("Fatal error: Cannot open file, last filename: GONE.INS", result);
}

TEST_F(ModuleRuns, AnUnknownModuleNameBuildsWithTheLastModule) {
  Document* main = documents.open(sourceFile("main.asm", "x\n"));
  // No section is called HC11, so LAST is used. It has no OBJECTFORMAT, hence the 0 after the
  // object path.
  main->handler()->setModuleName("HC11");
  EXPECT_EQ(0, build(*main, "main.asm"));
  EXPECT_EQ((std::vector<std::string>{"other main"}), runner.commandLines);
  EXPECT_EQ(work.path() + kPathSeparator + "main.out\n0", result);
}

TEST_F(ModuleRuns, FailuresOfTheAssemblerRun) {
  Document* main = documents.open(sourceFile("main.asm", "x\n"));
  runner.result = kRunCancelled;
  EXPECT_EQ(kRunCancelled, build(*main, "main.asm"));
  EXPECT_EQ("Could not execute assembler", result);

  runner.result = 0;
  runner.writeOutput = false;
  std::filesystem::remove(work.path() + kPathSeparator + kCaptureFileName);
  EXPECT_EQ(-2, build(*main, "main.asm"));
  EXPECT_EQ("Could not get assembler output", result);

  // The table is consulted at each build, so emptying it takes effect at once, and without a
  // module there is nothing to start.
  tables.of("LangAsm").clear();
  EXPECT_EQ(kRunStartFailed, build(*main, "main.asm"));
  EXPECT_EQ("Could not execute assembler", result);
}

TEST_F(ModuleRuns, FailuresOfTheCompilerRun) {
  Document* main = documents.open(sourceFile("main.c", "int x;\n"));
  ASSERT_NE(nullptr, main->handler());
  // A script without execr leaves no capture file.
  EXPECT_EQ(-2, build(*main, "main.c"));
  EXPECT_EQ("Could not get compiler output", result);

  tables.of("LangC").clear();
  EXPECT_EQ(-1, build(*main, "main.c"));
  EXPECT_EQ("Invalid compiler name", result);
}

// There is no Lent object here, so the module build has no request or environment to work with.
// Even a good module table then gives a negative result and the text of a failed start.
TEST(ModuleBuildOutsideABuild, NothingRuns) {
  ScriptedOutput runner;
  ModuleTables tables;
  tables.of("LangAsm") = readModules("[ZEDE]\nCMDLINE=tarn $(srcfile)\n");
  ModuleBuild modules{tables};
  std::string result;
  EXPECT_GT(0, modules.runModule(ModuleRunKind::Assembler, kAssemblerInfo, "ZEDE", "main.asm", "", result));
  EXPECT_EQ("Could not execute assembler", result);
  EXPECT_TRUE(runner.commandLines.empty());
}

}  // namespace
}  // namespace zede::wren
