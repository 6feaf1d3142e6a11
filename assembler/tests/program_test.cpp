// The tarn program itself, started as a separate process the way the editor
// or a user starts it: exit status, console output and the files it writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "pro_builder.h"
#include "sandbox.h"

#ifdef _WIN32
#include <direct.h>
#define popen _popen
#define pclose _pclose
#define chdir _chdir
#define getcwd _getcwd
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tarn::test {
namespace {

#ifdef _WIN32
const char* const kLineEnd = "\r\n";
#else
const char* const kLineEnd = "\n";
#endif

// A program path as the shell of this platform wants it.
std::string programPath(std::string path = TARN_PROGRAM) {
#ifdef _WIN32
  if (!path.empty() && path[0] == '/') {  // a build-tree path seen through Wine's Z: drive
    for (char& c : path)
      if (c == '/') c = '\\';
    path = "Z:" + path;
  }
#endif
  return "\"" + path + "\"";
}

struct ProgramRun {
  int status;
  std::string output;
};

ProgramRun runProgram(const Sandbox& box, const std::string& arguments, const std::string& program = programPath()) {
  char previous[4096];
  if (!getcwd(previous, sizeof previous)) previous[0] = '\0';
  if (chdir(box.dir().c_str()) != 0) return {-1, ""};
  ProgramRun r{-1, ""};
  std::string command = program + (arguments.empty() ? "" : " " + arguments);
  if (std::FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
    int raw = pclose(p);
#ifdef _WIN32
    r.status = raw;
#else
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
  }
  if (chdir(previous) != 0) return {-1, r.output};
  return r;
}

void setVariable(const char* name, const std::string& value) {
#ifdef _WIN32
  _putenv((std::string(name) + "=" + value).c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

// Removes the variable; returns the value it had.
std::optional<std::string> unsetVariable(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  std::string kept = value;
#ifdef _WIN32
  _putenv((std::string(name) + "=").c_str());
#else
  unsetenv(name);
#endif
  return kept;
}

class Program : public ::testing::Test {
 protected:
  void SetUp() override { setVariable("SOURCE_DATE_EPOCH", "932662231"); }
  Sandbox box;
};

#ifdef _WIN32
TEST_F(Program, WithoutArgumentsEndsWithFatal109) {
  ProgramRun r = runProgram(box, "");
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.output.find("Fatal: "), std::string::npos) << r.output;
}
#else
// The native program answers as Linux programs do: the usage, status 2.
TEST_F(Program, WithoutArgumentsShowsTheUsage) {
  ProgramRun r = runProgram(box, "2>&1");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("usage: tarn "), std::string::npos) << r.output;
}
#endif

TEST_F(Program, WritesTheObjectWithThePlatformsLineEnds) {
  box.write("PROG.ASM", " .8 1\n");
  ProgramRun r = runProgram(box, "PROG.ASM");
  EXPECT_EQ(r.status, 0) << r.output;
  const std::string muf = box.read("PROG.MUF");
  EXPECT_EQ(muf.rfind(std::string("MBM,1D                             .") + kLineEnd, 0), 0u) << muf;
  EXPECT_NE(muf.find(std::string("DT19990722165031.") + kLineEnd), std::string::npos) << muf;
}

TEST_F(Program, SwitchesNameTheOutputs) {
  box.write("prog.asm", " .8 1\n .8 300\n");
  ProgramRun r = runProgram(box, "prog.asm out/l out/e");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find(std::string("PROG.ASM 2:8 ")), std::string::npos) << r.output;
  EXPECT_TRUE(box.exists("OUT.LST"));
  EXPECT_TRUE(box.exists("OUT.ERR"));
  EXPECT_FALSE(box.exists("PROG.MUF"));  // a run with errors leaves no object
}

TEST_F(Program, NoObjectWithV) {
  box.write("PROG.ASM", " .8 1\n");
  EXPECT_EQ(runProgram(box, "PROG.ASM/V").status, 0);
  EXPECT_EQ(box.files(), std::vector<std::string>{"PROG.ASM"});
}

TEST_F(Program, MissingSourceEndsWithStatus4) {
  ProgramRun r = runProgram(box, "NOWHERE.ASM");
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.output.find("last filename: NOWHERE.ASM"), std::string::npos) << r.output;
}

// A copy of the program in a directory of its own, with the message file
// and a description, finds both there with no search path set.
TEST_F(Program, FindsWhatComesWithItBesideIt) {
  box.makeDir("BIN");
  const std::string copy = box.dir() + "/BIN/" + std::filesystem::path(TARN_PROGRAM).filename().string();
  std::filesystem::copy_file(TARN_PROGRAM, copy);
  box.write("BIN/tarner.txt", "21 Beside the program\n");
  box.write("BIN/T.PRO", demoDescription().fileText());
  box.write("PROG.ASM", " .PROC T\n LDA #1\n .8 300\n");
  const std::optional<std::string> zede = unsetVariable("ZEDE");
  ProgramRun r = runProgram(box, "PROG.ASM", programPath(copy));
  if (zede) setVariable("ZEDE", *zede);
  EXPECT_NE(r.output.find("T.PRO rev"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Beside the program"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace tarn::test
