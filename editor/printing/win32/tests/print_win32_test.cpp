// The Page Setup and Print dialogs opened for real on the printer Wine
// finds, answered from a second thread as a user would, and documents
// printed through them; print_road.sh then reads what the printer wrote.
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "memory_settings_store.h"
#include "print_commands.h"
#include "print_document.h"
#include "print_dialog_ids.h"
#include "test_support.h"
#include "wren_editor.h"

namespace zede::wren::test {
namespace {

HWND findDialog(const char* caption, DWORD waitMs) {
  for (DWORD waited = 0; waited < waitMs; waited += 50) {
    for (HWND window = FindWindowExA(nullptr, nullptr, "#32770", caption); window;
         window = FindWindowExA(nullptr, window, "#32770", caption)) {
      DWORD process = 0;
      GetWindowThreadProcessId(window, &process);
      if (process == GetCurrentProcessId() && IsWindowVisible(window)) return window;
    }
    Sleep(50);
  }
  return nullptr;
}

std::string text(HWND dialog, int id) {
  char buffer[256] = {};
  SendDlgItemMessageA(dialog, id, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

void setText(HWND dialog, int id, const char* value) {
  SendDlgItemMessageA(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value));
}

// The field loses the focus as when the user tabs on.
void leave(HWND dialog, int id) { SendDlgItemMessageA(dialog, id, WM_KILLFOCUS, 0, 0); }

void press(HWND dialog, int id) { PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// Time for a screenshot of the dialog (print_road.sh sets it).
void pauseForScreenshot() {
  if (const char* pause = std::getenv("ZEDE_PRINT_PAUSE_MS")) Sleep(std::atoi(pause));
}

// Runs `user` on a thread of its own against the dialog of that caption
// while `open` shows it on this one.
void withDialog(const char* caption, const std::function<void(HWND)>& user,
                const std::function<void()>& open) {
  std::atomic<bool> found{false};
  std::thread answer([&] {
    HWND dialog = findDialog(caption, 20000);
    if (!dialog) return;
    found = true;
    user(dialog);
  });
  open();
  answer.join();
  EXPECT_TRUE(found) << "no dialog \"" << caption << "\" showed";
}

class PrintWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(windows.registerClass(GetModuleHandleA(nullptr)));
    windows.setPrinter(&printing);
    char name[256];
    DWORD size = sizeof name;
    if (!GetDefaultPrinterA(name, &size))
      GTEST_SKIP() << "no printer here; print_road.sh runs these with a CUPS PDF printer";
    render.printColour = false;
    store = MemorySettingsStore{};
  }
  void TearDown() override {
    if (window) {
      document.modified = false;
      DestroyWindow(window);
    }
  }
  void open(const std::string& name, const std::string& body) {
    fill(document, name, body);
    window = CreateWindowA(kEditorClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                           nullptr, GetModuleHandleA(nullptr), &creation);
    ASSERT_NE(window, nullptr);
  }
  // Prints through the Print dialog, taking its proposal and `selection`.
  void printThroughDialog(bool selection = false) {
    withDialog("Print", [&](HWND dialog) {
      if (selection) press(dialog, rad2);
      Sleep(200);
      press(dialog, IDOK);
    }, [&] { runPrint(nullptr, GetModuleHandleA(nullptr), window, settings, render, printer, store); });
  }

  // The document window prints with the editor's settings, which the
  // dialogs are given.
  EditorSettings settings;
  RenderSettings render;
  EditingModes modes;
  LanguageRegistry languages;
  OpenDocuments documents{languages};
  EditorWindows windows{documents, render, modes};
  DocumentPrinting printing{settings, windows};
  PrinterChoice printer;
  MemorySettingsStore store;
  Document document;
  DocumentWindowCreation creation{&document, &windows};
  HWND window = nullptr;
};

TEST_F(PrintWin32Test, PageSetupStoresColumnsSpacingAndFrameOnOk) {
  bool ownTemplate = false;
  std::string columns, spacing, columnsLeft, spacingLeft;
  int32_t columnsAtOnce = 0, spacingAtOnce = 0;
  bool frameAtOnce = false;
  withDialog("Page Setup", [&](HWND dialog) {
    ownTemplate = GetDlgItem(dialog, IDC_COLUMNS) && GetDlgItem(dialog, IDC_FRAME);
    columns = text(dialog, IDC_COLUMNS);
    spacing = text(dialog, IDC_SPACING);
    pauseForScreenshot();
    setText(dialog, IDC_COLUMNS, "7");
    columnsAtOnce = settings.printColumns;
    leave(dialog, IDC_COLUMNS);
    columnsLeft = text(dialog, IDC_COLUMNS);
    setText(dialog, IDC_SPACING, "30");
    spacingAtOnce = settings.columnSpacing;
    leave(dialog, IDC_SPACING);
    spacingLeft = text(dialog, IDC_SPACING);
    SendDlgItemMessageA(dialog, IDC_FRAME, BM_CLICK, 0, 0);
    frameAtOnce = settings.printFrame;
    press(dialog, IDOK);
  }, [&] { runPageSetup(nullptr, GetModuleHandleA(nullptr), settings, printer, store); });
  EXPECT_TRUE(ownTemplate);
  EXPECT_EQ(columns, "2");
  EXPECT_EQ(spacing, "4.2mm");
  EXPECT_EQ(columnsAtOnce, 4);
  EXPECT_EQ(columnsLeft, "4");
  EXPECT_EQ(spacingAtOnce, 1440);
  EXPECT_EQ(spacingLeft, "25.4mm");
  EXPECT_TRUE(frameAtOnce);
  int32_t value = 0;
  EXPECT_TRUE(store.readNumber("Print columns", value));
  EXPECT_EQ(value, 4);
  EXPECT_TRUE(store.readNumber("Column spacing", value));
  EXPECT_EQ(value, 1440);
  EXPECT_TRUE(store.readNumber("Print frame", value));
  EXPECT_EQ(value, 1);
  // The margins went to the dialog as hundredths of millimetres and came
  // back as the same twips.
  EXPECT_EQ(settings.margins.left, 720);
  EXPECT_EQ(settings.margins.top, 1440);
  EXPECT_EQ(settings.margins.right, 720);
  EXPECT_EQ(settings.margins.bottom, 1440);
}

TEST_F(PrintWin32Test, PageSetupCancelReadsTheColumnsBack) {
  store.writeNumber("Print columns", 3);
  store.writeNumber("Column spacing", 100);
  settings.printColumns = 3;
  settings.columnSpacing = 100;
  withDialog("Page Setup", [&](HWND dialog) {
    setText(dialog, IDC_COLUMNS, "1");
    setText(dialog, IDC_SPACING, "2");
    SendDlgItemMessageA(dialog, IDC_FRAME, BM_CLICK, 0, 0);
    press(dialog, IDCANCEL);
  }, [&] { runPageSetup(nullptr, GetModuleHandleA(nullptr), settings, printer, store); });
  EXPECT_EQ(settings.printColumns, 3);
  EXPECT_EQ(settings.columnSpacing, 100);
  EXPECT_FALSE(settings.printFrame);  // not stored: the default
  EXPECT_FALSE(store.has("Print frame"));
}

TEST_F(PrintWin32Test, PrintDialogProposesTheOtherHalfAndCancelReadsTheChoiceBack) {
  open("a.txt", "one\n");
  store.writeNumber("Print oddeven", 1);
  settings.printOddEven = 1;
  bool ownTemplate = false, colour = true;
  int items = 0;
  LRESULT proposed = -1;
  std::string first, last;
  int32_t chosenAtOnce = -1;
  bool colourAtOnce = false;
  withDialog("Print", [&](HWND dialog) {
    ownTemplate = GetDlgItem(dialog, IDC_PAGES) && GetDlgItem(dialog, IDC_PRINT_COLOR);
    HWND pages = GetDlgItem(dialog, IDC_PAGES);
    items = static_cast<int>(SendMessageA(pages, CB_GETCOUNT, 0, 0));
    proposed = SendMessageA(pages, CB_GETCURSEL, 0, 0);
    char item[64] = {};
    SendMessageA(pages, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(item));
    first = item;
    SendMessageA(pages, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(item));
    last = item;
    colour = IsDlgButtonChecked(dialog, IDC_PRINT_COLOR) == BST_CHECKED;
    pauseForScreenshot();
    SendMessageA(pages, CB_SETCURSEL, 0, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_PAGES, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(pages));
    chosenAtOnce = settings.printOddEven;
    SendDlgItemMessageA(dialog, IDC_PRINT_COLOR, BM_CLICK, 0, 0);
    colourAtOnce = render.printColour;
    press(dialog, IDCANCEL);
  }, [&] { runPrint(nullptr, GetModuleHandleA(nullptr), window, settings, render, printer, store); });
  EXPECT_TRUE(ownTemplate);
  EXPECT_EQ(items, 3);
  EXPECT_EQ(first, "Odd and even pages");
  EXPECT_EQ(last, "Even pages only");
  EXPECT_EQ(proposed, 2);  // after odd pages, the even ones
  EXPECT_FALSE(colour);
  EXPECT_EQ(chosenAtOnce, 0);
  EXPECT_TRUE(colourAtOnce);
  EXPECT_EQ(settings.printOddEven, 1);
  EXPECT_FALSE(render.printColour);
}

TEST_F(PrintWin32Test, PrintWithoutADocumentWindowShowsNoDialog) {
  runPrint(nullptr, GetModuleHandleA(nullptr), nullptr, settings, render, printer, store);
  EXPECT_EQ(findDialog("Print", 500), nullptr);
}

// Five lines, each far taller than a page, so that in one column each
// stands alone on a page of its own, cut at the bottom: five pages
// whatever the printer's fonts measure.
std::string fivePages() {
  std::string body;
  for (int page = 1; page <= 5; ++page) {
    body += "PAGE" + std::to_string(page) + "START";
    for (int i = 0; i < 2000; ++i) body += " word" + std::to_string(page);
    body += "\n";
  }
  return body;
}

TEST_F(PrintWin32Test, PrintingReturnsEveryPageLaidOutPrintedOrNot) {
  open("road-count.txt", fivePages());
  settings.printColumns = 1;
  settings.printOddEven = 2;
  char name[256];
  DWORD size = sizeof name;
  ASSERT_TRUE(GetDefaultPrinterA(name, &size));
  HDC printer = CreateDCA("WINSPOOL", name, nullptr, nullptr);
  ASSERT_NE(printer, nullptr);
  LRESULT pages = SendMessageA(window, WRN_PRINT, 0, reinterpret_cast<LPARAM>(printer));
  DeleteDC(printer);
  EXPECT_EQ(pages, 5);
}

// The jobs print_road.sh reads back. Five pages printed odd pages only:
// PDF pages numbered 1, 3 and 5.
TEST_F(PrintWin32Test, OddPagesOfFivePages) {
  open("road-odd.txt", fivePages());
  settings.printColumns = 1;
  settings.printOddEven = 2;  // so the dialog proposes odd pages only
  printThroughDialog();
  int32_t value = -1;
  EXPECT_TRUE(store.readNumber("Print oddeven", value));
  EXPECT_EQ(value, 1);
}

// Two framed columns of numbered lines over several pages.
TEST_F(PrintWin32Test, TwoColumnsWithFrames) {
  std::string body;
  char line[32];
  for (int i = 1; i <= 300; ++i) {
    std::snprintf(line, sizeof line, "L%04d line\n", i);
    body += line;
  }
  open("road-columns.asm", body);
  settings.printColumns = 2;
  settings.printFrame = true;
  printThroughDialog();
}

// Lines 100 to 120 selected: they alone are printed, from page 1.
TEST_F(PrintWin32Test, TheSelectionOnly) {
  std::string body;
  char line[32];
  for (int i = 1; i <= 300; ++i) {
    std::snprintf(line, sizeof line, "S%04d line\n", i);
    body += line;
  }
  open("road-selection.txt", body);
  EditorView* view = editorViewOf(window);
  ASSERT_NE(view, nullptr);
  view->view().selectionActive = true;
  view->view().selectionStart = document.lineStart(99) + 3;
  view->view().selectionEnd = document.lineStart(119) + 2;
  printThroughDialog(true);
}

}  // namespace
}  // namespace zede::wren::test
