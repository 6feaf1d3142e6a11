// Editor options in this process under Wine, driven through its controls
// while it is modal: the pages, what they change at once, and what OK
// writes to the store and Cancel takes back from it.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "editor_dialog_ids.h"
#include "editor_dialogs.h"
#include "editor_options_store.h"
#include "memory_settings_store.h"
#include "modal_script.h"
#include "test_support.h"
#include "wren_editor.h"

namespace zede::wren::test {
namespace {

// Drives the modal Editor options dialog through its own controls and compares the live settings,
// the document windows and an in-memory store before, during and after it. A test queues steps in
// a ModalScript, and run() starts the script before the blocking dialog call; onPage() wraps the
// common case of one tab, one action and one closing button. Fonts and colours reach the live
// settings while the dialog is open, but the tab size waits in a working copy until OK. Cancel
// reloads from the store, so tests that expect old values back must fill the store first.
constexpr char kCaption[] = "Editor options";
// The colour chooser's red, green and blue fields (colordlg.h of the
// Windows SDK, which MinGW does not carry).
constexpr int COLOR_RED = 706, COLOR_GREEN = 707, COLOR_BLUE = 708;

HWND optionsDialog() { return threadDialog(kCaption); }
// The page is a child dialog, of window class "#32770". Changing tabs replaces it, so a handle
// taken before a change must not be used after it.
HWND currentPage(HWND dialog) { return FindWindowExA(dialog, nullptr, "#32770", nullptr); }

// TCM_SETCURSEL moves the tab without telling the parent. The TCN_SELCHANGE that a user's click
// would cause is therefore sent by hand; without it the old page would stay.
void chooseTab(HWND dialog, int index) {
  HWND tabs = GetDlgItem(dialog, IDC_OPTIONS_TABS);
  SendMessageA(tabs, TCM_SETCURSEL, index, 0);
  NMHDR header{tabs, static_cast<UINT_PTR>(IDC_OPTIONS_TABS), static_cast<UINT>(TCN_SELCHANGE)};
  SendMessageA(dialog, WM_NOTIFY, IDC_OPTIONS_TABS, reinterpret_cast<LPARAM>(&header));
}

// Starting at -1 searches the list from its first row. A text that is not there gives LB_ERR,
// which is -1.
int rowOf(HWND page, int listId, const char* text) {
  return static_cast<int>(SendDlgItemMessageA(page, listId, LB_FINDSTRINGEXACT,
                                              static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>(text)));
}

class EditorOptionsDialog : public ::testing::Test {
 protected:
  // Registers the window classes of the tab control and of the sliders once, before the first
  // dialog that holds them is made.
  static void SetUpTestSuite() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
  }
  void SetUp() override {
    ASSERT_TRUE(windows.registerClass(GetModuleHandleA(nullptr)));
    // As the editor ties them: the documents read the setting at each save.
    documents.hooks().doNotSaveHeaders = &editor.doNotSaveHeaders;
  }

  // Runs the dialog with the script's steps; true after OK.
  bool run(ModalScript& script) {
    // The script has to be started first, because the next call does not return until a step has
    // closed the dialog.
    script.start();
    bool ok = runEditorOptionsDialog(nullptr, GetModuleHandleA(nullptr), editor, windows, store);
    EXPECT_TRUE(script.finished());
    return ok;
  }
  // The steps of one page: open the dialog, go to the tab, act, close.
  bool onPage(int tab, const std::function<void(HWND dialog, HWND page)>& act, int close) {
    ModalScript script;
    script.then([&] {
      HWND dialog = optionsDialog();
      if (!dialog) return false;
      // Tab 0 is the page the dialog opens with, so it needs no change. The page is looked up only
      // afterwards, since a change makes a new window.
      if (tab != 0) chooseTab(dialog, tab);
      act(dialog, currentPage(dialog));
      press(dialog, close);
      return true;
    });
    return run(script);
  }

  RenderSettings& render() { return renderSettings; }

  EditorSettings editor;
  RenderSettings renderSettings;
  EditingModes modes;
  LanguageRegistry languages;
  OpenDocuments documents{languages};
  EditorWindows windows{documents, renderSettings, modes};
  MemorySettingsStore store;
};

TEST_F(EditorOptionsDialog, TabsReplaceThePageWithANewOne) {
  // The control each page has and the others have not.
  const int marks[] = {IDC_FONT_ELEMENT, IDC_FONT_ELEMENT, IDC_COLOUR_LIST, IDC_OTHER_TAB};
  std::vector<HWND> pages;
  std::vector<int> pagesAlive;
  std::string tabNames;
  ModalScript script;
  script.then([&] {
    HWND dialog = optionsDialog();
    if (!dialog) return false;
    HWND tabs = GetDlgItem(dialog, IDC_OPTIONS_TABS);
    for (int i = 0; i < 4; ++i) {
      char name[32] = "";
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = name;
      item.cchTextMax = sizeof name;
      SendMessageA(tabs, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
      tabNames += std::string(name) + "|";
    }
    // Visits the four tabs and comes back to the first, which gives five page handles. The first 0
    // stands for the page already open, so chooseTab is skipped while the list is still empty.
    for (int tab : {0, 1, 2, 3, 0}) {
      if (tab != 0 || !pages.empty()) chooseTab(dialog, tab);
      HWND page = currentPage(dialog);
      pages.push_back(page);
      EXPECT_TRUE(page && GetDlgItem(page, marks[tab])) << "tab " << tab;
      EXPECT_TRUE(IsWindowVisible(page)) << "tab " << tab;
      int alive = 0;
      // Counts the child dialogs, hidden ones included. A count of 1 after each change shows that
      // the old page was destroyed and not just covered.
      for (HWND child = FindWindowExA(dialog, nullptr, "#32770", nullptr); child;
           child = FindWindowExA(dialog, child, "#32770", nullptr))
        ++alive;
      pagesAlive.push_back(alive);
    }
    // Stops before the last handle, which belongs to the page still on show. The four before it
    // must be dead by now.
    for (size_t i = 0; i + 1 < pages.size(); ++i) EXPECT_FALSE(IsWindow(pages[i])) << i;
    press(dialog, IDCANCEL);
    return true;
  });
  EXPECT_FALSE(run(script));
  EXPECT_EQ("Editor Fonts|Printer Fonts|Colors|Other|", tabNames);
  EXPECT_EQ((std::vector<int>{1, 1, 1, 1, 1}), pagesAlive);
}

TEST_F(EditorOptionsDialog, TheFontPageChangesTheElementsRecordAtOnce) {
  const int comments = kFontComments;
  FontRecord shown{}, sized{}, bold{}, plain{};
  std::string sizeText, faceChosen, elementNames;
  int elementRow = -1;
  bool pageFontAlive = false, labelFontIsPages = false;
  LOGFONTA sample{};
  EXPECT_TRUE(onPage(0, [&](HWND, HWND page) {
    for (int i = 0; i < kFontElementCount; ++i) {
      char name[64] = "";
      SendDlgItemMessageA(page, IDC_FONT_ELEMENT, LB_GETTEXT, i, reinterpret_cast<LPARAM>(name));
      elementNames += std::string(name) + "|";
    }
    elementRow = static_cast<int>(SendDlgItemMessageA(page, IDC_FONT_ELEMENT, LB_GETCURSEL, 0, 0));
    chooseRow(page, IDC_FONT_ELEMENT, comments);
    // 216 twips shows as 10 points.
    int sizeRow = static_cast<int>(SendDlgItemMessageA(page, IDC_FONT_SIZE, LB_GETCURSEL, 0, 0));
    // Heights are in twips, twentieths of a point: 216 / 20 = 10.8, which the list shows as 10.
    char size[8] = "";
    SendDlgItemMessageA(page, IDC_FONT_SIZE, LB_GETTEXT, sizeRow, reinterpret_cast<LPARAM>(size));
    sizeText = size;
    // Taken before any size is chosen. It must still be 216, so merely showing an element does not
    // round its height to the 10 points in the list.
    shown = render().fonts[comments];
    // 12 points are 12 * 20 = 240 twips, the height expected in the record straight after the
    // choice.
    chooseRow(page, IDC_FONT_SIZE, rowOf(page, IDC_FONT_SIZE, "12"));
    sized = render().fonts[comments];
    // BM_CLICK acts like a mouse click and notifies the page, so the record can be read on the
    // next line. The second click further down must clear the flag again.
    SendDlgItemMessageA(page, IDC_FONT_BOLD, BM_CLICK, 0, 0);
    bold = render().fonts[comments];
    auto sampleFont =
        reinterpret_cast<HFONT>(SendDlgItemMessageA(page, IDC_FONT_SAMPLE, WM_GETFONT, 0, 0));
    // The font is described while bold is still on, because its handle may not outlast the next
    // change.
    GetObjectA(sampleFont, sizeof sample, &sample);
    SendDlgItemMessageA(page, IDC_FONT_BOLD, BM_CLICK, 0, 0);
    plain = render().fonts[comments];
    int faces = static_cast<int>(SendDlgItemMessageA(page, IDC_FONT_FACE, LB_GETCOUNT, 0, 0));
    // A failed ASSERT returns from this lambda only. onPage then still presses the closing button,
    // so the dialog does not stay open.
    ASSERT_GT(faces, 0);
    char face[64] = "";
    SendDlgItemMessageA(page, IDC_FONT_FACE, LB_GETTEXT, faces - 1, reinterpret_cast<LPARAM>(face));
    faceChosen = face;
    chooseRow(page, IDC_FONT_FACE, faces - 1);
    // The sample's fonts come and go; the page's own font stays with the
    // other controls.
    auto pageFont = reinterpret_cast<HFONT>(SendMessageA(page, WM_GETFONT, 0, 0));
    LOGFONTA described{};
    // GetObjectA returns 0 for a deleted font, so this tells whether the page's own font survived
    // the changes of the sample's font.
    pageFontAlive = GetObjectA(pageFont, sizeof described, &described) != 0;
    labelFontIsPages =
        reinterpret_cast<HFONT>(SendDlgItemMessageA(page, IDC_FONT_BOLD, WM_GETFONT, 0, 0)) == pageFont;
  }, IDOK));
  EXPECT_TRUE(pageFontAlive);
  EXPECT_TRUE(labelFontIsPages);

  EXPECT_EQ("Code|Comments|Titles|Descriptions|In/Out/Mod|Big comments|Error messages|",
            elementNames);
  EXPECT_EQ(0, elementRow);
  EXPECT_EQ("10", sizeText);
  EXPECT_EQ(216, shown.height);
  EXPECT_EQ(240, sized.height);
  EXPECT_EQ(1, bold.bold);
  // 12 points at the display's resolution, bold, TrueType only.
  HDC display = GetDC(nullptr);
  // An inch has 1440 twips. At 96 dots per inch, 240 twips are 240 * 96 / 1440 = 16 pixels, and
  // the sample's lfHeight is -16; the minus sign asks for the height of the characters instead of
  // the cell.
  const int pixels = MulDiv(240, GetDeviceCaps(display, LOGPIXELSY), 1440);
  ReleaseDC(nullptr, display);
  EXPECT_EQ(-pixels, sample.lfHeight);
  EXPECT_EQ(FW_BOLD, sample.lfWeight);
  EXPECT_EQ(OUT_TT_ONLY_PRECIS, sample.lfOutPrecision);
  EXPECT_STREQ(shown.face, sample.lfFaceName);
  EXPECT_EQ(0, plain.bold);
  EXPECT_EQ(faceChosen, std::string(render().fonts[comments].face));
  EXPECT_EQ(240, render().fonts[comments].height);
  EXPECT_EQ(0, std::memcmp(&defaultFonts()[comments], &render().printerFonts[comments],
                           sizeof(FontRecord)))
      << "the editor fonts' page leaves the printer fonts alone";
  FontTable stored{};
  // OK must have written the whole table as one block, from which the changed element is picked
  // out.
  ASSERT_TRUE(store.readBlock("Font data", stored.data(), sizeof stored));
  EXPECT_EQ(240, stored[comments].height);
}

TEST_F(EditorOptionsDialog, ThePrinterFontsPageEditsThePrinterTable) {
  EXPECT_TRUE(onPage(1, [&](HWND, HWND page) {
    chooseRow(page, IDC_FONT_ELEMENT, kFontTitles);
    SendDlgItemMessageA(page, IDC_FONT_ITALIC, BM_CLICK, 0, 0);
    // 72 points are 72 * 20 = 1440 twips. The record must change in printerFonts and go to the
    // store as "Alt font data", while the same element in the editor's table stays upright.
    chooseRow(page, IDC_FONT_SIZE, rowOf(page, IDC_FONT_SIZE, "72"));
  }, IDOK));
  EXPECT_EQ(1, render().printerFonts[kFontTitles].italic);
  EXPECT_EQ(1440, render().printerFonts[kFontTitles].height);
  EXPECT_EQ(0, render().fonts[kFontTitles].italic);
  FontTable stored{};
  ASSERT_TRUE(store.readBlock("Alt font data", stored.data(), sizeof stored));
  EXPECT_EQ(1440, stored[kFontTitles].height);
}

TEST_F(EditorOptionsDialog, CancelTakesTheFontsBackFromTheStore) {
  // Cancel reads the fonts from the store, so the unchanged defaults are put there before the
  // dialog opens.
  storeEditorOptions(render(), editor, store);
  EXPECT_FALSE(onPage(0, [&](HWND, HWND page) {
    chooseRow(page, IDC_FONT_SIZE, rowOf(page, IDC_FONT_SIZE, "48"));
    SendDlgItemMessageA(page, IDC_FONT_STRIKEOUT, BM_CLICK, 0, 0);
  }, IDCANCEL));
  EXPECT_EQ(0, std::memcmp(defaultFonts().data(), render().fonts.data(), sizeof(FontTable)));
}

// The colour chooser of the system, found among this thread's dialogs by
// its red, green and blue fields.
HWND colourChooser() { return threadDialog(nullptr, COLOR_RED); }

// The chooser is a second modal dialog on top of the options, hence three steps: open it from the
// colour list, fill it in, and look at the result once it is gone. A step that returns false has
// not yet found the windows it needs.
TEST_F(EditorOptionsDialog, AChosenColourShowsAtOnceAndCancelRestoresIt) {
  Document document;
  fill(document, "colours.asm", "LABEL: NOP ; note\n");
  // Opens a real editor window on the document, so that its layout version can show whether the
  // dialog refreshed the document windows.
  DocumentWindowCreation creation{&document, &windows};
  HWND window = CreateWindowA(kEditorClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                              nullptr, GetModuleHandleA(nullptr), &creation);
  ASSERT_NE(nullptr, window);
  UpdateWindow(window);
  // Puts the old colours into the store, from which Cancel takes them back.
  storeEditorOptions(render(), editor, store);
  const Colour before = render().colours[kClassLabels];
  Colour during = 0, presetShown = 0;
  std::string customShown;
  uint64_t layoutBefore = document.layoutVersion(), layoutDuring = 0;

  ModalScript script;
  script
      .then([&] {
        HWND dialog = optionsDialog();
        if (!dialog) return false;
        chooseTab(dialog, 2);
        chooseRow(currentPage(dialog), IDC_COLOUR_LIST, kClassLabels);
        return true;
      })
      .then([&] {
        HWND chooser = colourChooser();
        if (!chooser) return false;
        // Builds a colour from the three number fields as the chooser opened, before they are
        // overwritten, to compare it with the class's colour.
        presetShown = RGB(std::atoi(textOf(chooser, COLOR_RED).c_str()),
                          std::atoi(textOf(chooser, COLOR_GREEN).c_str()),
                          std::atoi(textOf(chooser, COLOR_BLUE).c_str()));
        SetDlgItemTextA(chooser, COLOR_RED, "10");
        SetDlgItemTextA(chooser, COLOR_GREEN, "20");
        SetDlgItemTextA(chooser, COLOR_BLUE, "30");
        press(chooser, IDOK);
        return true;
      })
      .then([&] {
        HWND dialog = optionsDialog();
        // Waits until the chooser has closed as well; before that the new colour need not have
        // reached the settings.
        if (!dialog || colourChooser()) return false;
        during = render().colours[kClassLabels];
        // Read while the options are still open. The version must rise once for the choice and
        // once more for Cancel, so a single refresh at the end would not pass.
        layoutDuring = document.layoutVersion();
        press(dialog, IDCANCEL);
        return true;
      });
  EXPECT_FALSE(run(script));
  EXPECT_EQ(before, presetShown) << "the chooser opens on the class's colour";
  EXPECT_EQ(rgb(10, 20, 30), during);
  EXPECT_GT(layoutDuring, layoutBefore) << "the document windows were refreshed";
  EXPECT_EQ(before, render().colours[kClassLabels]);
  EXPECT_GT(document.layoutVersion(), layoutDuring) << "and refreshed again by Cancel";
  document.modified = false;
  DestroyWindow(window);
}

TEST_F(EditorOptionsDialog, TheColourRowsAreTwentyPixelsHighWithTheClassNames) {
  std::string names;
  int rowHeight = 0;
  RECT lastRow{}, client{};
  EXPECT_FALSE(onPage(2, [&](HWND, HWND page) {
    HWND list = GetDlgItem(page, IDC_COLOUR_LIST);
    rowHeight = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    // With the list unscrolled, nine rows of 20 pixels end at 180, and the list's client area must
    // reach at least that far down.
    SendMessageA(list, LB_GETITEMRECT, kSyntaxClassCount - 1, reinterpret_cast<LPARAM>(&lastRow));
    GetClientRect(list, &client);
    for (int i = 0; i < static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)); ++i) {
      char name[32] = "";
      SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(name));
      names += std::string(name) + "|";
    }
  }, IDCANCEL));
  EXPECT_EQ(20, rowHeight);
  EXPECT_LE(lastRow.bottom, client.bottom) << "every class is in sight";
  EXPECT_EQ("Spaces|Labels|Comments|Pseudos|Mnemonics|Assignments|Strings|Operands|Errors|", names);
}

TEST_F(EditorOptionsDialog, TheOtherPageShowsTheSettings) {
  // Set before the dialog opens, because its pages show the values it was opened with.
  render().scrollSpeed = 200;
  render().tabSize = 4;
  render().crChar = '~';
  render().printWordWrap = false;
  editor.printerScale = 60;
  editor.printAltFonts = true;
  struct Shown {
    int scroll, scrollLow, scrollHigh, scale, scaleLow, scaleHigh;
    bool editWrap, printWrap, scaled, alternative, noHeaders;
    std::string scaleText, cr, tab;
  } shown{};
  EXPECT_FALSE(onPage(3, [&](HWND, HWND page) {
    // The position and both ends of the range are queried by messages without parameters, so one
    // helper serves both sliders.
    auto slider = [&](int id, UINT message) {
      return static_cast<int>(SendDlgItemMessageA(page, id, message, 0, 0));
    };
    // The values are matched to the fields of Shown by position alone, so a new field needs its
    // value at the same place in this list.
    shown = Shown{slider(IDC_OTHER_SCROLL, TBM_GETPOS), slider(IDC_OTHER_SCROLL, TBM_GETRANGEMIN),
                  slider(IDC_OTHER_SCROLL, TBM_GETRANGEMAX), slider(IDC_OTHER_SCALE, TBM_GETPOS),
                  slider(IDC_OTHER_SCALE, TBM_GETRANGEMIN), slider(IDC_OTHER_SCALE, TBM_GETRANGEMAX),
                  IsDlgButtonChecked(page, IDC_OTHER_EDIT_WRAP) == BST_CHECKED,
                  IsDlgButtonChecked(page, IDC_OTHER_PRINT_WRAP) == BST_CHECKED,
                  IsDlgButtonChecked(page, IDC_OTHER_SCALE_FONTS) == BST_CHECKED,
                  IsDlgButtonChecked(page, IDC_OTHER_ALT_FONTS) == BST_CHECKED,
                  IsDlgButtonChecked(page, IDC_OTHER_NO_HEADERS) == BST_CHECKED,
                  textOf(page, IDC_OTHER_SCALE_TEXT), textOf(page, IDC_OTHER_CR),
                  textOf(page, IDC_OTHER_TAB)};
  }, IDCANCEL));
  EXPECT_EQ(200, shown.scroll);
  EXPECT_EQ(40, shown.scrollLow);
  EXPECT_EQ(320, shown.scrollHigh);
  EXPECT_EQ(60, shown.scale);
  EXPECT_EQ(25, shown.scaleLow);
  EXPECT_EQ(100, shown.scaleHigh);
  EXPECT_FALSE(shown.editWrap);
  EXPECT_FALSE(shown.printWrap);
  EXPECT_FALSE(shown.scaled);
  EXPECT_TRUE(shown.alternative);
  EXPECT_FALSE(shown.noHeaders);
  EXPECT_EQ("60%", shown.scaleText);
  EXPECT_EQ("~", shown.cr);
  EXPECT_EQ("4", shown.tab);
}

TEST_F(EditorOptionsDialog, TheOtherPageTakesItsFieldsOnOk) {
  EXPECT_TRUE(onPage(3, [&](HWND, HWND page) {
    // TBM_SETPOS moves the slider without notifying the page, so the new position counts only if
    // the page reads the slider itself before OK stores it.
    SendDlgItemMessageA(page, IDC_OTHER_SCROLL, TBM_SETPOS, TRUE, 280);
    SendDlgItemMessageA(page, IDC_OTHER_SCALE, TBM_SETPOS, TRUE, 50);
    // Each click toggles its box: word wrap starts off in the editor and on in print, so the two
    // end up the opposite way round.
    SendDlgItemMessageA(page, IDC_OTHER_EDIT_WRAP, BM_CLICK, 0, 0);
    SendDlgItemMessageA(page, IDC_OTHER_PRINT_WRAP, BM_CLICK, 0, 0);
    SendDlgItemMessageA(page, IDC_OTHER_ALT_FONTS, BM_CLICK, 0, 0);
    SendDlgItemMessageA(page, IDC_OTHER_NO_HEADERS, BM_CLICK, 0, 0);
    SetDlgItemTextA(page, IDC_OTHER_CR, "#");
    SetDlgItemTextA(page, IDC_OTHER_TAB, "3");
  }, IDOK));
  EXPECT_EQ(280, render().scrollSpeed);
  EXPECT_EQ(50, editor.printerScale);
  EXPECT_TRUE(render().editWordWrap);
  EXPECT_FALSE(render().printWordWrap);
  EXPECT_TRUE(editor.printAltFonts);
  EXPECT_TRUE(editor.doNotSaveHeaders);
  // Asks through the documents' hook, which must follow the editor's flag without being set again.
  EXPECT_FALSE(documents.hooks().saveHeaders());
  EXPECT_EQ('#', render().crChar);
  EXPECT_EQ(3, render().tabSize);
  int32_t stored = 0;
  ASSERT_TRUE(store.readNumber("Tab size", stored));
  EXPECT_EQ(3, stored);
  ASSERT_TRUE(store.readNumber("CR char", stored));
  EXPECT_EQ('#', stored);
}

TEST_F(EditorOptionsDialog, TheOtherPageKeepsTheOldValuesOfInvalidFields) {
  const struct {
    const char* cr;
    const char* tab;
  } cases[] = {{"ab", "abc"}, {"", "4x"}, {"###", ""}};
  // The CR field is refused with two characters, none or three, and the tab field with letters, a
  // digit followed by a letter, or nothing. OK still closes the dialog with true and keeps the old
  // value of each refused field.
  for (const auto& c : cases) {
    SetUp();
    EXPECT_TRUE(onPage(3, [&](HWND, HWND page) {
      SetDlgItemTextA(page, IDC_OTHER_CR, c.cr);
      SetDlgItemTextA(page, IDC_OTHER_TAB, c.tab);
    }, IDOK));
    EXPECT_EQ(0xB6, render().crChar) << c.cr;
    EXPECT_EQ(8, render().tabSize) << c.tab;
    int32_t stored = 0;
    ASSERT_TRUE(store.readNumber("CR char", stored));
    // The character 0xB6 is 182, but the store holds it as a signed byte: 182 - 256 = -74.
    EXPECT_EQ(-74, stored);
  }
}

// Leaving the page keeps its text in the dialog's working copy: the live tab size stays 8, yet the
// page made on returning shows 2. Cancel then throws the copy away.
TEST_F(EditorOptionsDialog, TheTabSizeWaitsForOkEvenAcrossPages) {
  int32_t tabSizeWhileOpen = 0;
  std::string shownAgain;
  ModalScript script;
  script.then([&] {
    HWND dialog = optionsDialog();
    if (!dialog) return false;
    chooseTab(dialog, 3);
    SetDlgItemTextA(currentPage(dialog), IDC_OTHER_TAB, "2");
    chooseTab(dialog, 0);
    // Read between the two changes of page, when the typed 2 has left its field but must not have
    // reached the live settings.
    tabSizeWhileOpen = render().tabSize;
    chooseTab(dialog, 3);
    shownAgain = textOf(currentPage(dialog), IDC_OTHER_TAB);
    press(dialog, IDCANCEL);
    return true;
  });
  EXPECT_FALSE(run(script));
  EXPECT_EQ(8, tabSizeWhileOpen);
  EXPECT_EQ("2", shownAgain);
  EXPECT_EQ(8, render().tabSize) << "Cancel drops the working copy";
}

TEST_F(EditorOptionsDialog, OkWritesExactlyTheDialogsValues) {
  // Nothing is changed before OK, so the names found below are written even for untouched values.
  EXPECT_TRUE(onPage(0, [](HWND, HWND) {}, IDOK));
  std::set<std::string> names;
  for (const char* name :
       {"Font data", "Alt font data", "Scroll speed", "Printer scale", "Print alt fonts", "CR char",
        "Tab size", "Colors", "Edit word wrap", "Print word wrap", "Do not save headers"}) {
    EXPECT_TRUE(store.has(name)) << name;
    store.remove(name);
  }
  // These names must stay absent, so that OK in this dialog cannot overwrite settings it does not
  // show.
  for (const char* other :
       {"Recent file 1", "Tree width", "Wren path", "Ref path", "Work path", "Use assembler",
        "Auto output", "Window state", "Print columns", "Column spacing", "Print oddeven",
        "Print color", "Print frame", "Folio wysiwyg", "Window rect", "Display EOL",
        "Display EOF", "Margins", "Current script"})
    EXPECT_FALSE(store.has(other)) << other;
}

TEST_F(EditorOptionsDialog, CancelReadsTheOtherValuesBackFromTheStore) {
  // The values go into separate objects and from there to the store. The fixture's own settings
  // are left as they were, so the values found after Cancel can only have been read from the
  // store.
  RenderSettings stored;
  EditorSettings storedEditor;
  stored.scrollSpeed = 120;
  stored.crChar = '%';
  stored.colours[kClassErrors] = rgb(1, 1, 1);
  storedEditor.printerScale = 30;
  storedEditor.doNotSaveHeaders = true;
  storeEditorOptions(stored, storedEditor, store);
  EXPECT_FALSE(onPage(3, [](HWND, HWND) {}, IDCANCEL));
  EXPECT_EQ(120, render().scrollSpeed);
  EXPECT_EQ('%', render().crChar);
  EXPECT_EQ(rgb(1, 1, 1), render().colours[kClassErrors]);
  EXPECT_EQ(30, editor.printerScale);
  EXPECT_TRUE(editor.doNotSaveHeaders);
  // The reloaded flag must reach the documents too, again through the address set in SetUp.
  EXPECT_FALSE(documents.hooks().saveHeaders());
}

TEST_F(EditorOptionsDialog, Screenshots) {
  if (!std::getenv("ZEDE_SCREENSHOT_DIR")) GTEST_SKIP() << "ZEDE_SCREENSHOT_DIR not set";
  // Indexed by tab, so the names have to stay in the order of the tabs.
  const char* names[] = {"wren-editor-options-fonts", "wren-editor-options-printer-fonts",
                         "wren-editor-options-colors", "wren-editor-options-other"};
  EXPECT_FALSE(onPage(0, [&](HWND dialog, HWND) {
    for (int tab = 0; tab < 4; ++tab) {
      chooseTab(dialog, tab);
      if (tab == 0) chooseRow(currentPage(dialog), IDC_FONT_ELEMENT, kFontComments);
      screenshot(dialog, names[tab]);
    }
  }, IDCANCEL));
}

}  // namespace
}  // namespace zede::wren::test
