// A module page made as the options dialog makes it, over a window of the
// test's own: what it shows of each record, what it stores back, Add and
// Remove, and the simple and scripted forms.
#include "module_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modal_driver.h"
#include "options_dialog_ids.h"
#include "options_fixture.h"

namespace zede::wren {
namespace {

using namespace testing_support;

// Gives each test a live page of its own over a visible parent window, and works it by setting
// controls and sending commands. The page edits `table` in place, so results are read from there:
// after a selection or an Add for the record just left, or after the page is destroyed for the
// record still shown.
class ModulePage : public ::testing::Test, public OptionsFixture {
 protected:
  void SetUp() override {
    // Parsed straight from the text, not from the installation's file. Record 0 is ZEDE, simple
    // with object format 8; record 1 is OTHER, scripted and with no object format.
    table = readModules(kAssemblers);
    page = createModulePage(parent.window, GetModuleHandleA(nullptr), IDD_ASSEMBLER_MODULES, table, plugins);
    ASSERT_NE(page, nullptr);
    ShowWindow(page, SW_SHOW);
  }
  void TearDown() override {
    // Some tests destroy the page themselves to make it store its fields, so the handle may be
    // dead here. A page still alive has to go now, while the table it stores into exists.
    if (IsWindow(page)) DestroyWindow(page);
  }
  void click(int id) {
    // Setting the radio state notifies nobody, so the command that follows is what makes the page
    // react.
    CheckRadioButton(page, IDC_MODULE_SIMPLE, IDC_MODULE_SCRIPTED, id);
    command(page, id);
  }

  PageParent parent;
  ModuleTable table;
  HWND page = nullptr;
};

TEST_F(ModulePage, OffersTheFormatsConvertersRead) {
  // Every shipped converter reads its format, in the load order of the DLL names.
  EXPECT_EQ((std::vector<std::string>{"Binary", "EXE", "Hiware HC11 object files", "Hex", "Intel Hex", "Muf",
                                      "PDP-11", "Processor file", "Motorola S"}),
            listEntries(page, IDC_MODULE_FORMAT, true));
  // A record's ERRORFORMAT is a zero-based position in this list: the 1 in ZEDE selects Tarn.
  EXPECT_EQ((std::vector<std::string>{"Unknown", "Tarn", "Motorola Freeware", "GNU gcc", "Microsoft C"}),
            listEntries(page, IDC_MODULE_ERROR_FORMAT, true));
  // Hidden, yet filled and kept in step with the record, as the next test reads its selection.
  EXPECT_FALSE(shown(page, IDC_MODULE_ERROR_FORMAT));
}

TEST_F(ModulePage, ShowsTheFirstRecordInItsSimpleForm) {
  EXPECT_EQ((std::vector<std::string>{"ZEDE", "OTHER"}), listEntries(page, IDC_MODULE_LIST, false));
  EXPECT_EQ(0, SendDlgItemMessageA(page, IDC_MODULE_LIST, LB_GETCURSEL, 0, 0));
  EXPECT_EQ("ZEDE", controlText(page, IDC_MODULE_NAME));
  EXPECT_EQ("$(srcfile).MUF", controlText(page, IDC_MODULE_OBJECT));
  // The 8 in the record is the converter's own number, not a row: row 8 of the list would be
  // Motorola S, while Muf stands in row 5.
  EXPECT_EQ("Muf", comboSelectionText(page, IDC_MODULE_FORMAT));
  EXPECT_EQ("Tarn", comboSelectionText(page, IDC_MODULE_ERROR_FORMAT));
  EXPECT_EQ("tarn $(srcfile).$(srcext)", controlText(page, IDC_MODULE_COMMAND));
  EXPECT_EQ("E$f $l:$c $m\r\n", controlText(page, IDC_MODULE_ERRORS));
  EXPECT_EQ("ZEDE=$(wrenpath)", controlText(page, IDC_MODULE_ENVIRONMENT));
  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(page, IDC_MODULE_SIMPLE));
  EXPECT_TRUE(shown(page, IDC_MODULE_COMMAND));
  EXPECT_TRUE(shown(page, IDC_MODULE_COMMAND_LABEL));
  EXPECT_EQ("Environment", controlText(page, IDC_MODULE_ENVIRONMENT_LABEL));
  EXPECT_NE(nullptr, FindWindowExA(page, nullptr, "Static", "Installed assemblers"));
}

TEST_F(ModulePage, SelectingAnotherRecordStoresTheFieldsFirst) {
  SetDlgItemTextA(page, IDC_MODULE_NAME, "TARN");
  SetDlgItemTextA(page, IDC_MODULE_OTHERS, "$(srcfile).LST");
  // Row 0 is still the shown record when this arrives, so its fields must be stored before row 1
  // is loaded over them.
  chooseListEntry(page, IDC_MODULE_LIST, 1);
  EXPECT_STREQ("TARN", table[0].name);
  EXPECT_STREQ("$(srcfile).LST", table[0].otherNames);
  // The selected row, 5, is turned back into the converter's number.
  EXPECT_EQ(8, table[0].objectFormat);
  EXPECT_EQ((std::vector<std::string>{"TARN", "OTHER"}), listEntries(page, IDC_MODULE_LIST, false));

  // OTHER is scripted: no command line, and its block is the script.
  EXPECT_EQ("OTHER", controlText(page, IDC_MODULE_NAME));
  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(page, IDC_MODULE_SCRIPTED));
  EXPECT_FALSE(shown(page, IDC_MODULE_COMMAND));
  EXPECT_FALSE(shown(page, IDC_MODULE_COMMAND_LABEL));
  EXPECT_EQ("Script", controlText(page, IDC_MODULE_ENVIRONMENT_LABEL));
  EXPECT_EQ("openfile x.lnk\r\nclosefile", controlText(page, IDC_MODULE_ENVIRONMENT));
  EXPECT_EQ("", comboSelectionText(page, IDC_MODULE_FORMAT));  // format 0: no converter

  click(IDC_MODULE_SIMPLE);
  EXPECT_TRUE(shown(page, IDC_MODULE_COMMAND));
  EXPECT_EQ("Environment", controlText(page, IDC_MODULE_ENVIRONMENT_LABEL));
  click(IDC_MODULE_SCRIPTED);
  EXPECT_FALSE(shown(page, IDC_MODULE_COMMAND));
  // OTHER was read as scripted; ending on the simple form is what makes the stored flag 1 below.
  click(IDC_MODULE_SIMPLE);

  // The blank line and the final line break must not become entries: four pieces of text, two
  // strings stored.
  SetDlgItemTextA(page, IDC_MODULE_ENVIRONMENT, "A=1\r\n\r\nB=2\r\n");
  SetDlgItemTextA(page, IDC_MODULE_ERRORS, "E$f:$l: $m\r\nW$f:$l: warning $m");
  // DestroyWindow returns only after the page has handled its destruction, so the table can be
  // read on the next line.
  DestroyWindow(page);  // closing the page stores too
  EXPECT_EQ(1, table[1].simple);
  EXPECT_EQ((std::vector<std::string>{"A=1", "B=2"}), table[1].environment.strings());
  EXPECT_EQ((std::vector<std::string>{"E$f:$l: $m", "W$f:$l: warning $m"}), table[1].errorPatternLines());
  EXPECT_EQ(-1, table[1].objectFormat);  // nothing selected
}

TEST_F(ModulePage, AnEmptyFieldRemovesTheEnvironment) {
  // The record starts with one ENV line, so an empty result shows that the old block was cleared
  // and not merely left alone.
  SetDlgItemTextA(page, IDC_MODULE_ENVIRONMENT, "");
  DestroyWindow(page);
  EXPECT_TRUE(table[0].environment.empty());
  EXPECT_EQ(0, table[0].environment.length());
}

TEST_F(ModulePage, AddAppendsAnUntitledScriptedRecordAndRemoveShowsTheFirst) {
  SetDlgItemTextA(page, IDC_MODULE_NAME, "KEPT");
  command(page, IDC_MODULE_ADD);
  EXPECT_STREQ("KEPT", table[0].name);  // stored before the new one is shown
  EXPECT_EQ((std::vector<std::string>{"KEPT", "OTHER", "Untitled"}), listEntries(page, IDC_MODULE_LIST, false));
  EXPECT_EQ(2, SendDlgItemMessageA(page, IDC_MODULE_LIST, LB_GETCURSEL, 0, 0));
  EXPECT_EQ("Untitled", controlText(page, IDC_MODULE_NAME));
  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(page, IDC_MODULE_SCRIPTED));
  EXPECT_EQ("", controlText(page, IDC_MODULE_OBJECT));

  chooseListEntry(page, IDC_MODULE_LIST, 0);
  // KEPT's fields are still on the page when its record goes. Storing them afterwards would write
  // them over OTHER, which has moved up to index 0; the name check below would catch that.
  command(page, IDC_MODULE_REMOVE);
  EXPECT_EQ((std::vector<std::string>{"OTHER", "Untitled"}), listEntries(page, IDC_MODULE_LIST, false));
  EXPECT_EQ(0, SendDlgItemMessageA(page, IDC_MODULE_LIST, LB_GETCURSEL, 0, 0));
  EXPECT_EQ("OTHER", controlText(page, IDC_MODULE_NAME));
  ASSERT_EQ(2u, table.size());
  EXPECT_STREQ("OTHER", table[0].name);

  while (table.size() < kMaxModules) command(page, IDC_MODULE_ADD);
  // One Add beyond the limit changes neither the table nor the list, so the two stay the same
  // length.
  command(page, IDC_MODULE_ADD);
  EXPECT_EQ(kMaxModules, table.size());
  EXPECT_EQ(LRESULT(kMaxModules), SendDlgItemMessageA(page, IDC_MODULE_LIST, LB_GETCOUNT, 0, 0));
}

TEST_F(ModulePage, TheLastRecordRemovedLeavesNothingToStore) {
  command(page, IDC_MODULE_REMOVE);
  command(page, IDC_MODULE_REMOVE);
  EXPECT_TRUE(table.empty());
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_MODULE_NAME)));
  // Setting text from code works on a disabled field too, so closing the page meets typed text
  // with no record to put it in.
  SetDlgItemTextA(page, IDC_MODULE_NAME, "typed");
  DestroyWindow(page);
  EXPECT_TRUE(table.empty());
}

}  // namespace
}  // namespace zede::wren
