// The options dialog under Wine, driven on the test's thread inside its
// modal loop: its tabs and pages, the script page's operations, and what
// OK writes and Cancel brings back.
#include "options_dialogs.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modal_driver.h"
#include "options_dialog_ids.h"
#include "options_fixture.h"
#include "window_shot.h"

namespace zede::wren {
namespace {

using namespace testing_support;

// Must match the dialog's title, since run() gives it to the driver as the window to act on.
constexpr char kCaption[] = "Language/Download Options";
// Used both to find the plug-in's page inside the step page and to address the field on it.
constexpr int kFileName = 1049;  // the file downloader's edit field

// Asks the tab control for one title at a time. The control copies the text into the caller's
// buffer, cut to cchTextMax with its terminator, so up to 63 characters are kept.
std::vector<std::string> tabTitles(HWND dialog) {
  std::vector<std::string> titles;
  const LRESULT count = SendDlgItemMessageA(dialog, IDC_OPTIONS_TABS, TCM_GETITEMCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[64] = "";
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendDlgItemMessageA(dialog, IDC_OPTIONS_TABS, TCM_GETITEMA, WPARAM(i), LPARAM(&item));
    titles.push_back(text);
  }
  return titles;
}

// The user picks a tab.
void chooseTab(HWND dialog, int index) {
  HWND tabs = GetDlgItem(dialog, IDC_OPTIONS_TABS);
  // TCM_SETCURSEL moves the selection without sending TCN_SELCHANGE, so the notification is built
  // and sent by hand. SendMessage waits for the dialog to handle it, so callers can look for the
  // new page at once.
  SendMessageA(tabs, TCM_SETCURSEL, WPARAM(index), 0);
  NMHDR header{tabs, IDC_OPTIONS_TABS, UINT(TCN_SELCHANGE)};
  SendMessageA(dialog, WM_NOTIFY, IDC_OPTIONS_TABS, LPARAM(&header));
}

// Names in stored order, which is the reverse of the dialog's list: Serial, File here is File,
// Serial there.
std::vector<std::string> scriptNames(const ScriptList& list) {
  std::vector<std::string> names;
  for (const BuildScript& script : list.scripts()) names.push_back(script.name());
  return names;
}

// Runs the real dialog over the fixture's scripts, modules, settings and store, so a test can
// compare those objects and the files on disk once it has closed. A drive does its checks inside
// the modal loop and has to end by sending IDOK or IDCANCEL, because run() returns only when the
// dialog does.
class OptionsDialog : public ::testing::Test, public OptionsFixture {
 protected:
  // A handler can still be waiting here: TheOnlyScriptIsNotDeleted registers one for a question
  // that never comes. It must not be left for the next test.
  void TearDown() override { ModalDriver::forget(); }
  bool run(ModalDriver::Drive drive) {
    // Registered before the dialog opens, since the call below blocks until the dialog is closed.
    ModalDriver::when(kCaption, std::move(drive));
    OptionsDialogContext context{GetModuleHandleA(nullptr), scripts, modules, languages, plugins, settings, store};
    return runOptionsDialog(nullptr, context);
  }
  // Reads the disk on each call, so it also shows what has been written while the dialog is still
  // open.
  std::string scriptsFile() const { return install.read("modules\\scripts.ini"); }
};

TEST_F(OptionsDialog, TabsShowTheScriptsThePathsAndEachBuildableLanguage) {
  const bool ok = run([&](HWND dialog) {
    // The language tabs follow the two fixed ones, which makes index 2 Assembler and index 3 C/C++
    // in the chooseTab calls.
    EXPECT_EQ((std::vector<std::string>{"Download", "Paths", "Assembler", "C/C++"}), tabTitles(dialog));
    HWND scriptPage = ModalDriver::childWith(dialog, IDC_SCRIPT_LIST);
    ASSERT_NE(scriptPage, nullptr);
    // Last script first; the current one (the last) selected.
    EXPECT_EQ((std::vector<std::string>{"File", "Serial"}), listEntries(scriptPage, IDC_SCRIPT_LIST, true));
    EXPECT_EQ("File", comboSelectionText(scriptPage, IDC_SCRIPT_LIST));
    EXPECT_EQ((std::vector<std::string>{"Convert", "Download", "Extern"}),
              listEntries(scriptPage, IDC_SCRIPT_STEPS, false));
    EXPECT_EQ(0, SendDlgItemMessageA(scriptPage, IDC_SCRIPT_STEPS, LB_GETCURSEL, 0, 0));
    // Row numbers matter to the next test, which picks Launch as row 3.
    EXPECT_EQ((std::vector<std::string>{"Convert", "Download", "Extern", "Launch"}),
              listEntries(scriptPage, IDC_SCRIPT_KIND, true));
    // The box is the opposite of autoOutput: the fixture sets that to true, so waiting is off.
    EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(scriptPage, IDC_SCRIPT_WAIT));
    HWND stepPage = ModalDriver::childWith(scriptPage, IDC_STEP_PLUGIN);
    ASSERT_NE(stepPage, nullptr);
    // From the line "Convert 3 32": 3 is the converter's number, while Intel Hex stands in row 4
    // of the format list.
    EXPECT_EQ("Intel Hex", comboSelectionText(stepPage, IDC_STEP_PLUGIN));

    chooseListEntry(scriptPage, IDC_SCRIPT_STEPS, 1);
    // Fetched again, because the earlier handle belonged to the page of the step selected before.
    stepPage = ModalDriver::childWith(scriptPage, IDC_STEP_PLUGIN);
    ASSERT_NE(stepPage, nullptr);
    EXPECT_EQ("File", comboSelectionText(stepPage, IDC_STEP_PLUGIN));
    // The plug-in's own page sits inside the step page, one level deeper.
    EXPECT_NE(nullptr, ModalDriver::childWith(stepPage, kFileName));
    testing::saveWindowShot(dialog, "wren-options-download");

    chooseTab(dialog, 1);
    // The script page can no longer be found once another tab is chosen, so each tab's page is
    // looked up after the switch.
    EXPECT_EQ(nullptr, ModalDriver::childWith(dialog, IDC_SCRIPT_LIST));
    HWND paths = ModalDriver::childWith(dialog, IDC_PATHS_WREN);
    ASSERT_NE(paths, nullptr);
    EXPECT_EQ(settings.wrenPath, controlText(paths, IDC_PATHS_WREN));
    EXPECT_EQ(settings.workPath, controlText(paths, IDC_PATHS_WORK));
    EXPECT_NE(nullptr,
              FindWindowExA(paths, nullptr, "Static", "The work path will be cleared after every successful build"));
    testing::saveWindowShot(dialog, "wren-options-paths");

    chooseTab(dialog, 2);
    HWND assemblers = ModalDriver::childWith(dialog, IDC_MODULE_LIST);
    ASSERT_NE(assemblers, nullptr);
    // Both module tabs use the same control ids, so this label is what tells the assembler page
    // from the compiler page.
    EXPECT_NE(nullptr, FindWindowExA(assemblers, nullptr, "Static", "Installed assemblers"));
    EXPECT_EQ((std::vector<std::string>{"ZEDE", "OTHER"}), listEntries(assemblers, IDC_MODULE_LIST, false));
    testing::saveWindowShot(dialog, "wren-options-assembler");

    chooseTab(dialog, 3);
    HWND compilers = ModalDriver::childWith(dialog, IDC_MODULE_LIST);
    ASSERT_NE(compilers, nullptr);
    EXPECT_NE(nullptr, FindWindowExA(compilers, nullptr, "Static", "Installed compilers"));
    EXPECT_EQ((std::vector<std::string>{"GCC"}), listEntries(compilers, IDC_MODULE_LIST, false));
    command(dialog, IDCANCEL);
  });
  EXPECT_FALSE(ok);
}

TEST_F(OptionsDialog, StepOperationsAndOkWriteTheScripts) {
  const bool ok = run([&](HWND dialog) {
    HWND page = ModalDriver::childWith(dialog, IDC_SCRIPT_LIST);
    ASSERT_NE(page, nullptr);
    // Both helpers ask the list box anew on each call, so they can be used after every operation.
    auto steps = [&] { return listEntries(page, IDC_SCRIPT_STEPS, false); };
    auto selected = [&] { return int(SendDlgItemMessageA(page, IDC_SCRIPT_STEPS, LB_GETCURSEL, 0, 0)); };

    chooseListEntry(page, IDC_SCRIPT_STEPS, 2);
    HWND stepPage = ModalDriver::childWith(page, IDC_STEP_COMMAND);
    ASSERT_NE(stepPage, nullptr);
    EXPECT_EQ("$(wrenpath)\\show.exe $(datafile)", controlText(stepPage, IDC_STEP_COMMAND));
    // Extern moves from row 2 to row 1 and the selection moves with it; a selection left on row 2
    // would be on Download.
    command(page, IDC_SCRIPT_UP);
    EXPECT_EQ((std::vector<std::string>{"Convert", "Extern", "Download"}), steps());
    EXPECT_EQ(1, selected());
    EXPECT_NE(nullptr, ModalDriver::childWith(page, IDC_STEP_COMMAND));  // its page again
    command(page, IDC_SCRIPT_DOWN);
    command(page, IDC_SCRIPT_DOWN);  // already the last
    EXPECT_EQ((std::vector<std::string>{"Convert", "Download", "Extern"}), steps());
    EXPECT_EQ(2, selected());
    chooseListEntry(page, IDC_SCRIPT_STEPS, 0);
    command(page, IDC_SCRIPT_UP);  // already the first
    EXPECT_EQ(0, selected());

    chooseComboEntry(page, IDC_SCRIPT_KIND, 3);
    // Row 0 is selected at this point, so the result shows that Add appends at the end and does
    // not insert at the selection.
    command(page, IDC_SCRIPT_ADD);
    EXPECT_EQ((std::vector<std::string>{"Convert", "Download", "Extern", "Launch"}), steps());
    EXPECT_EQ(3, selected());
    stepPage = ModalDriver::childWith(page, IDC_STEP_COMMAND);
    ASSERT_NE(stepPage, nullptr);
    EXPECT_EQ("$(wrenpath)\\exe\\exefile.exe parameters", controlText(stepPage, IDC_STEP_COMMAND));
    // Only typed, with no notice to the page. It has to be taken over when another step is
    // selected just below, and shows up in the file as the Launch line.
    SetDlgItemTextA(stepPage, IDC_STEP_COMMAND, "run.exe $(datafile)");

    chooseListEntry(page, IDC_SCRIPT_STEPS, 0);
    command(page, IDC_SCRIPT_REMOVE);
    EXPECT_EQ((std::vector<std::string>{"Download", "Extern", "Launch"}), steps());
    // The selection stays on row 0, which is now Download, the step that followed the removed one.
    EXPECT_EQ(0, selected());

    // The other script: down to one step, which stays.
    chooseComboEntry(page, IDC_SCRIPT_LIST, 1);
    EXPECT_EQ("Serial", comboSelectionText(page, IDC_SCRIPT_LIST));
    // Serial has two steps, Convert and Download. The first Remove takes Convert; the second finds
    // a single step and does nothing.
    command(page, IDC_SCRIPT_REMOVE);
    command(page, IDC_SCRIPT_REMOVE);
    EXPECT_EQ((std::vector<std::string>{"Download"}), steps());

    // This changes the box without a click, so OK itself has to read its state.
    CheckDlgButton(page, IDC_SCRIPT_WAIT, BST_CHECKED);
    command(dialog, IDOK);
  });
  EXPECT_TRUE(ok);
  // The file keeps the stored order, Serial before File, although the dialog lists them the other
  // way round.
  EXPECT_NE(std::string::npos,
            scriptsFile().find("[Serial]\nDownload SERIAL COM1 9600 8 n 1\n\n"
                               "[File]\nDownload FILE c:\\out\\a.hex\nExtern $(wrenpath)\\show.exe $(datafile)\n"
                               "Launch run.exe $(datafile)\n\n"))
      << scriptsFile();
  // Compares the whole file, including whatever stands before the first script, which the search
  // above passes over.
  EXPECT_EQ(writeScripts(scripts.scripts()), scriptsFile());
  EXPECT_STREQ("Serial", scripts.current()->name());
  // Counted from the last script: File is 0 and Serial is 1, though Serial comes first in storage.
  EXPECT_EQ(1, settings.currentScript);
  EXPECT_FALSE(settings.autoOutput);
  // Starts at a value the dialog would not store here, so the 0 below must have come from the
  // store.
  int32_t autoOutput = -1;
  EXPECT_TRUE(store.readNumber(setting::kAutoOutput, autoOutput));
  EXPECT_EQ(0, autoOutput);
  // Untouched module tables are written as they were read.
  EXPECT_EQ(kAssemblers, install.read("modules\\LangAsm.ini"));
  EXPECT_EQ(kCompilers, install.read("modules\\LangC.ini"));
}

TEST_F(OptionsDialog, OkStoresThePathsAndWritesTheModuleFiles) {
  const bool ok = run([&](HWND dialog) {
    chooseTab(dialog, 1);
    HWND paths = ModalDriver::childWith(dialog, IDC_PATHS_WREN);
    ASSERT_NE(paths, nullptr);
    // The trailing backslash is there to be dropped: both the settings and the store end up with
    // c:\work.
    SetDlgItemTextA(paths, IDC_PATHS_WORK, "c:\\work\\");
    // Paths is no longer the tab shown when OK is pressed, so the typed path has to outlive the
    // switch.
    chooseTab(dialog, 2);
    // Hides the fixture's module tables inside this drive; after it, `modules` means the tables
    // again.
    HWND modules = ModalDriver::childWith(dialog, IDC_MODULE_LIST);
    ASSERT_NE(modules, nullptr);
    chooseListEntry(modules, IDC_MODULE_LIST, 1);
    // No selection change follows, so OK has to collect the fields of the record still on the
    // page.
    SetDlgItemTextA(modules, IDC_MODULE_NAME, "LINKED");
    command(dialog, IDOK);
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ("c:\\work", settings.workPath);
  std::string stored;
  EXPECT_TRUE(store.readText(setting::kWorkPath, stored));
  EXPECT_EQ("c:\\work", stored);
  EXPECT_TRUE(store.readText(setting::kWrenPath, stored));
  EXPECT_EQ(install.root(), stored);
  const std::string assemblers = install.read("modules\\LangAsm.ini");
  // The file has to agree with the edited table in memory, not only contain the one record looked
  // for below.
  EXPECT_EQ(writeModules(modules.of("LangAsm")), assemblers);
  // Nothing chosen in the format list of a module with format 0.
  EXPECT_NE(std::string::npos,
            assemblers.find("[LINKED]\nOBJECTNAME=x.out\nOBJECTFORMAT=-1\nSIMPLE=0\nENV=openfile x.lnk\nENV=closefile\n\n"))
      << assemblers;
  // The compiler tab was never opened, and its file comes out unchanged.
  EXPECT_EQ(kCompilers, install.read("modules\\LangC.ini"));
  EXPECT_EQ(writeScripts(scripts.scripts()), scriptsFile());
}

TEST_F(OptionsDialog, CancelBringsBackTheFilesAndSettings) {
  // Starts on a script other than the default, so that the return to it after Cancel can be seen;
  // the drive moves to File and then to a new script.
  scripts.selectPositionFromLast(1);  // Serial
  const bool ok = run([&](HWND dialog) {
    HWND page = ModalDriver::childWith(dialog, IDC_SCRIPT_LIST);
    ASSERT_NE(page, nullptr);
    chooseComboEntry(page, IDC_SCRIPT_LIST, 0);  // File
    chooseListEntry(page, IDC_SCRIPT_STEPS, 1);
    HWND stepPage = ModalDriver::childWith(page, IDC_STEP_PLUGIN);
    ASSERT_NE(stepPage, nullptr);
    HWND filePage = ModalDriver::childWith(stepPage, kFileName);
    ASSERT_NE(filePage, nullptr);
    // Goes into the plug-in's own field, two pages below the script page; selecting step 0 next
    // makes the dialog take it over into the script.
    SetDlgItemTextA(filePage, kFileName, "d:\\changed.hex");
    chooseListEntry(page, IDC_SCRIPT_STEPS, 0);
    CheckDlgButton(page, IDC_SCRIPT_WAIT, BST_CHECKED);
    command(page, IDC_SCRIPT_NEW);

    chooseTab(dialog, 1);
    HWND paths = ModalDriver::childWith(dialog, IDC_PATHS_WREN);
    ASSERT_NE(paths, nullptr);
    SetDlgItemTextA(paths, IDC_PATHS_WORK, "c:\\elsewhere");
    chooseTab(dialog, 2);
    HWND modules = ModalDriver::childWith(dialog, IDC_MODULE_LIST);
    ASSERT_NE(modules, nullptr);
    SetDlgItemTextA(modules, IDC_MODULE_NAME, "CHANGED");
    command(modules, IDC_MODULE_ADD);
    // Leaves the module page before Cancel, so its edits and the added record have had their
    // chance to reach the table and must be undone there.
    chooseTab(dialog, 0);
    command(dialog, IDCANCEL);
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(kScripts, scriptsFile());
  EXPECT_EQ((std::vector<std::string>{"Serial", "File"}), scriptNames(scripts));
  // File is the last stored script and its step 1 is the download. The text holds what follows the
  // kind, so the word Download is not part of it.
  EXPECT_STREQ("FILE c:\\out\\a.hex", scripts.scripts().back().steps()[1].text);
  EXPECT_STREQ("Serial", scripts.current()->name());
  EXPECT_EQ(install.root() + "\\Temp", settings.workPath);
  EXPECT_TRUE(settings.autoOutput);
  // Two records again, so the added one is gone along with the changed name.
  const ModuleTable& assemblers = modules.of("LangAsm");
  ASSERT_EQ(2u, assemblers.size());
  EXPECT_STREQ("ZEDE", assemblers[0].name);
  EXPECT_EQ(kAssemblers, install.read("modules\\LangAsm.ini"));
}

TEST_F(OptionsDialog, NewRenameAndDeleteWhichCancelDoesNotUndo) {
  std::string question, refused;
  const bool ok = run([&](HWND dialog) {
    HWND page = ModalDriver::childWith(dialog, IDC_SCRIPT_LIST);
    ASSERT_NE(page, nullptr);
    command(page, IDC_SCRIPT_NEW);
    EXPECT_EQ((std::vector<std::string>{"Untitled", "File", "Serial"}), listEntries(page, IDC_SCRIPT_LIST, true));
    EXPECT_EQ("Untitled", comboSelectionText(page, IDC_SCRIPT_LIST));
    EXPECT_EQ((std::vector<std::string>{"Convert"}), listEntries(page, IDC_SCRIPT_STEPS, false));
    HWND stepPage = ModalDriver::childWith(page, IDC_STEP_PLUGIN);
    ASSERT_NE(stepPage, nullptr);
    EXPECT_EQ("Binary", comboSelectionText(stepPage, IDC_STEP_PLUGIN));

    // Registered before the command that needs it, because Rename opens a nested modal dialog and
    // the command does not return until that is closed.
    ModalDriver::when("Rename script", [](HWND rename) {
      EXPECT_EQ("Untitled", controlText(rename, IDC_RENAME_NAME));
      SetDlgItemTextA(rename, IDC_RENAME_NAME, "Flash");
      command(rename, IDOK);
    });
    command(page, IDC_SCRIPT_RENAME);
    EXPECT_EQ((std::vector<std::string>{"Flash", "File", "Serial"}), listEntries(page, IDC_SCRIPT_LIST, true));

    // No keeps the script; the question is titled with its name.
    chooseComboEntry(page, IDC_SCRIPT_LIST, 1);
    ModalDriver::when("File", [&](HWND box) {
      // 0xFFFF is the control id of a message box's text.
      refused = controlText(box, 0xFFFF);
      command(box, IDNO);
    });
    command(page, IDC_SCRIPT_DELETE);
    EXPECT_EQ(3u, listEntries(page, IDC_SCRIPT_LIST, true).size());

    chooseComboEntry(page, IDC_SCRIPT_LIST, 2);
    ModalDriver::when("Serial", [&](HWND box) {
      question = controlText(box, 0xFFFF);
      command(box, IDYES);
    });
    command(page, IDC_SCRIPT_DELETE);
    EXPECT_EQ((std::vector<std::string>{"Flash", "File"}), listEntries(page, IDC_SCRIPT_LIST, true));
    // File, Flash remain in storage after the deletion. The last of them becomes current, and it
    // stands in row 0 of the reversed list.
    EXPECT_EQ("Flash", comboSelectionText(page, IDC_SCRIPT_LIST));  // the last script
    // Written at once.
    EXPECT_EQ(std::string::npos, scriptsFile().find("[Serial]"));
    command(dialog, IDCANCEL);
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ("This script will be permanently deleted. Are you sure you want to continue?", question);
  EXPECT_EQ(question, refused);
  // Flash survives Cancel although it was created and renamed in this session: deleting Serial
  // wrote the whole list, so the file Cancel goes back to already held it.
  EXPECT_EQ((std::vector<std::string>{"File", "Flash"}), scriptNames(scripts));
  EXPECT_STREQ("Flash", scripts.current()->name());
}

TEST_F(OptionsDialog, TheOnlyScriptIsNotDeleted) {
  install.write("modules\\scripts.ini", "[Only]\nConvert 1 \n\n");
  // Replaces the two scripts the fixture loaded, so the dialog opens with a single one.
  loadScripts(install.path("modules\\scripts.ini"), scripts);
  bool asked = false;
  run([&](HWND dialog) {
    HWND page = ModalDriver::childWith(dialog, IDC_SCRIPT_LIST);
    ASSERT_NE(page, nullptr);
    // Would answer Yes if the question came up, so a deletion that should not happen would show in
    // the list as well as in `asked`.
    ModalDriver::when("Only", [&](HWND box) {
      asked = true;
      command(box, IDYES);
    });
    command(page, IDC_SCRIPT_DELETE);
    EXPECT_EQ((std::vector<std::string>{"Only"}), listEntries(page, IDC_SCRIPT_LIST, true));
    command(dialog, IDOK);
  });
  EXPECT_FALSE(asked);
  EXPECT_EQ((std::vector<std::string>{"Only"}), scriptNames(scripts));
}


TEST_F(OptionsDialog, AFileThatCannotBeWrittenKeepsTheDialogOpen) {
  // A folder where scripts.ini belongs: it can be neither written nor read.
  const std::string blocked = install.path("modules\\scripts.ini");
  // A folder cannot be created while a file of the same name exists.
  DeleteFileA(blocked.c_str());
  ASSERT_TRUE(CreateDirectoryA(blocked.c_str(), nullptr));
  std::string failure, reload;
  bool stillOpen = false;
  const bool ok = run([&](HWND dialog) {
    HWND page = ModalDriver::childWith(dialog, IDC_SCRIPT_LIST);
    ASSERT_NE(page, nullptr);
    // Gives the list a script that exists only in memory, so the last checks can tell whether
    // unsaved work was kept.
    command(page, IDC_SCRIPT_NEW);
    ModalDriver::when("Error", [&](HWND box) {
      failure = controlText(box, 0xFFFF);
      command(box, IDOK);
    });
    // Returns after the error box has been answered, with the dialog still running.
    command(dialog, IDOK);
    // Taken inside the drive, since the window is gone by the time run() returns.
    stillOpen = IsWindowVisible(dialog) && ModalDriver::childWith(dialog, IDC_SCRIPT_LIST) != nullptr;
    // Both boxes are titled Error, so the second handler is registered only after the first box is
    // closed; that keeps the write message and the load message apart.
    ModalDriver::when("Error", [&](HWND box) {
      reload = controlText(box, 0xFFFF);
      command(box, IDOK);
    });
    // Cancel tries to read the scripts back and fails on the folder, yet the dialog still closes
    // and run() gives false.
    command(dialog, IDCANCEL);
  });
  RemoveDirectoryA(blocked.c_str());
  EXPECT_FALSE(ok);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ("Could not write\n" + blocked, failure);
  EXPECT_EQ("Could not load scripts.\nPlease verify that the file " + blocked + " exists and try again.\n", reload);
  // What could not be read again is kept as it was edited, nothing lost.
  EXPECT_EQ((std::vector<std::string>{"Serial", "File", "Untitled"}), scriptNames(scripts));
  // The module files were written all the same.
  EXPECT_EQ(kAssemblers, install.read("modules\\LangAsm.ini"));
}

}  // namespace
}  // namespace zede::wren
