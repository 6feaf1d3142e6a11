// Wren.exe driven from outside, as a user drives it: started as a process
// of its own over a private copy of the installation, with the settings key
// removed before each case, its windows found and its controls read across
// the process boundary.
#include <gtest/gtest.h>

#include <algorithm>

#include "wren_driver_fixture.h"

namespace wren_driver {
namespace {

// The fixture's source folder is named "my sources", so the path of any file made by example() or
// source() holds a blank. The case looks at the settings twice: while Wren runs, to see what the
// start itself writes, and after the close, to see what is added then.
TEST_F(WrenDriver, AFirstStartWritesTheDefaultsAndOpensAQuotedPathWithBlanks) {
  std::string path = example("hc11-blink.asm");
  WrenProcess wren(program(), quoted(path));
  startOn(wren, path);
  EXPECT_EQ(wren.statusText(0), "Current script: Binary to a file");
  EXPECT_TRUE(wren.hasTreePath(path + "/Build Info/Version: 1.0"));
  EXPECT_TRUE(wren.hasTreePath(path + "/Build Info/Language: Assembler"));
  EXPECT_TRUE(wren.hasTreePath(path + "/Processor/HC11")) << ::testing::PrintToString(wren.treePaths());
  // The condition asks for expansion at depths 0 and 1, the document and its categories; the items
  // below them pass through its first half.
  for (const WrenProcess::TreeNode& node : wren.treeNodes())
    EXPECT_TRUE(node.depth >= 2 || node.expanded) << node.text;

  DWORD value = 0;
  std::string text;
  // These are read while Wren is still running, so the defaults have to be in the registry once
  // the frame is up, not first at the close.
  const struct {
    const char* name;
    DWORD value;
  } numbers[] = {{"Tree width", 150}, {"CR char", 0xFFFFFFB6}, {"Folio wysiwyg", 1},
                 {"Auto output", 1},  {"Window state", 5},     {"Tab size", 8}};
  for (const auto& expected : numbers) {
    // The variable is shared by all rounds, so a failed read has to end the case: going on would
    // compare the number left by the round before.
    ASSERT_TRUE(readNumberValue(expected.name, value)) << expected.name;
    EXPECT_EQ(value, expected.value) << expected.name;
  }
  ASSERT_TRUE(readTextValue("Wren path", text));
  EXPECT_EQ(text, installation_);
  ASSERT_TRUE(readTextValue("Work path", text));
  EXPECT_EQ(text, installation_ + "\\Temp");
  // Neither value may exist yet. The same two are looked for again after the close, and the pair
  // of checks shows that closing is what writes them.
  EXPECT_FALSE(hasValue("Font data"));
  EXPECT_FALSE(hasValue("Window rect"));

  // closeFrame returns the exit code, or STILL_ACTIVE (259) when the wait runs out, so comparing
  // with 0 also proves that the process has ended. The registry is read after that.
  EXPECT_EQ(closeFrame(wren), 0u);
  EXPECT_TRUE(hasValue("Font data"));
  EXPECT_TRUE(hasValue("Window rect"));
  ASSERT_TRUE(readTextValue("Recent file 1", text));
  EXPECT_EQ(text, path);
}

TEST_F(WrenDriver, TheFrameStartsAsItWasLeft) {
  // Has to be written before the start. SetUp removed the key, so this is the one value Wren finds
  // there.
  writeNumberValue("Window state", SW_SHOWMAXIMIZED);
  {
    // The block ends the first run before the second begins. A start made while another Wren is
    // running would hand over to it and end with 1 instead of showing a frame.
    WrenProcess wren(program(), "");
    ASSERT_TRUE(wren.waitForFrame());
    EXPECT_TRUE(waitFor([&] { return IsZoomed(wren.frame()) != 0; }));
    EXPECT_EQ(closeFrame(wren), 0u);
  }
  DWORD state = 0;
  ASSERT_TRUE(readNumberValue("Window state", state));
  EXPECT_EQ(state, static_cast<DWORD>(SW_SHOWMAXIMIZED));

  // Left, top, right and bottom in the layout of a RECT, which gives a frame of 600 by 440 pixels.
  // The state goes back to normal first, since a maximized frame would not show this rectangle.
  const LONG rect[4] = {40, 30, 640, 470};
  writeNumberValue("Window state", SW_SHOWNORMAL);
  writeBlockValue("Window rect", rect, sizeof rect);
  WrenProcess wren(program(), "");
  ASSERT_TRUE(wren.waitForFrame());
  // Declared outside the lambda so that a failure prints the last rectangle polled.
  RECT box{};
  EXPECT_TRUE(waitFor([&] {
    GetWindowRect(wren.frame(), &box);
    return box.left == 40 && box.top == 30 && box.right == 640 && box.bottom == 470;
  })) << box.left << "," << box.top << "," << box.right << "," << box.bottom;
  EXPECT_EQ(closeFrame(wren), 0u);
}

// The case makes two starts from one stored path. The first answers No and ends in a fatal error,
// the second answers Yes and runs normally; "Wren path" is written once, before both.
TEST_F(WrenDriver, AMovedInstallationAsksAboutItsPaths) {
  const std::string elsewhere = "C:\\Wren elsewhere";
  // No keeps the stored paths, where no scripts are: the start ends.
  writeTextValue("Wren path", elsewhere);
  {
    WrenProcess wren(program(), "");
    HWND question = wren.waitForWindow("Path conflict");
    ASSERT_TRUE(question);
    EXPECT_EQ(WrenProcess::boxText(question),
              "Wren has detected that your current setup path is\n" + installation_ +
                  "\nand that it is currently configured to use\n" + elsewhere +
                  "\nDo you want your configuration to be changed?");
    WrenProcess::press(question, IDNO);
    HWND fatal = wren.waitForWindow("Fatal error");
    ASSERT_TRUE(fatal);
    // The message must name the stored folder, not the installation: this shows that No really
    // went on with the old path.
    EXPECT_EQ(WrenProcess::boxText(fatal), "Could not load scripts.\nPlease verify that the file " + elsewhere +
                                               "\\modules\\scripts.ini exists and try again.\n");
    WrenProcess::press(fatal, IDOK);
    // The exit code is 0 even after the fatal error, so the box is what tells this end from a
    // normal one.
    EXPECT_EQ(wren.waitForExit(), 0u);
  }
  // Yes moves the three paths to the installation.
  WrenProcess wren(program(), "");
  // Being asked again, with nothing written in between, shows that No left the stored path alone.
  HWND question = wren.waitForWindow("Path conflict");
  ASSERT_TRUE(question);
  WrenProcess::press(question, IDYES);
  ASSERT_TRUE(wren.waitForFrame());
  EXPECT_EQ(closeFrame(wren), 0u);
  const struct {
    const char* name;
    std::string value;
  } paths[] = {{"Wren path", installation_},
               {"Work path", installation_ + "\\Temp"},
               {"Ref path", installation_ + "\\Ref"}};
  for (const auto& expected : paths) {
    std::string text;
    ASSERT_TRUE(readTextValue(expected.name, text)) << expected.name;
    EXPECT_EQ(text, expected.value) << expected.name;
  }
}

// The exit code tells the two kinds of start apart: 1 for a start that handed its file over, 0 for
// the instance that owned the frame and was closed.
TEST_F(WrenDriver, ASecondStartHandsItsFileToTheFirstAndEndsWithOne) {
  std::string first = example("hc11-blink.asm");
  std::string second = source("second file.asm", " .PROC HC11\n NOP\n");
  WrenProcess wren(program(), quoted(first));
  startOn(wren, first);

  WrenProcess again(program(), quoted(second));
  ASSERT_TRUE(again.started());
  EXPECT_EQ(again.waitForExit(), 1u);
  // The second process may be gone before the first has opened the file, so the window is polled
  // for.
  EXPECT_TRUE(waitFor([&] { return wren.documentWindow(second) != nullptr; }));
  EXPECT_TRUE(wren.hasTreePath(second));

  // The same file in other letters is the one already open.
  std::string shouted = first;
  std::transform(shouted.begin(), shouted.end(), shouted.begin(), ::toupper);
  WrenProcess third(program(), shouted);
  EXPECT_EQ(third.waitForExit(), 1u);
  // There is no event to wait for when nothing should happen. The pause gives a wrongly opened
  // third window time to appear before the titles are counted.
  Sleep(500);
  EXPECT_EQ(wren.documentTitles().size(), 2u);
  EXPECT_EQ(closeFrame(wren), 0u);
}

// The recent list is built by order of use: a is opened, then b, then a is named again, so a ends
// as number 1 and b as number 2. The restart then uses both the saved width and the saved list.
TEST_F(WrenDriver, TheTreeWidthAndTheRecentFilesSurviveARestart) {
  std::string a = source("a.asm", " NOP\n"), b = source("b.asm", " NOP\n");
  {
    WrenProcess wren(program(), a);
    startOn(wren, a);
    WrenProcess handOver(program(), b);
    EXPECT_EQ(handOver.waitForExit(), 1u);
    ASSERT_TRUE(waitFor([&] { return wren.documentWindow(b) != nullptr; }));
    // a focused again moves to the top; closing the frame then closes b,
    // which is not the active window, and changes nothing.
    WrenProcess again(program(), a);
    EXPECT_EQ(again.waitForExit(), 1u);
    // The splitter dragged far to the right stops the tree at 300 pixels.
    HWND frame = wren.frame();
    RECT tree;
    GetWindowRect(wren.child(4002), &tree);
    // GetWindowRect gives screen pixels and its right edge lies just outside the tree, so this
    // point is beside the tree, on the splitter. Mouse messages carry client pixels of the window
    // they go to, hence the conversion for the frame.
    POINT edge{tree.right + 1, tree.top + 20};
    ScreenToClient(frame, &edge);
    PostMessageA(frame, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(edge.x, edge.y));
    PostMessageA(frame, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(900, edge.y));
    PostMessageA(frame, WM_LBUTTONUP, 0, MAKELPARAM(900, edge.y));
    // The three messages are only posted, so the drag is finished some time later. Waiting for it
    // also ensures that the new width is in place before the frame is closed.
    EXPECT_TRUE(waitFor([&] { return wren.treeWidth() == 300; })) << wren.treeWidth();
    EXPECT_EQ(closeFrame(wren), 0u);
  }
  std::string text;
  ASSERT_TRUE(readTextValue("Recent file 1", text));
  EXPECT_EQ(text, a);
  ASSERT_TRUE(readTextValue("Recent file 2", text));
  EXPECT_EQ(text, b);
  DWORD width = 0;
  ASSERT_TRUE(readNumberValue("Tree width", width));
  EXPECT_EQ(width, 300u);

  WrenProcess restarted(program(), "");
  ASSERT_TRUE(restarted.waitForFrame());
  // Read without polling: the saved width must already apply when the frame becomes visible.
  EXPECT_EQ(restarted.treeWidth(), 300);
  // Entry 2 of the list is b, as read from the registry above, so this command has to open b and
  // not a.
  PostMessageA(restarted.frame(), WM_COMMAND, kRecentFile2, 0);
  EXPECT_TRUE(waitFor([&] { return restarted.documentWindow(b) != nullptr; }));
  EXPECT_EQ(closeFrame(restarted), 0u);
}

TEST_F(WrenDriver, F7WithErrorsPutsErrorMarkersInTheTreeAndTheDocument) {
  std::string path = source("broken.asm", " .PROC HC11\n .LOC 16'E000\n LDAA #1\n FROB 5\n NOP\n");
  WrenProcess wren(program(), path);
  startOn(wren, path);
  ASSERT_TRUE(focusDocumentWindow(wren));
  PostMessageA(wren.documentWindow(path), WM_KEYDOWN, VK_F7, 0);
  EXPECT_EQ(buildResult(wren), "Errors were found in the source, updating files");
  std::string marker;
  // rfind with position 0 can match at the very start alone, so it serves as a prefix test here
  // and below. The slash after Errors leaves out the category node itself; if there are several
  // errors, the last one is kept.
  for (const std::string& node : wren.treePaths())
    if (node.rfind(path + "/Errors/", 0) == 0) marker = node;
  ASSERT_FALSE(marker.empty()) << ::testing::PrintToString(wren.treePaths());

  // Choosing the error shows its marker, which stands where FROB (line 4)
  // stood; the selection moves on to the category.
  HWND tree = wren.child(4002);
  PostMessageA(wren.documentWindow(path), WRN_GOTOLINE_FOR_TEST, 0, 0);
  EXPECT_TRUE(waitFor([&] { return wren.statusText(1).rfind("Ln 1,", 0) == 0; })) << wren.statusText(1);
  // A tree item is passed by its handle, a plain value that stays valid in the other process, so
  // no memory has to be shared for this message.
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(wren.treeItem(marker)));
  EXPECT_TRUE(waitFor([&] { return wren.statusText(1).rfind("Ln 4,", 0) == 0; })) << wren.statusText(1);
  EXPECT_EQ(wren.selectedTreePath(), path + "/Errors");
  // Choosing the document moves the selection to its first child.
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(wren.treeItem(path)));
  EXPECT_EQ(wren.selectedTreePath(), path + "/Build Info");
  // Nodes do not collapse: the minus key on the chosen node asks as its
  // button does.
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(wren.treeItem(path + "/Errors")));
  // Sent, not posted: Wren has handled the key when the call returns, and the nodes can be read at
  // once.
  SendMessageA(tree, WM_KEYDOWN, VK_SUBTRACT, 0);
  for (const WrenProcess::TreeNode& node : wren.treeNodes())
    EXPECT_TRUE(node.depth >= 2 || node.expanded) << node.text;
  // The markers live in the document only: the file stays as it was.
  EXPECT_EQ(closeFrame(wren), 0u);
  // The close above returned 0 with no question to answer, so the markers do not count as an
  // unsaved change.
  std::string text;
  readFile(path, text);
  EXPECT_EQ(text, " .PROC HC11\n .LOC 16'E000\n LDAA #1\n FROB 5\n NOP\n");
}

TEST_F(WrenDriver, F5RunsTheCurrentScriptAndItsFileDownloadWritesTheBinary) {
  std::string path = example("hc11-blink.asm");
  WrenProcess wren(program(), path);
  startOn(wren, path);
  ASSERT_TRUE(focusDocumentWindow(wren));
  PostMessageA(wren.frame(), WM_COMMAND, kBuildAndDownload, 0);
  EXPECT_EQ(buildResult(wren), "Assembly successful");
  std::string bytes;
  // Read once, without a wait: the binary has to be there as soon as the Result box has gone.
  ASSERT_TRUE(readFile(sources_ + "\\hc11-blink.bin", bytes));
  // LDS #16'00FF, LDX #16'1000, BSET 16'00,X,16'40 from the HC11 data sheet.
  const std::string start("\x8E\x00\xFF\xCE\x10\x00\x1C\x00\x40", 9);
  // Three instructions of three bytes each: 8E 00 FF, CE 10 00 and 1C 00 40. The expected string
  // is given its length of 9 because it holds zero bytes; without it the text would end after 8E.
  EXPECT_EQ(bytes.substr(0, 9), start);
  EXPECT_EQ(closeFrame(wren), 0u);
}

// Started without a console, as a desktop launcher or a file association
// starts it: the compiler then gets a console host of its own, which holds
// the capture file a moment after the compiler has ended. The build reads
// it all the same, every time.
TEST_F(WrenDriver, F7AndF5WorkWhenWrenHasNoConsole) {
  std::string path = example("hc11-blink.asm");
  WrenProcess wren(program(), path, DETACHED_PROCESS);
  startOn(wren, path);
  ASSERT_TRUE(focusDocumentWindow(wren));
  // Rounds 0 and 1 only build, round 2 builds and downloads. Repeating it gives a capture file
  // that is still held several chances to disturb a build.
  for (int build = 0; build < 3; ++build) {
    // The comparison looks the same in each round, so the trace adds the round's number to a
    // failure message.
    SCOPED_TRACE(build);
    PostMessageA(wren.frame(), WM_COMMAND, build == 2 ? kBuildAndDownload : kBuild, 0);
    EXPECT_EQ(buildResult(wren), "Assembly successful");
  }
  std::string bytes;
  EXPECT_TRUE(readFile(sources_ + "\\hc11-blink.bin", bytes));
  EXPECT_EQ(closeFrame(wren), 0u);
}

TEST_F(WrenDriver, CtrlNAsksForTheLanguageAndCancelOpensNothing) {
  WrenProcess wren(program(), "");
  ASSERT_TRUE(wren.waitForFrame());
  auto pressCtrlN = [&] {
    SetForegroundWindow(wren.frame());
    INPUT keys[4] = {};
    // Control down, N down, N up, Control up: the first two entries are presses, and those from
    // index 2 on get the key-up flag. One SendInput call keeps other input from slipping in
    // between them.
    const WORD order[4] = {VK_CONTROL, 'N', 'N', VK_CONTROL};
    for (int i = 0; i < 4; ++i) {
      keys[i].type = INPUT_KEYBOARD;
      keys[i].ki.wVk = order[i];
      keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(4, keys, sizeof(INPUT));
  };
  // Keys go to the foreground window, which another test program sharing
  // the display may hold for a moment: pressed again until they arrive.
  HWND dialog = nullptr;
  // Each round presses the keys and gives the dialog one second to show. The single equals sign is
  // meant: the condition stores the window found for the steps below.
  waitFor([&] {
    pressCtrlN();
    return (dialog = wren.waitForWindow("Select language", 1000)) != nullptr;
  });
  ASSERT_TRUE(dialog);
  HWND list = GetDlgItem(dialog, 1371);
  // Three languages with the first one preselected. Both messages answer with plain numbers, so
  // they work across the process boundary.
  EXPECT_EQ(SendMessageA(list, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), 0);
  WrenProcess::press(dialog, IDCANCEL);
  ASSERT_TRUE(waitFor([&] { return !IsWindow(dialog); }));
  EXPECT_TRUE(wren.documentTitles().empty());

  // The language chosen names the new document.
  PostMessageA(wren.frame(), WM_COMMAND, kNew, 0);
  dialog = wren.waitForWindow("Select language");
  ASSERT_TRUE(dialog);
  // CB_SETCURSEL does not notify the dialog of a change, so the choice takes effect because the
  // dialog looks at the list when OK is pressed. Entry 1 is C/C++.
  SendMessageA(GetDlgItem(dialog, 1371), CB_SETCURSEL, 1, 0);
  WrenProcess::press(dialog, IDOK);
  ASSERT_TRUE(waitFor([&] { return wren.documentTitles().size() == 1; }));
  std::string title = wren.documentTitles()[0];
  // Just the beginning and the ending are fixed; what stands between "Untitled" and ".c" is left
  // open.
  EXPECT_EQ(title.rfind("Untitled", 0), 0u) << title;
  EXPECT_EQ(title.substr(title.size() - 2), ".c") << title;
  EXPECT_TRUE(wren.hasTreePath(title + "/Build Info/Language: C/C++"));
  EXPECT_EQ(closeFrame(wren), 0u);
}

TEST_F(WrenDriver, AFileOfNoLanguageAsksForOne) {
  std::string path = source("notes.xyz", "plain words\n");
  WrenProcess wren(program(), path);
  // startOn cannot be used here: it waits for the document window, which does not appear until the
  // language question has been answered.
  ASSERT_TRUE(wren.waitForFrame());
  HWND dialog = wren.waitForWindow("Select language");
  ASSERT_TRUE(dialog);
  SendMessageA(GetDlgItem(dialog, 1371), CB_SETCURSEL, 2, 0);
  WrenProcess::press(dialog, IDOK);
  EXPECT_TRUE(waitFor([&] { return wren.documentWindow(path) != nullptr; }));
  EXPECT_TRUE(wren.hasTreePath(path + "/Build Info/Language: Text"));
  EXPECT_EQ(closeFrame(wren), 0u);
}

TEST_F(WrenDriver, ClosingWithAModifiedDocumentAndCancelKeepsEverything) {
  std::string path = source("edited.asm", " NOP\n");
  WrenProcess wren(program(), path);
  startOn(wren, path);
  HWND window = wren.documentWindow(path);
  // Posted ahead of WM_CLOSE, so that the document is already modified when the frame is asked to
  // close.
  PostMessageA(window, WM_CHAR, 'x', 0);
  PostMessageA(wren.frame(), WM_CLOSE, 0, 0);
  HWND question = wren.waitForWindow("File has changed");
  ASSERT_TRUE(question);
  EXPECT_EQ(WrenProcess::boxText(question), "Do you want to save " + path + "?");
  WrenProcess::press(question, IDCANCEL);
  ASSERT_TRUE(waitFor([&] { return !IsWindow(question); }));
  // A close that went on in spite of Cancel would need a moment to destroy the windows; the pause
  // lets it show.
  Sleep(300);
  EXPECT_TRUE(IsWindow(wren.frame()));
  EXPECT_TRUE(IsWindow(window));
  // Here the time-out is the wanted result: STILL_ACTIVE after 200 ms means the process is still
  // running.
  EXPECT_EQ(wren.waitForExit(200), static_cast<DWORD>(STILL_ACTIVE));

  PostMessageA(wren.frame(), WM_CLOSE, 0, 0);
  // The question comes a second time because Cancel also kept the modification. No then discards
  // the x, and the file on disk must still hold the original line.
  question = wren.waitForWindow("File has changed");
  ASSERT_TRUE(question);
  WrenProcess::press(question, IDNO);
  EXPECT_EQ(wren.waitForExit(), 0u);
  std::string text;
  readFile(path, text);
  EXPECT_EQ(text, " NOP\n");
}

TEST_F(WrenDriver, DocumentCommandsFollowTheFocusAndUndoFollowsTheEdits) {
  WrenProcess wren(program(), "");
  ASSERT_TRUE(wren.waitForFrame());
  HWND toolbar = wren.child(4001);
  // Returns the button's state bits, or -1 for a command the toolbar does not have. As -1 has all
  // bits set, it would count as enabled in the checks below.
  auto state = [&](int command) { return SendMessageA(toolbar, TB_GETSTATE, command, 0); };
  // These follow the focus on a document. Command 57643 is kept out of the list because it follows
  // the edits: it stays disabled after a document is opened and focused, until something is typed.
  const int documentButtons[] = {57603, 57635, 57634, 57637, kBuild, kBuildAndDownload};
  for (int command : documentButtons) EXPECT_EQ(state(command) & TBSTATE_ENABLED, 0) << command;
  EXPECT_EQ(state(57643) & TBSTATE_ENABLED, 0);
  EXPECT_FALSE(IsWindowEnabled(FindWindowExA(toolbar, nullptr, "ComboBox", nullptr)));

  std::string path = source("focus.asm", " NOP\n");
  // Handing the file to the running instance lets the case watch one and the same toolbar before
  // and after a document exists.
  WrenProcess handOver(program(), path);
  EXPECT_EQ(handOver.waitForExit(), 1u);
  ASSERT_TRUE(waitFor([&] { return wren.documentWindow(path) != nullptr; }));
  ASSERT_TRUE(focusDocumentWindow(wren));
  // focusDocumentWindow has waited for the build button alone. The others are read without a wait,
  // so they have to be enabled together with it.
  for (int command : documentButtons) EXPECT_NE(state(command) & TBSTATE_ENABLED, 0) << command;
  EXPECT_EQ(state(57643) & TBSTATE_ENABLED, 0);
  PostMessageA(wren.documentWindow(path), WM_CHAR, 'x', 0);
  EXPECT_TRUE(waitFor([&] { return (state(57643) & TBSTATE_ENABLED) != 0; }));
  PostMessageA(wren.frame(), WM_COMMAND, 57643, 0);
  EXPECT_TRUE(waitFor([&] { return (state(57643) & TBSTATE_ENABLED) == 0; }));

  // File > Close; the edit undone still counts as a change.
  PostMessageA(wren.frame(), WM_COMMAND, 57602, 0);
  HWND question = wren.waitForWindow("File has changed");
  ASSERT_TRUE(question);
  WrenProcess::press(question, IDNO);
  EXPECT_TRUE(waitFor([&] { return wren.documentTitles().empty(); }));
  // Polled for each button, since the toolbar may be updated a little after the document's window
  // has gone.
  for (int command : documentButtons)
    EXPECT_TRUE(waitFor([&] { return (state(command) & TBSTATE_ENABLED) == 0; })) << command;
  EXPECT_FALSE(wren.hasTreePath(path));
  EXPECT_EQ(closeFrame(wren), 0u);
}

TEST_F(WrenDriver, EnterInTheFindBoxSearchesTheLastActiveDocument) {
  std::string path = example("hc11-blink.asm");
  WrenProcess wren(program(), path);
  startOn(wren, path);
  HWND box = FindWindowExA(wren.child(4001), nullptr, "ComboBox", nullptr);
  // The box is disabled while no document is active, as the case before shows, so typing has to
  // wait until it is enabled.
  ASSERT_TRUE(waitFor([&] { return IsWindowEnabled(box) != 0; }));
  HWND edit = FindWindowExA(box, nullptr, "Edit", nullptr);
  ASSERT_TRUE(edit);
  // Windows copies the text of WM_SETTEXT into the other process itself, so a pointer into this
  // one will do.
  SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("loop:"));
  PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(waitFor([&] { return wren.statusText(1).rfind("Ln 19,", 0) == 0; })) << wren.statusText(1);
  EXPECT_EQ(SendMessageA(box, CB_GETCOUNT, 0, 0), 1);
  // A text that an item already begins with is not listed again.
  SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("LOO"));
  PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
  // The count should stay at 1, which gives nothing to wait for; a second entry added by mistake
  // gets 300 ms to appear. "LOO" is a beginning of "loop:" when case is ignored.
  Sleep(300);
  EXPECT_EQ(SendMessageA(box, CB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(closeFrame(wren), 0u);
}

// A source held open by another program that shares it with no one cannot
// be read: it is not opened as an empty document, whose save would write
// over it. A name that is not there still opens empty.
TEST_F(WrenDriver, AFileThatCannotBeReadIsToldAndNotOpenedEmpty) {
  const std::string locked = source("locked.asm", " NOP\n");
  // Share mode 0 makes any further open of the file fail, from this process too, until the handle
  // is closed.
  HANDLE holder = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  const std::string missing = sources_ + "\\new.asm";
  WrenProcess wren(program(), quoted(locked));
  ASSERT_TRUE(wren.waitForFrame());
  HWND box = wren.waitForWindow("Error");
  ASSERT_TRUE(box);
  const std::string text = WrenProcess::boxText(box);
  // Just the start is compared; the reason given after the colon is left open.
  EXPECT_EQ(text.rfind("Cannot open " + locked + ": ", 0), 0u) << text;
  WrenProcess::press(box, IDOK);
  ASSERT_TRUE(waitFor([&] { return !IsWindow(box); }));
  EXPECT_EQ(wren.documentTitles(), std::vector<std::string>{});
  EXPECT_FALSE(wren.hasTreePath(locked));

  // A name that is not there, handed over by a second start, opens empty.
  WrenProcess second(program(), quoted(missing));
  EXPECT_EQ(second.waitForExit(), 1u);
  EXPECT_TRUE(waitFor([&] { return wren.documentWindow(missing) != nullptr; }));
  EXPECT_EQ(closeFrame(wren), 0u);
  // Released before the file is read back, because the lock would shut out readFile as well, and
  // after Wren has ended, so that it covers the whole run.
  CloseHandle(holder);
  std::string kept;
  ASSERT_TRUE(readFile(locked, kept));
  EXPECT_EQ(kept, " NOP\n");
}

TEST_F(WrenDriver, HelpIndexWithoutItsHelpFileSaysSoAndKeepsRunning) {
  // Removes the file from this case's private copy; the installation it was copied from keeps its
  // own.
  DeleteFileA((installation_ + "\\wren.chm").c_str());
  WrenProcess wren(program(), "");
  ASSERT_TRUE(wren.waitForFrame());
  PostMessageA(wren.frame(), WM_COMMAND, kHelpIndex, 0);
  HWND box = wren.waitForWindow("Error");
  ASSERT_TRUE(box);
  // Looks for one word, so the rest of the wording may change without breaking the case.
  EXPECT_NE(WrenProcess::boxText(box).find("help"), std::string::npos) << WrenProcess::boxText(box);
  WrenProcess::press(box, IDOK);
  ASSERT_TRUE(waitFor([&] { return !IsWindow(box); }));
  // A normal close with exit code 0 shows that the frame outlived the error and still handles
  // messages.
  EXPECT_EQ(closeFrame(wren), 0u);
}

}  // namespace
}  // namespace wren_driver
