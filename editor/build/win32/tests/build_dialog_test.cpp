// The progress dialog under Wine: the build thread writes its phases and
// moves the bar while the dialog is modal; Cancel ends a build whose
// assembler runs long within a poll step; a finished build ends the dialog
// with its outcome.
#include "build_dialog.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "build_dialog_ids.h"
#include "language_registry.h"
#include "module_build.h"
#include "module_file.h"
#include "open_documents.h"
#include "runner_fixture.h"

namespace zede::wren {
namespace {

using namespace testing_support;

std::string controlText(HWND dialog, int id) {
  char text[512] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// This process's dialog: ctest runs the other cases at the same time.
HWND ownDialog() {
  for (HWND window = FindWindowExA(nullptr, nullptr, nullptr, "Assembling"); window;
       window = FindWindowExA(nullptr, window, nullptr, "Assembling")) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId()) return window;
  }
  return nullptr;
}

// Waits for the dialog to show the phase; null when it never does.
HWND waitForPhase(const char* phase, DWORD milliseconds) {
  for (DWORD waited = 0; waited < milliseconds; waited += 10) {
    HWND dialog = ownDialog();
    if (dialog && controlText(dialog, IDC_BUILD_PHASE) == phase) return dialog;
    Sleep(10);
  }
  return nullptr;
}

class BuildDialog : public testing::Test {
 protected:
  void SetUp() override {
    registerLanguages();
    source = freshFolder("wren_dialog_src");
    work = freshFolder("wren_dialog_work") + "\\work";
    std::FILE* file = std::fopen((source + "\\main.asm").c_str(), "wb");
    ASSERT_NE(nullptr, file);
    std::fputs(" .PROC HC11\n NOP\n", file);
    std::fclose(file);
    main = documents.open(source + "\\main.asm");
    ASSERT_NE(nullptr, main);
  }
  void TearDown() override {
    for (Document* document : documents.all()) documents.close(document);
  }

  void useAssembler(const std::string& arguments) {
    moduleTable("LangAsm") = readModules("[CHILD]\nCMDLINE=\"" + childProgram() + "\" " + arguments +
                                         "\nOBJECTNAME=MAIN.MUF\nOBJECTFORMAT=8\n");
  }

  BuildOutcome run(bool download) {
    BuildEditor editor{GetModuleHandleA(nullptr), nullptr, plugins, documents, BuildSettings{}, work, nullptr};
    editor.settings.script = &script;
    context = BuildContext{};
    context.document = main;
    context.download = download;
    return runBuildDialog(context, editor);
  }

  std::string source, work;
  PluginHost plugins;
  OpenDocuments documents;
  Document* main = nullptr;
  BuildScript script{"Empty"};
  BuildContext context;
};

TEST_F(BuildDialog, CancelEndsTheBuildWhileTheAssemblerRuns) {
  std::string late = source + "\\late.txt";
  useAssembler("wait 5000 \"" + late + "\"");
  long long reaction = -1;
  std::string phase;
  int position = -1, high = -1;
  std::thread user([&] {
    HWND dialog = waitForPhase("Building", 10000);
    if (!dialog) return;
    Sleep(300);  // the assembler is running by now
    phase = controlText(dialog, IDC_BUILD_PHASE);
    position = static_cast<int>(SendDlgItemMessageA(dialog, IDC_BUILD_BAR, PBM_GETPOS, 0, 0));
    high = static_cast<int>(SendDlgItemMessageA(dialog, IDC_BUILD_BAR, PBM_GETRANGE, FALSE, 0));
    // Time to take a screenshot of the dialog, when one is asked for.
    if (const char* pause = std::getenv("ZEDE_DIALOG_PAUSE_MS")) Sleep(static_cast<DWORD>(std::atoi(pause)));
    auto clickedAt = std::chrono::steady_clock::now();
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
    // The dialog is hidden as it ends. Wine then waits up to two seconds for
    // a window manager to take the window back, which Xvfb has not, so the
    // end is seen here rather than when the dialog call returns.
    while (IsWindow(dialog) && IsWindowVisible(dialog) &&
           std::chrono::steady_clock::now() - clickedAt < std::chrono::seconds(5))
      Sleep(2);
    reaction = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - clickedAt)
                   .count();
  });
  BuildOutcome outcome = run(true);
  user.join();
  EXPECT_EQ(BuildOutcome::Cancelled, outcome);
  EXPECT_EQ("Building", phase);
  // Analysing and grouping done, out of the five phases of a download build
  // with no steps plus one.
  EXPECT_EQ(2, position);
  EXPECT_EQ(6, high);
  std::printf("cancel to end of dialog: %lld ms\n", reaction);
  EXPECT_GE(reaction, 0);
  EXPECT_LT(reaction, 250);
  EXPECT_FALSE(waitForFile(late, 500));
  EXPECT_FALSE(std::filesystem::exists(work));
}

TEST_F(BuildDialog, AFinishedBuildEndsTheDialogWithItsOutcome) {
  useAssembler("touch MAIN.MUF");
  EXPECT_EQ(BuildOutcome::Success, run(false));
  EXPECT_TRUE(context.success);
  EXPECT_FALSE(std::filesystem::exists(work));

  useAssembler("touch OTHER.MUF");
  script.appendStep(makeStep(StepKind::Convert, "1"));
  EXPECT_EQ(BuildOutcome::Failure, run(true));
  EXPECT_EQ("Could not open assembler output", context.message);
}

}  // namespace
}  // namespace zede::wren
