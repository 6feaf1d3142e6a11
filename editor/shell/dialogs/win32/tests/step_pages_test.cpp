// The step pages made as the script page makes them, over a window of the
// test's own, with the build tree's plug-ins: the plug-in chosen, its own
// settings page embedded, and the step text rebuilt when the page goes.
#include "step_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "modal_driver.h"
#include "options_dialog_ids.h"
#include "options_fixture.h"

namespace zede::wren {
namespace {

using namespace testing_support;

constexpr int kFileName = 1049;         // the file downloader's edit field
constexpr int kSerialPort = 1033;       // the serial downloader's port list
constexpr int kIntelBlockLength = 1003; // the Intel Hex converter's edit field

class StepPages : public ::testing::Test, public OptionsFixture {
 protected:
  // The page writes into the step when it is destroyed, so the step must outlive the page. A
  // failed creation is reported with EXPECT, as ASSERT cannot be used in a function that returns a
  // value.
  HWND open(BuildStep& step) {
    HWND page = createStepPage(parent.window, GetModuleHandleA(nullptr), step, plugins);
    EXPECT_NE(page, nullptr);
    if (page) ShowWindow(page, SW_SHOW);
    return page;
  }
  PageParent parent;
};

TEST_F(StepPages, ADownloadStepShowsItsDownloadersPageOverTheFrame) {
  // The lower-case "file" still has to find the downloader; the text rebuilt at the end spells it
  // "FILE".
  BuildStep step = makeStep(StepKind::Download, "file c:\\out\\a.hex");
  HWND page = open(step);
  std::vector<std::string> names;
  for (const DownloaderEntry& d : plugins.downloaders()) names.push_back(d.name);
  EXPECT_EQ(names, listEntries(page, IDC_STEP_PLUGIN, true));
  EXPECT_EQ("File", comboSelectionText(page, IDC_STEP_PLUGIN));

  // The embedded page is found through a control that only it is expected to have.
  HWND filePage = ModalDriver::childWith(page, kFileName);
  ASSERT_NE(filePage, nullptr);
  EXPECT_EQ("c:\\out\\a.hex", controlText(filePage, kFileName));
  EXPECT_TRUE(IsWindowVisible(filePage));
  RECT frame, shown;
  GetWindowRect(GetDlgItem(page, IDC_STEP_PLUGIN_FRAME), &frame);
  GetWindowRect(filePage, &shown);
  EXPECT_TRUE(EqualRect(&frame, &shown));
  // The size is given in dialog units, which MapDialogRect turns into pixels by the page's font.
  // As the rectangle starts at 0, right and bottom become the expected width and height.
  RECT units{0, 0, 209, 117};
  MapDialogRect(page, &units);
  EXPECT_EQ(units.right, shown.right - shown.left);
  EXPECT_EQ(units.bottom, shown.bottom - shown.top);

  SetDlgItemTextA(filePage, kFileName, "d:\\b.hex");
  // Destroying the page is what carries the edited field into the step, so the step is checked
  // only afterwards.
  DestroyWindow(page);
  EXPECT_EQ(static_cast<int32_t>(StepKind::Download), step.kind);
  EXPECT_STREQ("FILE d:\\b.hex", step.text);
}

TEST_F(StepPages, AnotherDownloaderStartsFromItsDefaults) {
  BuildStep step = makeStep(StepKind::Download, "FILE c:\\out\\a.hex");
  HWND page = open(step);
  // Searches the whole list from its start. A missing entry gives CB_ERR, which is -1, and the
  // assertion stops the test before that is used as an index.
  const LRESULT serial = SendDlgItemMessageA(page, IDC_STEP_PLUGIN, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("Serial"));
  ASSERT_GE(serial, 0);
  chooseComboEntry(page, IDC_STEP_PLUGIN, int(serial));
  EXPECT_EQ(nullptr, ModalDriver::childWith(page, kFileName));  // the file page went
  HWND serialPage = ModalDriver::childWith(page, kSerialPort);
  ASSERT_NE(serialPage, nullptr);
  DestroyWindow(page);
  // The serial page writes its defaults back as it writes every setting.
  EXPECT_STREQ("SERIAL COM1 9600 8 n 1", step.text);
}

TEST_F(StepPages, AConvertStepChoosesItsFormatByConverter) {
  BuildStep step = newStep(StepKind::Convert);
  HWND page = open(step);
  EXPECT_EQ("Binary", comboSelectionText(page, IDC_STEP_PLUGIN));
  const LRESULT intel = SendDlgItemMessageA(page, IDC_STEP_PLUGIN, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("Intel Hex"));
  ASSERT_GE(intel, 0);
  chooseComboEntry(page, IDC_STEP_PLUGIN, int(intel));
  HWND intelPage = ModalDriver::childWith(page, kIntelBlockLength);
  ASSERT_NE(intelPage, nullptr);
  EXPECT_EQ("32", controlText(intelPage, kIntelBlockLength));  // the converter's defaults
  SetDlgItemTextA(intelPage, kIntelBlockLength, "16");
  DestroyWindow(page);
  EXPECT_EQ(static_cast<int32_t>(StepKind::Convert), step.kind);
  // The text is the format's number followed by the converter's settings: choosing Intel Hex gives
  // 3, and the edited block length gives 16.
  EXPECT_STREQ("3 16", step.text);
}

TEST_F(StepPages, WithoutAPluginTheStepKeepsItsText) {
  struct Case {
    StepKind kind;
    const char* text;
  };
  // One step has a format number without a converter, the other a downloader that is not loaded.
  for (const Case& c : {Case{StepKind::Convert, "6 x"}, Case{StepKind::Download, "NOSUCH a b"}}) {
    BuildStep step = makeStep(c.kind, c.text);
    HWND page = open(step);
    // -1 is CB_ERR: the list has no selection. Below, "#32770" is the window class of dialogs, so
    // finding none means that no settings page was embedded.
    EXPECT_EQ(-1, SendDlgItemMessageA(page, IDC_STEP_PLUGIN, CB_GETCURSEL, 0, 0)) << c.text;
    EXPECT_EQ(nullptr, FindWindowExA(page, nullptr, "#32770", nullptr)) << c.text;  // no plug-in page
    DestroyWindow(page);
    // Opening and closing the page must not wipe a step whose plug-in is absent.
    EXPECT_STREQ(c.text, step.text);
  }
}

TEST_F(StepPages, ExternAndLaunchEditTheCommandLine) {
  // Both kinds share the command-line field, so the kind is checked again after closing to show
  // that neither turns into the other.
  for (StepKind kind : {StepKind::Extern, StepKind::Launch}) {
    BuildStep step = makeStep(kind, "$(wrenpath)\\show.exe $(datafile)");
    HWND page = open(step);
    EXPECT_EQ("$(wrenpath)\\show.exe $(datafile)", controlText(page, IDC_STEP_COMMAND));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_STEP_OUTPUT_NAME)));
    SetDlgItemTextA(page, IDC_STEP_COMMAND, "run.exe $(srcpath)");
    DestroyWindow(page);
    EXPECT_EQ(static_cast<int32_t>(kind), step.kind);
    EXPECT_STREQ("run.exe $(srcpath)", step.text);
  }
  BuildStep step = makeStep(StepKind::Extern, "x");
  HWND page = open(step);
  const std::string typed(300, 'c');
  // EM_REPLACESEL inserts text as typing would, whereas WM_SETTEXT passes by an edit control's
  // text limit. Of the 300 characters, 255 may reach the step.
  SendDlgItemMessageA(page, IDC_STEP_COMMAND, EM_REPLACESEL, FALSE, LPARAM(typed.c_str()));
  DestroyWindow(page);
  EXPECT_EQ(255u, std::string(step.text).size());
}

}  // namespace
}  // namespace zede::wren
