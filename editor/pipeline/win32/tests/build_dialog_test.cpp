// The progress dialog under Wine: the build thread writes its phases and
// moves the bar while the dialog is modal; Cancel ends a build whose
// assembler runs long within a poll step; a finished build ends the dialog
// with its outcome; what the build changes in documents is made on the
// dialog's thread.
#include "build_dialog.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "build_dialog_ids.h"
#include "handler_windows.h"
#include "language_registry.h"
#include "module_build.h"
#include "module_file.h"
#include "open_documents.h"
#include "platform_hooks.h"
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
    modules.of("LangAsm") = readModules("[CHILD]\nCMDLINE=\"" + childProgram() + "\" " + arguments +
                                       "\nOBJECTNAME=MAIN.MUF\nOBJECTFORMAT=8\nERR=E$f $l:$c $m\n");
  }

  BuildOutcome run(bool download) {
    BuildEditor editor{GetModuleHandleA(nullptr), nullptr, plugins, documents, runs, nullptr};
    BuildRequest request;
    request.document = main;
    request.download = download;
    request.script = &script;
    request.workPath = work;
    result = BuildResult{};
    return runBuildDialog(request, editor, result);
  }

  std::string source, work;
  PluginHost plugins;
  ModuleTables modules;
  ModuleBuild runs{modules};
  NoHandlerWindows windows;
  LanguageRegistry languages{{runs, windows}};
  // The language handlers look open sources up there.
  OpenDocuments documents{languages};
  Document* main = nullptr;
  BuildScript script{"Empty"};
  BuildResult result;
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
  EXPECT_TRUE(result.success);
  EXPECT_FALSE(std::filesystem::exists(work));

  useAssembler("touch OTHER.MUF");
  script.appendStep(makeStep(StepKind::Convert, "1"));
  EXPECT_EQ(BuildOutcome::Failure, run(true));
  EXPECT_EQ("Could not open assembler output", result.message);
}

// What the project tree hears, and on which thread.
struct TreeRecord : AttachmentObserver {
  explicit TreeRecord(OpenDocuments& documents) : documents(documents) { documents.hooks().observer = this; }
  ~TreeRecord() override { documents.hooks().observer = nullptr; }
  void attachmentAdded(Document& document, const LineAttachment& attachment) override {
    heard.push_back({std::this_thread::get_id(), "added " + attachment.text});
  }
  void attachmentChanged(Document&, const LineAttachment& attachment) override {
    heard.push_back({std::this_thread::get_id(), "changed " + attachment.text});
  }
  void attachmentRemoved(Document&, const LineAttachment& attachment) override {
    heard.push_back({std::this_thread::get_id(), "removed " + attachment.text});
  }
  struct Heard {
    std::thread::id thread;
    std::string what;
  };
  OpenDocuments& documents;
  std::vector<Heard> heard;
};

TEST_F(BuildDialog, MarkersAreMadeOnTheDialogsThreadInTheOrderTheBuildFoundThem) {
  // The documents, like the windows that draw them, are this thread's: a
  // change made on the build's thread ends the program (Document's check).
  std::FILE* file = std::fopen((source + "\\main.asm").c_str(), "wb");
  ASSERT_NE(nullptr, file);
  std::fputs(" .PROC HC11\n NOP\n .ins defs.asm\n NOP\n", file);
  std::fclose(file);
  documents.close(main);
  main = documents.open(source + "\\main.asm");
  file = std::fopen((source + "\\defs.asm").c_str(), "wb");
  std::fputs("d0\nd1\n", file);
  std::fclose(file);
  std::string messages = source + "\\messages.txt";
  file = std::fopen(messages.c_str(), "wb");
  std::fputs("main.asm 2:1 first\ndefs.asm 1:2 second\nmain.asm 4:3 third\n", file);
  std::fclose(file);
  useAssembler("cat \"" + messages + "\"");

  TreeRecord tree(documents);
  EXPECT_EQ(BuildOutcome::Failure, run(false));
  EXPECT_EQ(kErrorsFound, result.message);
  // The marker above the .ins line takes that line's place for a moment:
  // its Insert item goes and comes back.
  const std::vector<std::string> inOrder{"removed defs.asm", "added first", "added defs.asm", "added second",
                                         "added third"};
  std::vector<std::string> heard;
  for (const TreeRecord::Heard& entry : tree.heard) {
    EXPECT_EQ(std::this_thread::get_id(), entry.thread) << entry.what;
    heard.push_back(entry.what);
  }
  EXPECT_EQ(inOrder, heard);
  EXPECT_EQ(" .PROC HC11", main->lineText(0));
  EXPECT_EQ(" NOP", main->lineText(1));
  EXPECT_EQ("\\error:1|first", main->lineText(2));
  EXPECT_EQ(" .ins defs.asm", main->lineText(3));
  EXPECT_EQ(" NOP", main->lineText(4));
  EXPECT_EQ("\\error:3|third", main->lineText(5));
  ASSERT_EQ(1u, result.touched.size());
  EXPECT_EQ("d0", result.touched[0]->lineText(0));
  EXPECT_EQ("\\error:2|second", result.touched[0]->lineText(1));
  EXPECT_EQ("d1", result.touched[0]->lineText(2));

  // The next build takes them out first, on this thread too.
  tree.heard.clear();
  file = std::fopen(messages.c_str(), "wb");
  std::fclose(file);
  EXPECT_EQ(BuildOutcome::Success, run(false));
  EXPECT_FALSE(tree.heard.empty());
  for (const TreeRecord::Heard& entry : tree.heard) EXPECT_EQ(std::this_thread::get_id(), entry.thread) << entry.what;
  EXPECT_EQ(" .PROC HC11\n NOP\n .ins defs.asm\n NOP\n", main->textRange(0, main->length() - 1));
}

}  // namespace
}  // namespace zede::wren
