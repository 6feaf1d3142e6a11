/*
 * Runs small modules through runModule and checks the programs they ask for, the files they write,
 * and the code and message they end with. No process is started: a ProcessRunner subclass notes
 * the request and answers from a queue of results, while the script's files are real and land in a
 * folder per test. The fixture joins the two by giving the runner the same folder as the path
 * values, so queued results must be set before the module runs and the output is checked after it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fixed_text.h"
#include "module_file.h"
#include "run_module.h"
#include "text_file.h"

namespace zede::wren {
namespace {

// Records the programs a module runs instead of running them.
class RecordingRunner : public ProcessRunner {
 public:
  struct Run {
    std::string commandLine;
    std::vector<std::string> environment;  // empty: the editor's own
    // Kept apart from the list because a null environment and an empty block would both leave that
    // list empty.
    bool inheritsEnvironment;
    bool captured;
  };

  // Serves both ways of running: a null capturePath means the output is not captured, which is how
  // the tests tell exec from execr.
  int runCaptured(const std::string& commandLine, const char* environment, std::string* capturePath) override {
    Run run{commandLine, {}, environment == nullptr, capturePath != nullptr};
    // The block is a row of zero-terminated strings closed by an empty one. For "A=1", "B=2" the
    // step is 3 + 1, landing on B, and the next lands on the closing zero.
    for (const char* entry = environment; entry && *entry; entry += std::strlen(entry) + 1)
      run.environment.emplace_back(entry);
    runs.push_back(run);
    // Filled in even when the queued result is a failure.
    if (capturePath) *capturePath = workPath + kPathSeparator + kCaptureFileName;
    return results.empty() ? 0 : takeResult();
  }
  // Fails without recording, so a module started this way would be missing from runs.
  int runDetached(const std::string&, const char*) override { return kRunStartFailed; }

  // Needs a non-empty queue, since front() on an empty vector is undefined; runCaptured checks
  // this first.
  int takeResult() {
    int result = results.front();
    results.erase(results.begin());
    return result;
  }

  std::string workPath;
  std::vector<Run> runs;
  std::vector<int> results;  // what the runs return in turn, 0 once used up
};

class CompilationScript : public testing::Test {
 protected:
  void SetUp() override {
    // ctest runs the cases in parallel processes: a folder of its own each.
    work = testing::TempDir() + "wren_script_work_" + testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(work);
    // Parents are created too: the name of a parameterized test holds a slash, as in
    // EndsTheScriptWithItsMessage/0, and so becomes two nested folders.
    std::filesystem::create_directories(work);
    runner.workPath = work;
  }

  // An empty command list gives a module without a script, which is itself a tested case.
  ModuleEntry scripted(std::initializer_list<const char*> commands) {
    ModuleEntry module;
    copyText(module.name, "Script");
    for (const char* command : commands) module.environment.append(command);
    return module;
  }

  // Message and capture path are cleared first, so that a second run in the same test can't pass
  // on what the first left behind. With these values $(srcfile) is main, $(srcext) is c and
  // $(srcpath) is C:\src.
  int run(const ModuleEntry& module) {
    message.clear();
    capturePath.clear();
    return runModule(runner, module, moduleValues("C:\\Wren", work, "main.c", "C:\\src"), capturePath, message);
  }

  std::string workFile(const char* name) {
    std::string text;
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
    // function returning a string.
    EXPECT_TRUE(readTextFile(work + kPathSeparator + name, text)) << name;
    return text;
  }

  std::string work;
  RecordingRunner runner;
  std::string capturePath;
  std::string message;
};

TEST_F(CompilationScript, WritesALinkFileAndRunsTheLinkerCaptured) {
  ModuleEntry module = scripted({"openfile x.lnk", "writefile $(srcfile).o", "closefile",
                                 "execr $(wrenpath)\\bin\\link.exe @x.lnk -o $(workpath)\\$(srcfile).out"});
  ASSERT_EQ(0, run(module)) << message;
  EXPECT_EQ("main.o\n", workFile("x.lnk"));
  ASSERT_EQ(1u, runner.runs.size());
  // The backslash is the one typed in the script, so it stays the same on every platform, unlike
  // the separator in the capture path below.
  EXPECT_EQ("C:\\Wren\\bin\\link.exe @x.lnk -o " + work + "\\main.out", runner.runs[0].commandLine);
  EXPECT_TRUE(runner.runs[0].captured);
  EXPECT_TRUE(runner.runs[0].inheritsEnvironment);
  EXPECT_EQ(work + kPathSeparator + kCaptureFileName, capturePath);
}

// The set list grows across commands and goes to each program started later. Clear empties it, so
// second.exe gets a null environment, and the later set begins a new list without PATH and LIB.
// Command words match in either case.
TEST_F(CompilationScript, EnvironmentListAndUncapturedPrograms) {
  ModuleEntry module = scripted({"set PATH=$(wrenpath)\\bin", "SET LIB=$(srcpath)", "exec first.exe",
                                 "Clear", "exec second.exe", "Unknown words are passed over",
                                 "set ONLY=1", "EXECR third.exe"});
  runner.results = {kRunStartFailed};  // what exec starts may fail unseen
  ASSERT_EQ(0, run(module)) << message;
  ASSERT_EQ(3u, runner.runs.size());
  EXPECT_EQ((std::vector<std::string>{"PATH=C:\\Wren\\bin", "LIB=C:\\src"}), runner.runs[0].environment);
  EXPECT_FALSE(runner.runs[0].captured);
  EXPECT_TRUE(runner.runs[1].inheritsEnvironment);
  EXPECT_EQ((std::vector<std::string>{"ONLY=1"}), runner.runs[2].environment);
  EXPECT_TRUE(runner.runs[2].captured);
}

TEST_F(CompilationScript, AppendFileCopiesLinesWithLineFeeds) {
  std::string part = work + kPathSeparator + "part.txt";
  ASSERT_TRUE(writeTextFile(part, "one\r\ntwo\n\nthree"));
  // The joined string is a temporary that lives until the end of this statement, so its pointer is
  // good only while scripted runs.
  ModuleEntry module = scripted({"openfile all.txt", "writefile first", ("appendfile " + part).c_str(), "closefile"});
  ASSERT_EQ(0, run(module)) << message;
  // CR LF becomes LF, the blank line is kept, and the unterminated "three" gains a line feed.
  EXPECT_EQ("first\none\ntwo\n\nthree\n", workFile("all.txt"));
}

struct FailureCase {
  std::vector<const char*> commands;
  const char* message;
  size_t runs;  // programs started before the script stopped
};

class ScriptFailure : public CompilationScript, public testing::WithParamInterface<FailureCase> {};

// The parameter holds a vector, which scripted can't take, so the module is filled here. The run
// count shows that no command after the failing one started a program.
TEST_P(ScriptFailure, EndsTheScriptWithItsMessage) {
  ModuleEntry module;
  for (const char* command : GetParam().commands) module.environment.append(command);
  EXPECT_EQ(-1, run(module));
  EXPECT_EQ(GetParam().message, message);
  EXPECT_EQ(GetParam().runs, runner.runs.size());
}

// An argument of blanks alone counts as none, as "exec  " shows. In the last case before.exe has
// already run when appendfile fails, hence one run, and after.exe is not reached.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptFailure,
    testing::Values(
        FailureCase{{"writefile main.o", "exec never.exe"}, "Script: no file open!", 0},
        FailureCase{{"closefile"}, "Script: no file open!", 0},
        FailureCase{{"appendfile x"}, "Script: no file open!", 0},
        FailureCase{{"set"}, "Script: no argument found", 0},
        FailureCase{{"exec  "}, "Script: no argument found", 0},
        FailureCase{{"execr"}, "Script: no argument found", 0},
        FailureCase{{"openfile"}, "Script: no argument found", 0},
        FailureCase{{"openfile a", "openfile b"}, "Script: File already open!", 0},
        // The first openfile's file is closed by the failure: nothing is open afterwards.
        FailureCase{{"openfile a", "writefile"}, "Script: no argument found", 0},
        FailureCase{{"openfile a", "appendfile"}, "Script: no argument found", 0},
        FailureCase{{"exec before.exe", "openfile a", "appendfile no-such-file.txt", "exec after.exe"},
                    "Script: could not open no-such-file.txt!", 1}));

TEST_F(CompilationScript, AFileThatCannotBeCreatedIsNamedWithItsFullPath) {
  EXPECT_EQ(-1, run(scripted({"openfile no-such-folder/x.lnk"})));
  // openfile reports the path joined to the work folder, whereas appendfile reports the name as
  // the script gave it.
  EXPECT_EQ("Script: could not open " + work + kPathSeparator + "no-such-folder/x.lnk", message);
}

TEST_F(CompilationScript, AFailingWriteFileClosesTheOutputFile) {
  // After the failure the file is closed, so a new script can open it again.
  EXPECT_EQ(-1, run(scripted({"openfile a", "writefile"})));
  EXPECT_EQ(0, run(scripted({"openfile a", "writefile again", "closefile"})));
  EXPECT_EQ("again\n", workFile("a"));
}

#ifdef __linux__
// A full disk: what was written does not reach the file, and the script
// must not go on as if it had.
TEST_F(CompilationScript, AnOutputFileNotWrittenWholeFailsTheScript) {
  // With /dev as the work folder, "openfile full" opens /dev/full, a device whose writes fail for
  // lack of space.
  const PathValues values = moduleValues("C:\\Wren", "/dev", "main.c", "");
  // The first script meets the failure at closefile, before ld may start; the second leaves the
  // file open, so the end of the script has to report it.
  for (auto commands : {std::vector<const char*>{"openfile full", "writefile main.o", "closefile", "execr ld"},
                        std::vector<const char*>{"openfile full", "writefile main.o"}}) {
    ModuleEntry module;
    for (const char* command : commands) module.environment.append(command);
    message.clear();
    EXPECT_EQ(-1, runModule(runner, module, values, capturePath, message));
    EXPECT_EQ("Script: could not write /dev/full", message);
  }
  EXPECT_TRUE(runner.runs.empty());
}
#endif

TEST_F(CompilationScript, AProgramSeesWhatTheScriptWroteSoFar) {
  // The linker reads the link file before the script closes it.
  class Reader : public RecordingRunner {
   public:
    // Reads the file at the moment the program would start. Text still held in a buffer would be
    // missing from seen, so the script's output must have reached the file by then.
    int runCaptured(const std::string& commandLine, const char* environment, std::string* capture) override {
      readTextFile(workPath + kPathSeparator + "x.lnk", seen);
      return RecordingRunner::runCaptured(commandLine, environment, capture);
    }
    std::string seen;
  } reader;
  // This runner replaces the fixture's, so SetUp has not given it the folder.
  reader.workPath = work;
  ModuleEntry module = scripted({"openfile x.lnk", "writefile main.o", "execr ld @x.lnk", "closefile"});
  ASSERT_EQ(0, runModule(reader, module, moduleValues("C:\\Wren", work, "main.c", ""), capturePath, message))
      << message;
  EXPECT_EQ("main.o\n", reader.seen);
}

TEST_F(CompilationScript, AFailingCapturedRunStopsTheScriptWithTheRunnersCode) {
  for (int code : {kRunCaptureFailed, kRunStartFailed, kRunCancelled}) {
    // The three rounds share one runner; without this the run count would add up.
    runner.runs.clear();
    runner.results = {code};
    EXPECT_EQ(code, run(scripted({"execr cc.exe", "exec never.exe"})));
    // The message is the same for all three codes, so only the returned code tells a caller what
    // happened.
    EXPECT_EQ(kCouldNotExecuteCompiler, message);
    EXPECT_EQ(1u, runner.runs.size());
  }
}

// Cancelling is the exception for exec: a failed start is passed over there, but kRunCancelled
// ends the script and is returned.
TEST_F(CompilationScript, ACancelledUncapturedRunStopsTheScript) {
  runner.results = {kRunCancelled};
  EXPECT_EQ(kRunCancelled, run(scripted({"exec cc.exe", "execr never.exe"})));
  EXPECT_EQ(1u, runner.runs.size());
}

TEST_F(CompilationScript, AModuleWithoutScriptIsInvalid) {
  EXPECT_EQ(-1, run(scripted({})));
  EXPECT_EQ("Invalid compilation script", message);
}

TEST_F(CompilationScript, ASimpleModuleRunsItsCommandLineCaptured) {
  ModuleEntry module = readModules(
      "[CC]\nCMDLINE=$(wrenpath)\\cc.exe $(srcfile).$(srcext) -o $(workpath)\\$(srcfile).o\n"
      "ENV=PATH=$(wrenpath);$(srcpath)\nENV=NAME=$(srcfile)\n")[0];
  ASSERT_EQ(0, run(module));
  ASSERT_EQ(1u, runner.runs.size());
  EXPECT_EQ("C:\\Wren\\cc.exe main.c -o " + work + "\\main.o", runner.runs[0].commandLine);
  // In ENV entries the two folder values are expanded, while $(srcfile) stays as written, though
  // the command line does expand it.
  EXPECT_EQ((std::vector<std::string>{"PATH=C:\\Wren;C:\\src", "NAME=$(srcfile)"}), runner.runs[0].environment);
  EXPECT_TRUE(runner.runs[0].captured);
  EXPECT_EQ(work + kPathSeparator + kCaptureFileName, capturePath);

  // The same module now fails to start: the runner's code comes back unchanged, together with the
  // general message.
  runner.results = {kRunStartFailed};
  EXPECT_EQ(kRunStartFailed, run(module));
  EXPECT_EQ(kCouldNotExecuteCompiler, message);
}

TEST_F(CompilationScript, ASimpleModuleWithoutEnvironmentInheritsTheEditors) {
  // With no ENV entry the runner must get a null environment, not an empty block, which would
  // start the compiler without any variables.
  ASSERT_EQ(0, run(readModules("[CC]\nCMDLINE=cc $(srcfile).$(srcext)\n")[0]));
  EXPECT_TRUE(runner.runs[0].inheritsEnvironment);
  EXPECT_EQ("cc main.c", runner.runs[0].commandLine);
}

}  // namespace
}  // namespace zede::wren
