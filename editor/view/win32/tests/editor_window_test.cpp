// WrenEditor windows created in this process on documents and driven by
// the messages Windows would send them: keys, characters, the mouse, scroll
// bars, the frame's commands and the view messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "open_documents.h"
#include "test_support.h"
#include "wren_editor.h"

namespace zede::wren::test {
namespace {

// Drives a real editor window with SendMessageA, which returns once the message is handled, so a
// test can read the document, the view or the dialog straight after. SetUp registers the window
// class that open needs, and open hands the document and the shared EditorWindows to the new
// window through its creation parameter. Shift is sent as key messages, whereas Ctrl is set in the
// thread's keyboard state. Mouse points and most scroll positions are worked out from the measured
// font and client size, so they hold for other fonts and display resolutions.
class EditorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(windows.registerClass(GetModuleHandleA(nullptr))); }

  void open(const std::string& text, const std::string& name = "a.asm") {
    fill(document, name, text);
    window = CreateWindowA(kEditorClassName, "", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 0,
                           0, 640, 480, nullptr, nullptr, GetModuleHandleA(nullptr), &creation);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    SetFocus(window);
    UpdateWindow(window);
    view = editorViewOf(window);
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    if (window) {
      // With the flag down closeEditor returns without its message box, which would wait for an
      // answer.
      document.modified = false;
      DestroyWindow(window);
    }
    // The keyboard state belongs to the thread and outlasts the window, so a test that stopped
    // halfway would otherwise leave Ctrl down for the next.
    setCtrl(false);
  }
  void key(WPARAM virtualKey, int times = 1) {
    for (int i = 0; i < times; ++i) SendMessageA(window, WM_KEYDOWN, virtualKey, 1);
  }
  // Bits 30 and 31 say that the key was down and is being released, as in a real WM_KEYUP; the low
  // word is a repeat count of 1.
  void keyUp(WPARAM virtualKey) { SendMessageA(window, WM_KEYUP, virtualKey, 0xC0000001); }
  void type(const std::string& text) {
    // Without the cast a byte above 0x7F would be sign-extended into a different character code.
    for (char c : text) SendMessageA(window, WM_CHAR, static_cast<unsigned char>(c), 1);
  }
  void command(WORD id) { SendMessageA(window, WM_COMMAND, id, 0); }
  // Sent messages do not change the key table that GetKeyState reads, so it is written directly;
  // the high bit, 0x80, marks a key as down.
  static void setCtrl(bool down) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = down ? 0x80 : 0;
    SetKeyboardState(keys);
  }
  // A client point in pixels from twips.
  LPARAM point(int32_t x, int32_t y) {
    HDC dc = GetDC(nullptr);
    int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    // At 96 dots per inch a pixel is 15 twips, so x = 300 gives 20; MulDiv rounds to the nearest
    // pixel.
    return MAKELPARAM(MulDiv(x, dpiX, 1440), MulDiv(y, dpiY, 1440));
  }
  const FontMeasures& code() const { return view->renderer().fonts()[kFontCode]; }
  std::string text() const { return bodyOf(document); }

  // The order matters: each object is declared after those its initialiser refers to. The window
  // keeps pointers to the document and to windows, so TearDown destroys it before these members
  // end.
  LanguageRegistry languages;
  OpenDocuments documents{languages};
  RenderSettings settings;
  EditingModes modes;
  EditorWindows windows{documents, settings, modes};
  Document document;
  DocumentWindowCreation creation{&document, &windows};
  HWND window = nullptr;
  EditorView* view = nullptr;
};

TEST_F(EditorWindowTest, AWindowNeedsADocumentAndIsNamedAfterIt) {
  // The null creation parameter brings no document, so the window refuses to be created.
  HWND none = CreateWindowA(kEditorClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                            nullptr, GetModuleHandleA(nullptr), nullptr);
  EXPECT_EQ(none, nullptr);
  open("NOP\n", "prog.asm");
  char title[256] = {};
  GetWindowTextA(window, title, sizeof title);
  EXPECT_STREQ(title, "prog.asm");
  EXPECT_EQ(windows.lastActive(), window);
}

TEST_F(EditorWindowTest, KeysAndCharactersEditTheDocument) {
  open("abcdefgh\n");
  key(VK_RIGHT, 2);
  key(VK_SHIFT);
  key(VK_RIGHT, 3);
  keyUp(VK_SHIFT);
  EXPECT_EQ(view->selectedText(), "cde");
  type("XY");
  EXPECT_EQ(text(), "abXYfgh\n");
  EXPECT_EQ(view->caretPosition(), 4);
  // Typing over the selection made three steps: cde removed, X, then Y. Two undos take the letters
  // away and the third brings cde back, with the caret where the selection began.
  command(kCommandUndo);
  command(kCommandUndo);
  EXPECT_EQ(text(), "abfgh\n");
  command(kCommandUndo);
  EXPECT_EQ(text(), "abcdefgh\n");
  EXPECT_EQ(view->caretPosition(), 2);
}

TEST_F(EditorWindowTest, CtrlIsReadAtEveryKey) {
  open("first line\nsecond\n");
  setCtrl(true);
  key(VK_END);
  // The furthest place for the caret is one short of length().
  EXPECT_EQ(view->caretPosition(), document.length() - 1);
  key(VK_HOME);
  EXPECT_EQ(view->caretPosition(), 0);
  key(VK_RIGHT);
  // "first " is six characters long, so Ctrl+Right stops at the start of the next word.
  EXPECT_EQ(view->caretPosition(), 6);
  setCtrl(false);
  key(VK_END);
  EXPECT_EQ(view->caretPosition(), 10);
}

TEST_F(EditorWindowTest, EnterKeepsTheTabsAndBackspaceTakesThemBack) {
  open("\t\tcode\n");
  key(VK_END);
  type("\r");
  EXPECT_EQ(text(), "\t\tcode\n\t\t\n");
  // The first two backspaces remove the copied tabs, the third the line feed before them.
  type("\b\b\b");
  EXPECT_EQ(text(), "\t\tcode\n");
}

TEST_F(EditorWindowTest, InsertTogglesOverwrite) {
  open("abc\n");
  key(VK_INSERT);
  type("X");
  EXPECT_EQ(text(), "Xbc\n");
  key(VK_INSERT);
  type("Y");
  EXPECT_EQ(text(), "XYbc\n");
}

TEST_F(EditorWindowTest, AClickPlacesTheCaretAndADragSelects) {
  open("abcdefgh\nijklmnop\n");
  const int32_t w = code().width('a'), h = code().lineHeight;
  // A quarter of the way into the fourth character: the nearest boundary is column 3, with room to
  // spare for rounding to pixels.
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point(kGutterWidth + 3 * w + w / 4, h / 2));
  SendMessageA(window, WM_LBUTTONUP, 0, point(kGutterWidth + 3 * w + w / 4, h / 2));
  EXPECT_EQ(view->caretPosition(), 3);
  EXPECT_FALSE(view->view().selectionActive);
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, point(kGutterWidth + w / 4, h / 2));
  // Column 2 of the second line is position 9 + 2 = 11, so the selection runs across the line
  // feed.
  SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, point(kGutterWidth + 2 * w + w / 4, h + h / 2));
  SendMessageA(window, WM_LBUTTONUP, 0, point(kGutterWidth + 2 * w + w / 4, h + h / 2));
  EXPECT_EQ(view->selectedText(), "abcdefgh\nij");
}

TEST_F(EditorWindowTest, ScrollBarsFollowTheDocumentAndMoveTheView) {
  std::string lines;
  for (int i = 0; i < 200; ++i) lines += "line " + std::to_string(i) + "\n";
  open(lines);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(window, SB_VERT, &info);
  // The 200 lines and the empty one after the last line feed make 201.
  EXPECT_EQ(info.nMax, 201 * code().lineHeight);
  EXPECT_EQ(static_cast<int32_t>(info.nPage), view->view().clientHeight);
  SendMessageA(window, WM_VSCROLL, SB_LINEDOWN, 0);
  // A line step is expected as a plain 160 twips, unlike the range, which is counted in line
  // heights.
  EXPECT_EQ(view->view().verticalScroll, 160);
  SendMessageA(window, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(view->view().verticalScroll, 160 + view->view().clientHeight);
  GetScrollInfo(window, SB_VERT, &info);
  EXPECT_EQ(info.nPos, 160 + view->view().clientHeight);
  EXPECT_EQ(view->caretPosition(), 0);  // placed, not followed
}

TEST_F(EditorWindowTest, PageDownAndGoToLineScrollTheCaretIntoView) {
  std::string lines;
  for (int i = 0; i < 200; ++i) lines += "line\n";
  open(lines);
  const int32_t h = code().lineHeight;
  const int32_t pageLines = view->view().clientHeight / h;
  key(VK_NEXT, 2);
  EXPECT_EQ(view->view().caret.line, 2 * pageLines);
  EXPECT_EQ(view->view().verticalScroll, (2 * pageLines + 1) * h - view->view().clientHeight);
  SendMessageA(window, WRN_GOTOLINE, 0, 150);
  EXPECT_EQ(view->caretPosition(), 150 * 5);
  EXPECT_EQ(view->view().verticalScroll, 151 * h - view->view().clientHeight);
}

TEST_F(EditorWindowTest, FindMessagesSearchWithoutRegardToCase) {
  open("one Two three two\n");
  SendMessageA(window, WRN_FINDNEXT, 0, reinterpret_cast<LPARAM>("TWO"));
  EXPECT_EQ(view->selectedText(), "Two");
  SendMessageA(window, WRN_FINDNEXT, 0, reinterpret_cast<LPARAM>("TWO"));
  // The caret stands at the start of the match, 14, and not at its end; the search back from there
  // passes over the match itself and reaches 4.
  EXPECT_EQ(view->caretPosition(), 14);
  SendMessageA(window, WRN_FINDPREV, 0, reinterpret_cast<LPARAM>("two"));
  EXPECT_EQ(view->caretPosition(), 4);
}

HWND dialogControl(HWND dialog, int id) { return GetDlgItem(dialog, id); }

TEST_F(EditorWindowTest, TheReplaceDialogJoinsLinesThroughThePlaceholder) {
  open("la\nbx\nqa\nb\n");
  key(VK_SHIFT);
  key(VK_RIGHT);
  keyUp(VK_SHIFT);
  command(kCommandReplace);
  HWND dialog = windows.findDialog();
  ASSERT_NE(dialog, nullptr);
  char shown[64] = {};
  GetWindowTextA(dialogControl(dialog, 0x480), shown, sizeof shown);
  EXPECT_STREQ(shown, "l");  // the selection
  command(kCommandFind);  // one dialog at a time
  EXPECT_EQ(windows.findDialog(), dialog);
  // The byte 0xB6 in the search text stands for a line end, so the pattern matches across "la" and
  // "bx" and again across "qa" and "b".
  const char find[] = {'a', static_cast<char>(0xB6), 'b', 0};
  SetWindowTextA(dialogControl(dialog, 0x480), find);
  SetWindowTextA(dialogControl(dialog, 0x481), "a b");
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(0x401, BN_CLICKED),
               reinterpret_cast<LPARAM>(dialogControl(dialog, 0x401)));  // Replace All
  EXPECT_EQ(text(), "la bx\nqa b\n");
  GetWindowTextA(dialogControl(dialog, 0x481), shown, sizeof shown);
  EXPECT_STREQ(shown, "a b");
  // Cancelling sends the owner a request with FR_DIALOGTERM, and handling that clears the stored
  // handle.
  SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(windows.findDialog(), nullptr);
}

TEST_F(EditorWindowTest, TheClipboardCarriesTheSelectedBytes) {
  open("alpha\nbeta\n");
  key(VK_SHIFT);
  key(VK_DOWN);
  keyUp(VK_SHIFT);
  command(kCommandCopy);
  ASSERT_TRUE(OpenClipboard(window));
  // The handle stays the clipboard's property, so it is unlocked below but not freed.
  HANDLE data = GetClipboardData(CF_TEXT);
  ASSERT_NE(data, nullptr);
  // With the platform's line ends, so that other programs paste lines; a
  // paste back into the document makes them LF again.
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "alpha\r\n");
  GlobalUnlock(data);
  CloseClipboard();
  command(kCommandCut);
  EXPECT_EQ(text(), "beta\n");
  setCtrl(true);
  key(VK_END);
  setCtrl(false);
  command(kCommandPaste);
  EXPECT_EQ(text(), "beta\nalpha\n");
  // A paste is one undo step, so a single undo removes it and leaves the earlier cut in place.
  command(kCommandUndo);
  EXPECT_EQ(text(), "beta\n");
}

TEST_F(EditorWindowTest, SaveWritesTheDocumentUnderItsName) {
  ScratchDir scratch;
  std::string path = scratch.file("saved.asm");
  // The name is a full path, so the save writes to it directly and no dialog opens.
  open("", path);
  type("NOP");
  EXPECT_TRUE(document.modified);
  command(kCommandSave);
  EXPECT_FALSE(document.modified);
  EXPECT_TRUE(document.undoRecords().empty());
  std::string saved = readFile(path);
  // Only the end is compared, whatever the file holds before the text; it also shows that no line
  // feed is added after it.
  EXPECT_EQ(saved.substr(saved.size() - 3), "NOP");
}

}  // namespace
}  // namespace zede::wren::test
