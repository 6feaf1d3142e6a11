#include "process_runner_win32.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "runner_fixture.h"

namespace zede::wren {
namespace {

using namespace testing_support;

class ProcessRunnerTest : public testing::Test {
 protected:
  void SetUp() override {
    work = freshFolder("wren_runner_work");
    cancel = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  }
  void TearDown() override { CloseHandle(cancel); }

  std::string child(const std::string& arguments) { return '"' + childProgram() + "\" " + arguments; }
  std::string captured(const std::string& arguments, const char* environment = nullptr) {
    Win32ProcessRunner runner(work, cancel);
    std::string capture;
    EXPECT_EQ(0, runner.runCaptured(child(arguments), environment, &capture));
    EXPECT_EQ(work + "\\_execout.txt", capture);
    return readFile(capture);
  }

  std::string work;
  HANDLE cancel;
};

TEST_F(ProcessRunnerTest, CapturesOutputAndErrorsAndIgnoresTheExitCode) {
  EXPECT_EQ("out one\nerr one\n", captured("print one"));
  // Each captured run starts the file anew.
  EXPECT_EQ("out two\nerr two\n", captured("print two"));
}

TEST_F(ProcessRunnerTest, RunsInTheWorkDirectory) {
  std::string folder = captured("cwd");
  EXPECT_EQ(0, _stricmp((work + "\n").c_str(), folder.c_str())) << folder;
}

TEST_F(ProcessRunnerTest, AGivenEnvironmentIsAllTheProgramSees) {
  SetEnvironmentVariableA("WREN_RUNNER_MARK", "editor");
  EXPECT_EQ("WREN_RUNNER_MARK=editor\n", captured("env WREN_RUNNER_MARK"));
  const char block[] = "WREN_OWN=module\0OTHER=1\0";
  EXPECT_EQ("WREN_RUNNER_MARK=<unset>\n", captured("env WREN_RUNNER_MARK", block));
  EXPECT_EQ("WREN_OWN=module\n", captured("env WREN_OWN", block));
}

TEST_F(ProcessRunnerTest, WithoutCaptureTheProgramGetsNoStandardHandles) {
  Win32ProcessRunner runner(work, cancel);
  std::string mark = work + "\\handles.txt";
  ASSERT_EQ(0, runner.runCaptured(child("handles \"" + mark + "\""), nullptr, nullptr));
  EXPECT_EQ("none", readFile(mark));
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((work + "\\_execout.txt").c_str()));
}

TEST_F(ProcessRunnerTest, FailuresToCaptureAndToStart) {
  std::string capture;
  Win32ProcessRunner missingWork(work + "\\no such folder", cancel);
  EXPECT_EQ(kRunCaptureFailed, missingWork.runCaptured(child("print x"), nullptr, &capture));
  Win32ProcessRunner runner(work, cancel);
  EXPECT_EQ(kRunStartFailed, runner.runCaptured(work + "\\no-such-program.exe", nullptr, &capture));
  EXPECT_EQ(kRunStartFailed, runner.runDetached(work + "\\no-such-program.exe", nullptr));
}

TEST_F(ProcessRunnerTest, CancelTerminatesTheProgramWithinAPollStep) {
  Win32ProcessRunner runner(work, cancel);
  std::string late = work + "\\late.txt";
  std::chrono::steady_clock::time_point cancelledAt;
  std::thread user([&] {
    Sleep(400);  // the program is running by now
    cancelledAt = std::chrono::steady_clock::now();
    SetEvent(cancel);
  });
  std::string capture;
  int result = runner.runCaptured(child("wait 3000 \"" + late + "\""), nullptr, &capture);
  auto returnedAt = std::chrono::steady_clock::now();
  user.join();
  EXPECT_EQ(kRunCancelled, result);
  auto reaction = std::chrono::duration_cast<std::chrono::milliseconds>(returnedAt - cancelledAt).count();
  std::printf("cancel to return: %lld ms\n", static_cast<long long>(reaction));
  EXPECT_LT(reaction, 250);
  // The build run sees the cancellation too.
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(cancel, 0));
  // The program was terminated: it never gets to write its file.
  EXPECT_FALSE(waitForFile(late, 3500));
}

// A program that inherited the capture (as a console host of Wine does for
// an editor started without a console) may hold it after the compiler has
// ended: the build reads the file right then all the same; and a program
// started on purpose lives on after a run that ended by itself.
TEST_F(ProcessRunnerTest, TheCaptureCanBeReadWhileAnInheritorHoldsIt) {
  Win32ProcessRunner runner(work, cancel);
  std::string capture;
  const std::string survivor = work + "\\survivor.txt";
  ASSERT_EQ(0, runner.runCaptured(child("spawn 1500 \"" + survivor + "\" 0"), nullptr, &capture));
  std::FILE* file = std::fopen(capture.c_str(), "rb");
  ASSERT_NE(nullptr, file) << "the capture is held by the program that inherited it";
  char text[64] = "";
  std::fgets(text, sizeof text, file);
  std::fclose(file);
  EXPECT_STREQ("spawned\n", text);
  EXPECT_TRUE(waitForFile(survivor, 10000));
}

// Cancel ends the program and every program it started.
TEST_F(ProcessRunnerTest, CancelEndsWhatTheProgramStartedToo) {
  Win32ProcessRunner runner(work, cancel);
  const std::string late = work + "\\late.txt";
  std::thread user([&] {
    Sleep(600);
    SetEvent(cancel);
  });
  std::string capture;
  EXPECT_EQ(kRunCancelled, runner.runCaptured(child("spawn 2500 \"" + late + "\" 5000"), nullptr, &capture));
  user.join();
  EXPECT_FALSE(waitForFile(late, 3500));
}

TEST_F(ProcessRunnerTest, DetachedProgramsRunOnTheirOwn) {
  Win32ProcessRunner runner(work, cancel);
  auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(0, runner.runDetached(child("wait 700 detached.txt"), nullptr));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(600));
  EXPECT_TRUE(waitForFile(work + "\\detached.txt", 10000));
}

}  // namespace
}  // namespace zede::wren
