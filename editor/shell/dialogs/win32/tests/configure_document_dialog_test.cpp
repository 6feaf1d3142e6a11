// Configure document in this process under Wine: the document's language
// and version, and its handler's page, which keeps its choice only on OK.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "editor_dialog_ids.h"
#include "editor_dialogs.h"
#include "handler_windows_win32.h"
#include "language_handler.h"
#include "language_registry.h"
#include "modal_script.h"
#include "module_build.h"
#include "module_file.h"
#include "test_support.h"
#include "wren_editor.h"

namespace zede::wren::test {
namespace {

// Opens the modal Configure document dialog on the test's own thread and compares what it shows,
// and what it leaves behind, with the Document it was given. The dialog call blocks, so run()
// queues a ModalScript step first; that step finds the dialog by its caption, lets the test work
// the controls and presses OK or Cancel, which lets the call return. Control texts must be copied
// out while the dialog is open, whereas the document is checked after run() returns. The module
// names come from small INI texts that the fixture loads for assembler and C.
constexpr char kCaption[] = "Configure document";

// "#32770" is the window class of Windows dialogs, so the first child of that class is the
// handler's page. The result is null for a language without one, as with notes.txt below.
HWND handlerPage(HWND dialog) { return FindWindowExA(dialog, nullptr, "#32770", nullptr); }

// CB_SETCURSEL sends the page no CBN_SELCHANGE, so the new choice sits in the combo box alone
// until the dialog is closed.
void chooseModule(HWND page, const char* name) {
  HWND combo = GetDlgItem(page, IDC_MODULE_COMBO);
  LRESULT row = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(name));
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

class ConfigureDocumentDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(editorWindows.registerClass(GetModuleHandleA(nullptr)));
    // The tests expect a fresh document to show the first section of its language: ZEDE for
    // assembler, GCC for C.
    modules.of("LangAsm") = readModules("[ZEDE]\nCMDLINE=tarn\n[HC11]\nCMDLINE=as11\n[Z80]\nCMDLINE=z80\n");
    modules.of("LangC") = readModules("[GCC]\nCMDLINE=gcc\n[SDCC]\nCMDLINE=sdcc\n");
  }

  // Declared ahead of the members that are constructed from it, and so destroyed after them. SetUp
  // fills it once they exist.
  ModuleTables modules;
  ModuleBuild runs{modules};
  Win32HandlerWindows windows{GetModuleHandleA(nullptr), modules};
  LanguageRegistry languages{{runs, windows}};

  // Opens the dialog on the document, lets `act` work on it and closes it
  // with `close`; true after OK.
  bool run(Document& document, const std::function<void(HWND dialog, HWND page)>& act, int close) {
    ModalScript script;
    script.then([&] {
      HWND dialog = threadDialog(kCaption);
      if (!dialog) return false;
      act(dialog, handlerPage(dialog));
      press(dialog, close);
      return true;
    });
    script.start();
    bool ok = runConfigureDocumentDialog(nullptr, GetModuleHandleA(nullptr), document);
    // Catches a step that never reached the dialog, which would otherwise show only as empty
    // captured values.
    EXPECT_TRUE(script.finished());
    return ok;
  }

  RenderSettings settings;
  EditingModes modes;
  OpenDocuments documents{languages};
  EditorWindows editorWindows{documents, settings, modes};
};

TEST_F(ConfigureDocumentDialog, ShowsTheLanguageTheVersionAndTheHandlersPage) {
  const struct {
    const char* file;
    const char* language;
    const char* caption;  // of the page, "" for none
    const char* module;
  } cases[] = {
      {"main.asm", "Assembler", "Processor:", "ZEDE"},
      {"main.c", "C/C++", "Compiler:", "GCC"},
      {"notes.txt", "Text", "", ""},
  };
  for (const auto& c : cases) {
    Document document;
    fill(document, c.file, "x\n", languages);
    // Differs from the "1.0" of a fresh document, so the field must have been filled from this
    // one.
    document.version = "2.3b";
    std::string language, version, caption, module;
    bool pageShown = false;
    RECT pageArea{}, placeholder{};
    EXPECT_FALSE(run(document, [&](HWND dialog, HWND page) {
      language = textOf(dialog, IDC_CONFIG_LANGUAGE);
      version = textOf(dialog, IDC_CONFIG_VERSION);
      // notes.txt leaves here: caption and module stay empty and pageShown false, just as its row
      // expects.
      if (!page) return;
      pageShown = IsWindowVisible(page) != 0;
      char text[64] = "";
      GetWindowTextA(GetWindow(page, GW_CHILD), text, sizeof text);
      caption = text;
      module = textOf(page, IDC_MODULE_COMBO);
      GetWindowRect(page, &pageArea);
      GetWindowRect(GetDlgItem(dialog, IDC_CONFIG_PLACEHOLDER), &placeholder);
    }, IDCANCEL)) << c.file;
    EXPECT_EQ(c.language, language) << c.file;
    EXPECT_EQ("2.3b", version) << c.file;
    EXPECT_EQ(c.caption, caption) << c.file;
    EXPECT_EQ(c.module, module) << c.file;
    EXPECT_EQ(c.caption[0] != '\0', pageShown) << c.file;
    // Only the upper left corner has to match the placeholder; the page's size is left open.
    if (pageShown) {
      EXPECT_EQ(placeholder.left, pageArea.left) << c.file;
      EXPECT_EQ(placeholder.top, pageArea.top) << c.file;
    }
    EXPECT_FALSE(document.modified) << c.file;
  }
}

TEST_F(ConfigureDocumentDialog, OkStoresTheChosenModuleAndTheVersionAndModifiesTheDocument) {
  Document document;
  fill(document, "main.asm", " NOP\n", languages);
  EXPECT_TRUE(run(document, [](HWND dialog, HWND page) {
    chooseModule(page, "Z80");
    SetDlgItemTextA(dialog, IDC_CONFIG_VERSION, "4.0 beta");
  }, IDOK));
  EXPECT_EQ("Z80", document.handler()->moduleName());
  EXPECT_EQ("4.0 beta", document.version);
  EXPECT_TRUE(document.modified);
}

TEST_F(ConfigureDocumentDialog, CancelLeavesModuleVersionAndDocumentAsTheyWere) {
  Document document;
  fill(document, "main.c", "int x;\n", languages);
  EXPECT_FALSE(run(document, [](HWND dialog, HWND page) {
    chooseModule(page, "SDCC");
    SetDlgItemTextA(dialog, IDC_CONFIG_VERSION, "9.9");
  }, IDCANCEL));
  EXPECT_EQ("GCC", document.handler()->moduleName());
  EXPECT_EQ("1.0", document.version);
  EXPECT_FALSE(document.modified);
}

TEST_F(ConfigureDocumentDialog, TheVersionFieldTakesFifteenCharacters) {
  Document document;
  fill(document, "main.asm", " NOP\n", languages);
  EXPECT_TRUE(run(document, [](HWND dialog, HWND) {
    // The characters are sent as WM_CHAR because an edit control's length limit stops typed input
    // but not text set by a program. Of the 20 characters sent, the first 15 stay.
    HWND field = GetDlgItem(dialog, IDC_CONFIG_VERSION);
    SetFocus(field);
    // Selects the old version so that the first character replaces it; left in place, it would use
    // up part of the limit.
    SendMessageA(field, EM_SETSEL, 0, -1);
    for (char c : std::string("1234567890abcdefghij"))
      SendMessageA(field, WM_CHAR, static_cast<unsigned char>(c), 1);
  }, IDOK));
  EXPECT_EQ("1234567890abcde", document.version);
}

TEST_F(ConfigureDocumentDialog, TheFocusGoesBackToTheDocumentsWindow) {
  Document document, other;
  fill(document, "main.asm", " NOP\n", languages);
  fill(other, "other.asm", " NOP\n", languages);
  DocumentWindowCreation creations[2] = {{&document, &editorWindows}, {&other, &editorWindows}};
  auto open = [&](int which) {
    HWND window = CreateWindowA(kEditorClassName, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                200, nullptr, nullptr, GetModuleHandleA(nullptr), &creations[which]);
    EXPECT_NE(nullptr, window);
    return window;
  };
  HWND window = open(0), otherWindow = open(1);
  // The focus starts in the other window, so a dialog that merely restored the previous focus
  // would fail here.
  SetFocus(otherWindow);
  for (int close : {IDOK, IDCANCEL}) {
    run(document, [](HWND, HWND) {}, close);
    EXPECT_EQ(window, GetFocus()) << close;
    SetFocus(otherWindow);
  }
  document.modified = other.modified = false;
  DestroyWindow(window);
  DestroyWindow(otherWindow);
}

TEST_F(ConfigureDocumentDialog, Screenshot) {
  if (!std::getenv("ZEDE_SCREENSHOT_DIR")) GTEST_SKIP() << "ZEDE_SCREENSHOT_DIR not set";
  Document document;
  fill(document, "main.asm", " NOP\n", languages);
  run(document, [](HWND dialog, HWND) { screenshot(dialog, "wren-configure-document"); }, IDCANCEL);
}

}  // namespace
}  // namespace zede::wren::test
