// wrenhelp.exe driven from outside, as a user would: the open command with
// the common dialog, the tree read through the tree view, a routine's Code
// lines in the Code page, and its page saved through Save As.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "resource_ids.h"
#include "scratch_dir.h"

namespace {

using wrenhelp::test::ScratchDir;

// The longest wait for the program under test: 15 s, or ZEDE_TEST_WAIT_MS
// where every process start is slow (the 32-bit programs under qemu).
int waitLimit() {
  const char* value = std::getenv("ZEDE_TEST_WAIT_MS");
  const int milliseconds = value ? std::atoi(value) : 0;
  return milliseconds > 0 ? milliseconds : 15000;
}

template <class Condition>
bool waitFor(Condition condition, int milliseconds = waitLimit()) {
  for (int waited = 0; waited < milliseconds; waited += 50) {
    if (condition()) return true;
    Sleep(50);
  }
  return condition();
}

std::string fullPath(const std::string& path) {
  char full[MAX_PATH] = {};
  GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  return full;
}

std::string textOf(HWND window) {
  char text[65536] = {};
  SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

// A block of memory inside the program under test, for the control
// messages whose arguments are pointers.
class RemoteBuffer {
 public:
  RemoteBuffer(HANDLE process, std::size_t size)
      : process_(process), address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE)) {}
  ~RemoteBuffer() { VirtualFreeEx(process_, address_, 0, MEM_RELEASE); }
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;

  char* at(std::size_t offset) const { return static_cast<char*>(address_) + offset; }
  void write(std::size_t offset, const void* data, std::size_t size) const {
    WriteProcessMemory(process_, at(offset), data, size, nullptr);
  }
  void read(std::size_t offset, void* data, std::size_t size) const {
    ReadProcessMemory(process_, at(offset), data, size, nullptr);
  }

 private:
  HANDLE process_;
  void* address_;
};

struct DialogSearch {
  DWORD process;
  std::string caption;
  HWND found;
};

BOOL CALLBACK matchDialog(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<DialogSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char type[64] = {};
  GetClassNameA(window, type, sizeof type);
  if (owner == search.process && IsWindowVisible(window) && std::string(type) == "#32770" &&
      textOf(window).find(search.caption) != std::string::npos) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

// The program under test, started in a directory of its own.
class WrenHelpProcess {
 public:
  explicit WrenHelpProcess(const std::string& directory) {
    std::string command = "\"" + fullPath(WRENHELP_EXE) + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    started_ = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              fullPath(directory).c_str(), &startup, &info_);
  }
  ~WrenHelpProcess() {
    if (!started_) return;
    if (main_) PostMessageA(main_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(info_.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(info_.hProcess, 1);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  WrenHelpProcess(const WrenHelpProcess&) = delete;
  WrenHelpProcess& operator=(const WrenHelpProcess&) = delete;

  bool started() const { return started_; }
  HANDLE process() const { return info_.hProcess; }
  HWND mainWindow() {
    waitFor([&] {
      main_ = FindWindowA("TWrenHelp", "Wren Help Producer");
      return main_ != nullptr && IsWindowVisible(main_);
    });
    return main_;
  }
  // A visible dialog or message box of the program whose caption contains `caption`.
  HWND dialog(const std::string& caption) {
    HWND found = nullptr;
    waitFor([&] {
      found = findDialog(caption);
      return found != nullptr;
    });
    return found;
  }
  HWND findDialog(const std::string& caption) const {
    DialogSearch search{info_.dwProcessId, caption, nullptr};
    EnumWindows(matchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

 private:
  PROCESS_INFORMATION info_{};
  bool started_ = false;
  HWND main_ = nullptr;
};

// Types a file name into a common open or save dialog and presses OK.
void chooseFile(HWND dialog, const std::string& path) {
  HWND name = nullptr;
  for (int id : {0x47C /* cmb13 */, 0x480 /* edt1 */}) {
    if ((name = GetDlgItem(dialog, id)) != nullptr) break;
  }
  ASSERT_NE(name, nullptr) << "no file name box in the dialog";
  SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

void pressButton(HWND dialog, int id) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The tree view's items, one a line, indented two blanks a level.
struct TreeItem {
  HTREEITEM handle;
  std::string text;
  int depth;
};

std::vector<TreeItem> readTree(HWND tree, HANDLE process) {
  RemoteBuffer remote(process, sizeof(TVITEMA) + 256);
  std::vector<TreeItem> items;
  auto next = [&](HTREEITEM item, UINT relation) {
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
  };
  std::vector<std::pair<HTREEITEM, int>> stack;
  for (HTREEITEM item = next(nullptr, TVGN_ROOT); item; item = next(item, TVGN_NEXT)) stack.emplace_back(item, 0);
  std::reverse(stack.begin(), stack.end());
  while (!stack.empty()) {
    auto [item, depth] = stack.back();
    stack.pop_back();
    TVITEMA query{};
    query.mask = TVIF_TEXT | TVIF_HANDLE;
    query.hItem = item;
    query.pszText = remote.at(sizeof(TVITEMA));
    query.cchTextMax = 256;
    remote.write(0, &query, sizeof query);
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(remote.at(0)));
    char text[256] = {};
    remote.read(sizeof(TVITEMA), text, sizeof text - 1);
    items.push_back({item, text, depth});
    std::vector<std::pair<HTREEITEM, int>> children;
    for (HTREEITEM child = next(item, TVGN_CHILD); child; child = next(child, TVGN_NEXT)) {
      children.emplace_back(child, depth + 1);
    }
    stack.insert(stack.end(), children.rbegin(), children.rend());
  }
  return items;
}

std::string dump(const std::vector<TreeItem>& items) {
  std::string out;
  for (const TreeItem& item : items) out += std::string(2 * item.depth, ' ') + item.text + "\n";
  return out;
}

HTREEITEM itemNamed(const std::vector<TreeItem>& items, const std::string& text) {
  for (const TreeItem& item : items) {
    if (item.text == text) return item.handle;
  }
  return nullptr;
}

// Clicks a tab as the user would, so that the window hears of the change.
void clickTab(HWND pages, HANDLE process, int tab) {
  RemoteBuffer remote(process, sizeof(RECT));
  SendMessageA(pages, TCM_GETITEMRECT, tab, reinterpret_cast<LPARAM>(remote.at(0)));
  RECT rect{};
  remote.read(0, &rect, sizeof rect);
  LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  SendMessageA(pages, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(pages, WM_LBUTTONUP, 0, at);
}

// Menus cannot be read from another process under Wine; the tool bar's
// save button comes and goes with the Save As item (the menus built for
// each case are checked in-process).
bool saveButtonHidden(HWND main) {
  return SendMessageA(GetDlgItem(main, IDC_TOOLBAR), TB_ISBUTTONHIDDEN, CMD_FILE_SAVE, 0) != 0;
}

const char* const kSource =
    "\\title:Fixture|Fixture docs\n"
    "\\module:IO|Input and output\n"
    "\\const:PORT\n"
    "PORT = 16'90\n"
    "\\rout:PUTC|Write a character\n"
    "\\b:Sends A to the port\n"
    "\\in:A = character\n"
    "\\iom:X = unchanged\n"
    "PUTC:   STA PORT\n"
    "        RTS\n"
    ".INS more.asi\n";
const char* const kInclude =
    "\\prog:Main|Main program\n"
    "\\Macro;WAIT\n";

// Every tag once, so the expected page can be spelled out from the tag table.
const char* const kTemplate =
    "<#MainTitle>|<#MainPageLink>|<#Title>|<#ShortTitle>|<#Description>|<#Info>|<#In>|<#Out>|<#Mod>|"
    "<#Code>|<#CopyRight>\r\n";

TEST(WrenHelpWindow, OpensASourceShowsCodeLinesAndSavesAPage) {
  ScratchDir dir;
  dir.write("doc.asm", kSource);
  dir.write("more.asi", kInclude);
  for (const char* name : {"Default.htm", "Routine.htm", "Macro.htm"}) dir.write(name, kTemplate);

  WrenHelpProcess program(dir.path());
  ASSERT_TRUE(program.started()) << WRENHELP_EXE;
  HWND main = program.mainWindow();
  ASSERT_NE(main, nullptr);
  HWND tree = GetDlgItem(main, IDC_TREE);
  HWND pages = GetDlgItem(main, IDC_PAGES);
  HWND code = GetDlgItem(main, IDC_CODE);
  EXPECT_EQ(SendMessageA(pages, TCM_GETCURSEL, 0, 0), 4) << "Visualisation is the page shown at start";
  EXPECT_TRUE(saveButtonHidden(main));

  PostMessageA(main, WM_COMMAND, CMD_FILE_OPEN, 0);
  HWND open = program.dialog("");
  ASSERT_NE(open, nullptr) << "no open dialog";
  chooseFile(open, fullPath(dir.file("doc.asm")));
  ASSERT_TRUE(waitFor([&] { return SendMessageA(tree, TVM_GETCOUNT, 0, 0) > 0; })) << "the tree stayed empty";

  std::vector<TreeItem> items = readTree(tree, program.process());
  EXPECT_EQ(dump(items),
            "Fixture docs\n"
            "Modules\n"
            "  IO\n"
            "    Constantes\n"
            "      PORT\n"
            "    Routines\n"
            "      PUTC\n"
            "Program\n"
            "  Main\n"
            "    Macros\n"
            "      WAIT\n");

  // With the Code page shown, selecting the routine shows its lines.
  clickTab(pages, program.process(), 3);
  ASSERT_EQ(SendMessageA(pages, TCM_GETCURSEL, 0, 0), 3);
  ASSERT_NE(itemNamed(items, "PUTC"), nullptr);
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(itemNamed(items, "PUTC")));
  EXPECT_EQ(textOf(code),
            "\\rout:PUTC|Write a character\r\n"
            "\\b:Sends A to the port\r\n"
            "\\in:A = character\r\n"
            "\\iom:X = unchanged\r\n"
            "PUTC:   STA PORT\r\n"
            "        RTS\r\n"
            ".INS more.asi\r\n");
  EXPECT_TRUE(saveButtonHidden(main)) << "no saving while the page is not shown";

  // With the Visualisation page shown, a routine offers Save As and a
  // grouping node takes it away again.
  // (The routine is still selected: a selection only refreshes on a change.)
  clickTab(pages, program.process(), 4);
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(itemNamed(items, "PORT")));
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(itemNamed(items, "PUTC")));
  EXPECT_FALSE(saveButtonHidden(main));
  HWND preview = GetDlgItem(main, IDC_PREVIEW);
  std::string shown = textOf(preview);
  EXPECT_NE(shown.find("Fixture docs|Link to Fixture docs|Write a character|PUTC|"), std::string::npos) << shown;
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(itemNamed(items, "Routines")));
  EXPECT_TRUE(saveButtonHidden(main));
  EXPECT_EQ(textOf(preview), shown) << "a grouping node leaves the page as it was";
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(itemNamed(items, "PUTC")));
  EXPECT_FALSE(saveButtonHidden(main));

  const std::string expected =
      "Fixture docs|Link to Fixture docs|Write a character|PUTC|Sends A to the port<BR>||"
      "A = character<BR>X = unchanged<BR>|||"
      "\\rout:PUTC|Write a character<BR>\\b:Sends A to the port<BR>\\in:A = character<BR>"
      "\\iom:X = unchanged<BR>PUTC:   STA PORT<BR>        RTS<BR>.INS more.asi<BR>|"
      "<HR><P ALIGN=RIGHT>Page cr\xE9\xE9" "e avec l'aide de Wren Help Producer - ZEDE tools<BR></P>\r\n";
  std::string saved = fullPath(dir.file("page.html"));
  PostMessageA(main, WM_COMMAND, CMD_FILE_SAVE_AS, 0);
  HWND save = program.dialog("");
  ASSERT_NE(save, nullptr) << "no save dialog";
  chooseFile(save, saved);
  ASSERT_TRUE(waitFor([&] { return dir.read("page.html") == expected; })) << dir.read("page.html");

  // A further file adds to the same tree, each node at its place.
  dir.write("second.asm", "\\prog:MAIN\n\\const:LIMIT\n\\module:Extra\n");
  PostMessageA(main, WM_COMMAND, CMD_FILE_OPEN, 0);
  HWND openAgain = program.dialog("");
  ASSERT_NE(openAgain, nullptr);
  chooseFile(openAgain, fullPath(dir.file("second.asm")));
  ASSERT_TRUE(waitFor([&] { return SendMessageA(tree, TVM_GETCOUNT, 0, 0) == 14; }));
  EXPECT_EQ(dump(readTree(tree, program.process())),
            "Fixture docs\n"
            "Modules\n"
            "  IO\n"
            "    Constantes\n"
            "      PORT\n"
            "    Routines\n"
            "      PUTC\n"
            "  Extra\n"
            "Program\n"
            "  Main\n"
            "    Constantes\n"
            "      LIMIT\n"
            "    Macros\n"
            "      WAIT\n");

  // Saving onto it again asks first; only Yes writes.
  dir.write("page.html", "kept");
  for (int answer : {IDNO, IDCANCEL, IDYES}) {
    ASSERT_TRUE(waitFor([&] { return program.findDialog("") == nullptr; }));
    PostMessageA(main, WM_COMMAND, CMD_FILE_SAVE_AS, 0);
    HWND again = program.dialog("");
    ASSERT_NE(again, nullptr);
    chooseFile(again, saved);
    HWND confirm = program.dialog("Confirmation");
    ASSERT_NE(confirm, nullptr) << "no confirmation for an existing file";
    pressButton(confirm, answer);
    ASSERT_TRUE(waitFor([&] { return program.findDialog("Confirmation") == nullptr; }));
    if (answer == IDYES) {
      EXPECT_TRUE(waitFor([&] { return dir.read("page.html") == expected; })) << dir.read("page.html");
    } else {
      Sleep(300);
      EXPECT_EQ(dir.read("page.html"), "kept") << answer;
    }
  }
}

}  // namespace
