// Editing in Wren.exe as a user does it, through its windows: the caret on
// the screen, the error markers a build puts in and takes out, typing after
// a build, the project tree after Save As, and the keys of every editor of
// the field. Screenshots of what was checked are left in each case's folder.
#include <gtest/gtest.h>

#include <string>

#include "wren_driver_fixture.h"

namespace wren_driver {
namespace {

constexpr int kSave = 57603, kSaveAs = 40006;
constexpr int kFrameClientId = 3244, kTreeId = 4002;
// The "Errors" syntax colour the marker lines are drawn in.
constexpr COLORREF kErrorsColour = RGB(192, 0, 0);

// The file name field of a file dialog.
BOOL CALLBACK firstEdit(HWND child, LPARAM found) {
  char type[32] = {};
  GetClassNameA(child, type, sizeof type);
  if (lstrcmpiA(type, "Edit") != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = child;
  return FALSE;
}

class WrenEditing : public WrenDriver {
 protected:
  // Full saves write no header block: a saved file is the text as edited.
  void SetUp() override {
    WrenDriver::SetUp();
    writeNumberValue("Do not save headers", 1);
  }

  std::string shot(const std::string& name) const { return scratch_ + "\\" + name; }

  static int pixelsY(int twips) { return MulDiv(twips, screenDpi(), 1440); }
  static int pixelsX(int twips) { return MulDiv(twips, screenDpi(), 1440); }
  static int screenDpi() {
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
  }

  static std::string fileText(const std::string& path) {
    std::string text;
    readFile(path, text);
    return text;
  }

  // Activates the document window in the frame, as a click on it does.
  static void activate(WrenProcess& wren, HWND window) {
    PostMessageA(wren.child(kFrameClientId), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
    waitFor([&] {
      return reinterpret_cast<HWND>(SendMessageA(wren.child(kFrameClientId), WM_MDIGETACTIVE, 0, 0)) == window;
    });
  }

  // The caret to the end of the text: its last line, then End.
  static void caretToEnd(HWND window, int lastLine) {
    PostMessageA(window, WRN_GOTOLINE_FOR_TEST, 0, lastLine);
    PostMessageA(window, WM_KEYDOWN, VK_END, 0);
  }

  // F7 on the document in `window`; answers the Result box.
  std::string build(WrenProcess& wren, HWND window) {
    activate(wren, window);
    EXPECT_TRUE(focusDocumentWindow(wren));
    PostMessageA(window, WM_KEYDOWN, VK_F7, 0);
    return buildResult(wren);
  }

  static bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
  }

  // Ctrl+S, which keeps its turn after the keys pressed before it; what
  // the file then holds (waited for until it is `expected`).
  static std::string savedWithKeys(WrenProcess& wren, const std::string& path, const std::string& expected) {
    DeleteFileA(path.c_str());
    wren.pressKeys({VK_CONTROL, 'S'});
    std::string text;
    waitFor([&] { return (text = fileText(path)) == expected; });
    return text;
  }

  static void save(WrenProcess& wren) {
    PostMessageA(wren.frame(), WM_COMMAND, kSave, 0);
  }
};

TEST_F(WrenEditing, TheCaretStandsInItsLineInTwipsAndBlinks) {
  std::string path = source("caret.asm", " NOP\n NOP\n NOP\n");
  WrenProcess wren(program(), quoted(path));
  startOn(wren, path);
  HWND window = wren.documentWindow(path);
  ASSERT_TRUE(focusDocumentWindow(wren));

  // 20 twips wide, from the gutter's edge (240 twips), as high as a Code
  // line, in the window's own units: y grows upwards from the top at 0.
  HWND owner = nullptr;
  RECT first{};
  ASSERT_TRUE(waitFor([&] { return wren.caret(owner, first); }));
  EXPECT_EQ(owner, window);
  EXPECT_EQ(first.left, 240);
  EXPECT_EQ(first.right, 260);
  EXPECT_EQ(first.bottom, 0);
  const int height = first.bottom - first.top;
  EXPECT_GE(height, 240) << "a 12-point line";
  EXPECT_LT(height, 480);

  PostMessageA(window, WRN_GOTOLINE_FOR_TEST, 0, 2);
  RECT third{};
  EXPECT_TRUE(waitFor([&] { return wren.caret(owner, third) && third.top != first.top; }));
  EXPECT_EQ(third.left, 240);
  EXPECT_EQ(third.bottom, -2 * height);
  EXPECT_EQ(third.top, -3 * height);

  // On the screen: the caret's pixels go dark and light again as it blinks
  // over the white text area.
  wren.raise();
  const RECT caretPixels{pixelsX(240), pixelsY(2 * height) + 1, pixelsX(260) + 1, pixelsY(3 * height) - 1};
  bool dark = false, light = false;
  for (int i = 0; i < 40 && !(dark && light); ++i) {
    ScreenShot screen(window);
    int black = screen.count(RGB(0, 0, 0), caretPixels);
    if (black > 0 && !dark) {
      dark = true;
      screen.save(shot("caret.bmp"));
    }
    light = light || black == 0;
    Sleep(60);
  }
  EXPECT_TRUE(dark) << "no caret drawn at " << caretPixels.left << "," << caretPixels.top;
  EXPECT_TRUE(light);
  EXPECT_EQ(closeFrame(wren), 0u);
}

TEST_F(WrenEditing, MarkersAreDrawnAsF7PutsThemInAndGoneAsTheNextBuildTakesThemOut) {
  std::string path = source("marked.asm", " .PROC HC11\n .LOC 16'E000\n FROB 5\n NOP\n");
  WrenProcess wren(program(), quoted(path));
  startOn(wren, path);
  HWND window = wren.documentWindow(path);
  EXPECT_EQ(build(wren, window), "Errors were found in the source, updating files");

  // Nothing repaints the window on purpose: what the screen shows within a
  // moment is what the build left drawn. The marker stands below FROB.
  wren.raise();
  RECT text{pixelsX(240), 0, 0, 0};
  int red = 0;
  waitFor([&] {
    ScreenShot screen(window);
    text.right = screen.width();
    text.bottom = screen.height();
    red = screen.count(kErrorsColour, text);
    if (red > 0) screen.save(shot("markers-after-f7.bmp"));
    return red > 0;
  }, 3000);
  EXPECT_GT(red, 0) << "no marker drawn";

  // FROB 5 becomes NOP; the next build succeeds and takes the marker out.
  PostMessageA(window, WRN_GOTOLINE_FOR_TEST, 0, 2);
  for (int i = 0; i < 7; ++i) PostMessageA(window, WM_KEYDOWN, VK_DELETE, 0);
  WrenProcess::typeInto(window, " NOP");
  EXPECT_EQ(build(wren, window), "Assembly successful");
  wren.raise();
  EXPECT_TRUE(waitFor([&] {
    ScreenShot screen(window);
    red = screen.count(kErrorsColour, text);
    if (red == 0) screen.save(shot("markers-after-fix.bmp"));
    return red == 0;
  }, 3000)) << red << " pixels of a marker still drawn";
  EXPECT_FALSE(wren.hasTreePath(path + "/Errors"));
  PostMessageA(wren.frame(), WM_CLOSE, 0, 0);
  HWND question = wren.waitForWindow("File has changed");
  ASSERT_TRUE(question);
  WrenProcess::press(question, IDNO);
  EXPECT_EQ(wren.waitForExit(), 0u);
}

TEST_F(WrenEditing, TypingAfterABuildLandsWhereTheStatusBarSaysTheCaretIs) {
  std::string main = source("main.asm", " .PROC HC11\n .LOC 16'E000\n .INS part.asi\n FROB 1\n");
  std::string part = source("part.asi", " NOP\n FROB 2\n NOP\n");
  WrenProcess wren(program(), quoted(main));
  startOn(wren, main);
  WrenProcess handOver(program(), quoted(part));
  EXPECT_EQ(handOver.waitForExit(), 1u);
  ASSERT_TRUE(waitFor([&] { return wren.documentWindow(part) != nullptr; }));
  HWND mainWindow = wren.documentWindow(main), partWindow = wren.documentWindow(part);

  // The caret at the end of the include, then a build puts a marker above
  // it: the caret moves down with the text.
  activate(wren, partWindow);
  caretToEnd(partWindow, 3);
  EXPECT_TRUE(waitFor([&] { return wren.statusText(1) == "Ln 4, Col 1"; })) << wren.statusText(1);
  EXPECT_EQ(build(wren, mainWindow), "Errors were found in the source, updating files");
  activate(wren, partWindow);
  EXPECT_TRUE(waitFor([&] { return wren.statusText(1) == "Ln 5, Col 1"; })) << wren.statusText(1);
  WrenProcess::typeInto(partWindow, ";Q");
  save(wren);
  std::string text;
  EXPECT_TRUE(waitFor([&] { return (text = fileText(part)).find('Q') != std::string::npos; }));
  EXPECT_TRUE(endsWith(text, "\r\n NOP\r\n;Q")) << text;
  EXPECT_NE(text.find("\\error:"), std::string::npos) << text;

  // FROB 2 mended and the caret at the end again: the next build takes the
  // marker out from above it, and the caret moves up with the text.
  PostMessageA(partWindow, WRN_GOTOLINE_FOR_TEST, 0, 1);
  for (int i = 0; i < 7; ++i) PostMessageA(partWindow, WM_KEYDOWN, VK_DELETE, 0);
  WrenProcess::typeInto(partWindow, " NOP");
  caretToEnd(partWindow, 4);
  EXPECT_TRUE(waitFor([&] { return wren.statusText(1) == "Ln 5, Col 3"; })) << wren.statusText(1);
  EXPECT_EQ(build(wren, mainWindow), "Errors were found in the source, updating files");
  activate(wren, partWindow);
  EXPECT_TRUE(waitFor([&] { return wren.statusText(1) == "Ln 4, Col 3"; })) << wren.statusText(1);
  WrenProcess::typeInto(partWindow, "R");
  save(wren);
  EXPECT_TRUE(waitFor([&] { return fileText(part) == " NOP\r\n NOP\r\n NOP\r\n;QR"; })) << fileText(part);
  EXPECT_EQ(closeFrame(wren), 0u);
}

TEST_F(WrenEditing, AfterABuildWithErrorsTheCaretStandsOnTheFirstError) {
  std::string path = source("errors.asm", " .PROC HC11\n .LOC 16'E000\n NOP\n FROB 1\n NOP\n FROB 2\n");
  WrenProcess wren(program(), quoted(path));
  startOn(wren, path);
  HWND window = wren.documentWindow(path);
  caretToEnd(window, 6);
  EXPECT_EQ(build(wren, window), "Errors were found in the source, updating files");
  // FROB 1 is line 4; its marker below it.
  EXPECT_TRUE(waitFor([&] { return wren.statusText(1) == "Ln 4, Col 1"; })) << wren.statusText(1);
  EXPECT_EQ(closeFrame(wren), 0u);
}

TEST_F(WrenEditing, SaveAsRenamesTheDocumentInTheTree) {
  WrenProcess wren(program(), "");
  ASSERT_TRUE(wren.waitForFrame());
  PostMessageA(wren.frame(), WM_COMMAND, kNew, 0);
  HWND language = wren.waitForWindow("Select language");
  ASSERT_TRUE(language);
  WrenProcess::press(language, IDOK);
  ASSERT_TRUE(waitFor([&] { return wren.documentTitles().size() == 1; }));
  const std::string untitled = wren.documentTitles()[0];
  ASSERT_TRUE(wren.hasTreePath(untitled)) << ::testing::PrintToString(wren.treePaths());

  const std::string path = sources_ + "\\saved as.asm";
  PostMessageA(wren.frame(), WM_COMMAND, kSaveAs, 0);
  HWND dialog = wren.waitForWindow("Save file as");
  ASSERT_TRUE(dialog);
  HWND name = nullptr;
  EnumChildWindows(dialog, firstEdit, reinterpret_cast<LPARAM>(&name));
  ASSERT_TRUE(name);
  SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
  WrenProcess::press(dialog, IDOK);

  EXPECT_TRUE(waitFor([&] { return wren.documentWindow(path) != nullptr; })) << ::testing::PrintToString(wren.documentTitles());
  EXPECT_TRUE(waitFor([&] { return wren.hasTreePath(path); })) << ::testing::PrintToString(wren.treePaths());
  EXPECT_FALSE(wren.hasTreePath(untitled));
  EXPECT_TRUE(wren.hasTreePath(path + "/Build Info/Language: Assembler"));
  wren.raise();
  Sleep(200);
  ScreenShot(wren.child(kTreeId)).save(shot("tree-after-save-as.bmp"));
  EXPECT_EQ(closeFrame(wren), 0u);
}

TEST_F(WrenEditing, ATreeEntryCutOffShowsItsWholeTextAsATooltip) {
  std::string path = source("cut off.asm", " NOP\n");
  WrenProcess wren(program(), quoted(path));
  startOn(wren, path);
  HWND tree = wren.child(kTreeId);
  HTREEITEM node = wren.treeItem(path);
  ASSERT_TRUE(node);
  RECT text = wren.treeTextRect(node);
  RECT client{};
  GetClientRect(tree, &client);
  ASSERT_GT(text.right, client.right) << "the entry is not cut off";
  wren.raise();
  POINT over{text.left + 20, (text.top + text.bottom) / 2};
  ClientToScreen(tree, &over);
  std::string tip;
  EXPECT_TRUE(waitFor([&] {
    // The mouse moves a little on the entry, as a hand does, and rests.
    SetCursorPos(over.x, over.y);
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = 1;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &move, sizeof move);
    Sleep(800);
    tip = wren.tooltipText();
    return tip == path;
  }, 10000)) << "tooltip: " << tip;
  ScreenShot(GetDesktopWindow()).save(shot("tree-tooltip.bmp"));

  // An entry the tree shows whole gets none.
  HTREEITEM info = wren.treeItem(path + "/Build Info");
  ASSERT_TRUE(info);
  RECT whole = wren.treeTextRect(info);
  POINT onWhole{(whole.left + whole.right) / 2, (whole.top + whole.bottom) / 2};
  ClientToScreen(tree, &onWhole);
  SetCursorPos(onWhole.x, onWhole.y);
  Sleep(1200);
  EXPECT_EQ(wren.tooltipText(), "");
  EXPECT_EQ(closeFrame(wren), 0u);
}

TEST_F(WrenEditing, TheKeysOfEveryEditor) {
  std::string path = source("keys.asm", "one\ntwo\nthree\n");
  WrenProcess wren(program(), quoted(path));
  startOn(wren, path);
  HWND window = wren.documentWindow(path);
  ASSERT_TRUE(focusDocumentWindow(wren));

  // Ctrl+G asks for a line and goes there.
  wren.pressKeys({VK_CONTROL, 'G'});
  HWND dialog = wren.waitForWindow("Go to line");
  ASSERT_TRUE(dialog);
  SetDlgItemTextA(dialog, 1502, "3");
  WrenProcess::press(dialog, IDOK);
  EXPECT_TRUE(waitFor([&] { return wren.statusText(1) == "Ln 3, Col 1"; })) << wren.statusText(1);
  ASSERT_TRUE(focusDocumentWindow(wren));

  // Ctrl with a letter of no command puts nothing into the source, nor do
  // the control bytes themselves. Keys come after posted messages: the
  // saves go through the keyboard too, to keep their turn.
  for (char control : {'\x01', '\x04', '\x07', '\x17', '\x19', '\x1A', '\x7F'})
    PostMessageA(window, WM_CHAR, static_cast<unsigned char>(control), 0);
  wren.pressKeys({VK_CONTROL, 'W'});
  wren.pressKeys({VK_CONTROL, 'D'});
  EXPECT_EQ(savedWithKeys(wren, path, "one\r\ntwo\r\nthree\r\n"), "one\r\ntwo\r\nthree\r\n");

  // Ctrl+A selects all, Ctrl+C copies it with the line ends of the
  // clipboard.
  wren.pressKeys({VK_CONTROL, 'A'});
  wren.pressKeys({VK_CONTROL, 'C'});
  std::string copied;
  EXPECT_TRUE(waitFor([&] {
    if (!OpenClipboard(nullptr)) return false;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
      if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
        copied = bytes;
        GlobalUnlock(data);
      }
    }
    CloseClipboard();
    return copied == "one\r\ntwo\r\nthree\r\n";
  })) << copied;

  // Typing replaces the selection; Ctrl+Z twice brings the text back and
  // Ctrl+Y twice makes both changes again.
  WrenProcess::typeInto(window, "x");
  wren.pressKeys({VK_CONTROL, 'Z'});
  wren.pressKeys({VK_CONTROL, 'Z'});
  wren.pressKeys({VK_CONTROL, 'Y'});
  wren.pressKeys({VK_CONTROL, 'Y'});
  EXPECT_EQ(savedWithKeys(wren, path, "x"), "x");
  // Pasted before the x (the caret stays before what it pastes), the
  // clipboard's line ends are the document's again.
  wren.pressKeys({VK_CONTROL, 'V'});
  EXPECT_EQ(savedWithKeys(wren, path, "xone\r\ntwo\r\nthree\r\n"), "xone\r\ntwo\r\nthree\r\n");
  EXPECT_EQ(closeFrame(wren), 0u);
}

}  // namespace
}  // namespace wren_driver
