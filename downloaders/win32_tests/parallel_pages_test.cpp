// The Mirra and Bramble settings pages under Wine, created from their DLLs
// as the editor creates them (dialog 200 with ConfigureDlg and the settings
// buffer, as a child of a window): what their controls show for a settings
// string, and what they write back when destroyed. Then the Bramble test
// and timing dialogs, opened and closed.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "build_installation.h"
#include "message_box_answerer.h"
#include "plugin_host.h"
#include "window_shot.h"

namespace zede::wren {
namespace {

using testing::MessageBoxAnswerer;
using testing::ShownBox;

// Opens the Mirra and Bramble settings pages from their DLLs, compares the controls with a table
// of settings strings, and checks the string written back. The fixture's open() hands the page a
// buffer, and close() destroys the page and reads the same buffer, so one page can be open at a
// time. Small helpers read and operate controls by id with window messages. The last test needs a
// second thread, because the Bramble dialogs keep the page's thread in modal loops until they are
// closed.
constexpr int kPage = 200;
constexpr int kTabs = 150;

// Gives -1 (CB_ERR) when no entry is selected, which the case tables use for a value the list
// lacks.
int selection(HWND page, int id) { return int(SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0)); }
int entries(HWND page, int id) { return int(SendDlgItemMessageA(page, id, CB_GETCOUNT, 0, 0)); }
// CB_GETLBTEXT is told no buffer size, so an entry has to be shorter than 256 characters.
std::string entry(HWND page, int id, int index) {
  char text[256] = "";
  SendDlgItemMessageA(page, id, CB_GETLBTEXT, WPARAM(index), LPARAM(text));
  return text;
}
// Also reads the message of a message box, whose text control has the id 0xFFFF.
std::string text(HWND window, int id) {
  char buffer[256] = "";
  GetDlgItemTextA(window, id, buffer, sizeof buffer);
  return buffer;
}
bool checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }
// BM_CLICK changes the button and notifies its parent as a mouse click does, and has done both
// when the call returns. Do not use it for a button that opens a modal dialog: the call would not
// return until that closes. press() is for those.
void click(HWND page, int id) { SendMessageA(GetDlgItem(page, id), BM_CLICK, 0, 0); }

class PluginPages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    host_ = new PluginHost;
    host_->discoverPlugins(installation::buildInstallation().c_str());
  }
  static void TearDownTestSuite() { delete host_; }

  void SetUp() override {
    // STATIC is a predefined class, so none has to be registered. The window is visible so that
    // the pages inside it can be seen in the saved shots.
    parent_ = CreateWindowExA(0, "STATIC", "step page", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 460, 300, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(parent_, nullptr);
  }
  // Destroys a page still open too, when a failed assertion has ended the test before close().
  // buffer_ still exists then for the page to write to.
  void TearDown() override { DestroyWindow(parent_); }

  HWND open(const char* identifier, const char* settings) {
    const DownloaderEntry* entry = host_->findDownloader(identifier);
    if (!entry) return nullptr;
    std::memset(buffer_, 0, sizeof buffer_);
    // Copies at most 255 characters, so the last zero from the memset always ends the string.
    std::strncpy(buffer_, settings, sizeof buffer_ - 1);
    // The dialog template comes from the plug-in's module, and the page gets the address of
    // buffer_, to which it writes its settings when it is destroyed.
    HWND page = CreateDialogParamA(entry->module, MAKEINTRESOURCEA(kPage), parent_, entry->configure, LPARAM(buffer_));
    if (page) ShowWindow(page, SW_SHOW);
    return page;
  }
  std::string close(HWND page) {
    // DestroyWindow returns after the page has handled its destruction, so the buffer holds the
    // new settings by then. Message boxes may appear during this call.
    DestroyWindow(page);
    return buffer_;
  }

  static PluginHost* host_;
  HWND parent_ = nullptr;
  // Both the input and the output of the page, so it must outlive the page.
  char buffer_[256];
};

PluginHost* PluginPages::host_ = nullptr;

// --- Mirra ---

HWND currentTabPage(HWND page) {
  TCITEMA item{};
  item.mask = TCIF_PARAM;
  // Asks for item 0 whichever tab is selected: the handle of the page now showing is kept with the
  // first tab.
  SendDlgItemMessageA(page, kTabs, TCM_GETITEMA, 0, LPARAM(&item));
  return reinterpret_cast<HWND>(item.lParam);
}

// As a click on a tab: the control tells before and after the change.
void selectTab(HWND page, int index) {
  HWND tabs = GetDlgItem(page, kTabs);
  // TCM_SETCURSEL sends no notifications of its own, so both are sent by hand. The first has to
  // come while the old tab is still selected, and the second after the change.
  NMHDR header{tabs, UINT_PTR(kTabs), UINT(TCN_SELCHANGING)};
  SendMessageA(page, WM_NOTIFY, kTabs, LPARAM(&header));
  SendMessageA(tabs, TCM_SETCURSEL, WPARAM(index), 0);
  header.code = UINT(TCN_SELCHANGE);
  SendMessageA(page, WM_NOTIFY, kTabs, LPARAM(&header));
}

// What the first tab must show right after opening, before a case changes anything.
struct MirraSetupShown {
  int access;
  int port;               // selected LPT entry, -1 for a typed address
  const char* portText;
  int reloadPeriod;       // -1: none (ReloadF 15 has no entry)
  bool reload;
};

struct MirraEmulationShown {
  int eprom;
  bool reset;
};

// One run through the three tabs: the string given, what the tabs show, optional changes by the
// user, the string written back and the boxes seen on the way. A null function leaves its tab as
// it is.
struct MirraPageCase {
  const char* settings;
  MirraSetupShown setup;
  MirraEmulationShown emulation;
  std::function<void(HWND setupPage)> changeSetup;
  std::function<void(HWND emulationPage)> changeEmulation;
  const char* written;
  std::vector<ShownBox> boxes;
};

// The full form written when nothing was set or changed, and also when a refused port leaves the
// old one in place.
const char kMirraDefaults[] = "Lpt=1 Eprom=Auto ReloadF=4 +Reload +Reset Mirra=1.3 Access=Auto";
// Expected for "0x4" and "zz", and for "ff", which even as hex is 255 and so below 0x100 = 256.
const ShownBox kPortWarning{"Mirra download Config: Error", "Lpt Port must be a number >= 0x100!"};

void typePort(HWND setup, const char* typed) {
  // The selection is removed first, because that also clears the edit field; in the other order
  // the typed text would be lost.
  SendDlgItemMessageA(setup, 101, CB_SETCURSEL, WPARAM(-1), 0);
  SetDlgItemTextA(setup, 101, typed);
}

TEST_F(PluginPages, MirraShowsAndWritesItsSettingsOnThreeTabs) {
  // Words are accepted in any case, and those missing from the input come back with their
  // defaults. A ReloadF of 20 has no list entry and is written as 15. An address such as 0x278
  // stays an address and selects no LPT entry.
  const MirraPageCase cases[] = {
      {"", {0, 0, "LPT1 (0x378)", 4, true}, {0, true}, nullptr, nullptr, kMirraDefaults, {}},
      {"Ver15", {0, 0, "LPT1 (0x378)", 4, true}, {0, true}, nullptr, nullptr, kMirraDefaults, {}},
      {"lpt=0x278 access=lptdirect -reload reloadf=20", {1, -1, "0x278", -1, false}, {0, true}, nullptr, nullptr,
       "Lpt=0x278 Eprom=Auto ReloadF=15 -Reload +Reset Mirra=1.3 Access=LPTDirect", {}},
      {"Lpt=3 Eprom=27128 ReloadF=0 -Reset Access=Portix", {2, 2, "LPT3 (0x3BC)", 0, true}, {2, false}, nullptr,
       nullptr, "Lpt=3 Eprom=27128 ReloadF=0 +Reload -Reset Mirra=1.3 Access=Portix", {}},
      // A port number that names no LPT entry shows as an address, which is
      // refused when the page closes: the number stays.
      {"Lpt=4", {0, -1, "0x4", 4, true}, {0, true}, nullptr, nullptr,
       "Lpt=4 Eprom=Auto ReloadF=4 +Reload +Reset Mirra=1.3 Access=Auto", {kPortWarning}},
      // Changed by the user.
      {"", {0, 0, "LPT1 (0x378)", 4, true}, {0, true},
       [](HWND setup) {
         // Reload starts checked here, so the click turns it off and must grey out the list of
         // periods at once.
         click(setup, 104);
         EXPECT_FALSE(IsWindowEnabled(GetDlgItem(setup, 106)));
         typePort(setup, "0x2F8");
       },
       [](HWND emulation) {
         // CB_SETCURSEL does not notify the page, so the choice gets into the settings only if the
         // page reads the list itself.
         SendDlgItemMessageA(emulation, 102, CB_SETCURSEL, 3, 0);
         click(emulation, 103);
       },
       "Lpt=0x2f8 Eprom=27256 ReloadF=4 -Reload -Reset Mirra=1.3 Access=Auto", {}},
      {"-Reload", {0, 0, "LPT1 (0x378)", 4, false}, {0, true},
       [](HWND setup) {
         // The opposite way: "-Reload" starts unchecked, and the click must enable the list before
         // a period is chosen.
         click(setup, 104);
         EXPECT_TRUE(IsWindowEnabled(GetDlgItem(setup, 106)));
         SendDlgItemMessageA(setup, 106, CB_SETCURSEL, 14, 0);
         SendDlgItemMessageA(setup, 103, CB_SETCURSEL, 2, 0);
         // List entries count from 0 and ports from 1, so entry 1 is written as "Lpt=2".
         SendDlgItemMessageA(setup, 101, CB_SETCURSEL, 1, 0);
       },
       nullptr, "Lpt=2 Eprom=Auto ReloadF=14 +Reload +Reset Mirra=1.3 Access=Portix", {}},
      {"Lpt=0x2F8", {0, -1, "0x2f8", 4, true}, {0, true}, [](HWND setup) { typePort(setup, "zz"); }, nullptr,
       "Lpt=0x2f8 Eprom=Auto ReloadF=4 +Reload +Reset Mirra=1.3 Access=Auto", {kPortWarning}},
      {"Lpt=1", {0, 0, "LPT1 (0x378)", 4, true}, {0, true}, [](HWND setup) { typePort(setup, "ff"); }, nullptr,
       kMirraDefaults, {kPortWarning}},
  };
  // Counts the cases so that window shots are saved for the first one alone.
  int shot = 0;
  for (const MirraPageCase& c : cases) {
    SCOPED_TRACE(c.settings);
    // Made before the page opens and kept until after it closes, so that boxes from both ends are
    // answered and recorded.
    MessageBoxAnswerer answerer;
    HWND page = open("MIRRA", c.settings);
    ASSERT_NE(page, nullptr);
    HWND tabs = GetDlgItem(page, kTabs);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
    const char* titles[] = {"Mirra Setup", "Emulation Setup", "Infos"};
    for (int i = 0; i < 3; ++i) {
      char title[64] = "";
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      // The tab control copies the title into a buffer supplied here, up to the size given.
      item.pszText = title;
      item.cchTextMax = sizeof title;
      SendMessageA(tabs, TCM_GETITEMA, WPARAM(i), LPARAM(&item));
      EXPECT_STREQ(title, titles[i]);
    }

    HWND setup = currentTabPage(page);
    ASSERT_TRUE(IsWindow(setup));
    // The page is a child of the tab control and not of the settings page, so its position is
    // measured against the tabs.
    EXPECT_EQ(GetParent(setup), tabs);
    RECT placed;
    GetWindowRect(setup, &placed);
    // GetWindowRect gives screen coordinates; mapping the rectangle as two points turns them into
    // the tab control's own.
    MapWindowPoints(nullptr, tabs, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 4);
    EXPECT_EQ(placed.top, 25);
    EXPECT_EQ(entries(setup, 102), 1);
    EXPECT_EQ(entry(setup, 102, 0), "1.3, 1.4, 1.5n, 1.5w");
    EXPECT_EQ(selection(setup, 102), 0);
    EXPECT_EQ(entries(setup, 103), 3);
    EXPECT_EQ(entry(setup, 103, 2), "Portix Driver (WinNT)");
    EXPECT_EQ(selection(setup, 103), c.setup.access);
    EXPECT_EQ(entries(setup, 101), 3);
    EXPECT_EQ(selection(setup, 101), c.setup.port);
    EXPECT_EQ(text(setup, 101), c.setup.portText);
    // The entries run from 0 to 14, which is why a ReloadF of 15 selects nothing.
    EXPECT_EQ(entries(setup, 106), 15);
    EXPECT_EQ(entry(setup, 106, 0), "Always (most robust)");
    // The index is a power of two: entry 14 stands for 2^14 = 16384 bytes.
    EXPECT_EQ(entry(setup, 106, 14), "every 16384 bytes (faster)");
    EXPECT_EQ(selection(setup, 106), c.setup.reloadPeriod);
    EXPECT_EQ(checked(setup, 104), c.setup.reload);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(setup, 106)) != FALSE, c.setup.reload);
    if (shot == 0) testing::saveWindowShot(parent_, "mirra_setup");
    if (c.changeSetup) c.changeSetup(setup);

    selectTab(page, 1);
    // Leaving a tab destroys its page, so changed values must have been taken from the controls by
    // now.
    EXPECT_FALSE(IsWindow(setup));
    HWND emulation = currentTabPage(page);
    ASSERT_TRUE(IsWindow(emulation));
    // Ids are reused between the tabs: 102 is the board version on the setup page and the EPROM
    // here, and 103 is the access list there and the reset box here.
    EXPECT_EQ(entries(emulation, 102), 4);
    EXPECT_EQ(entry(emulation, 102, 1), "2764  (8k x 8)");
    EXPECT_EQ(entry(emulation, 102, 3), "27256  (32k x 8)");
    EXPECT_EQ(selection(emulation, 102), c.emulation.eprom);
    EXPECT_EQ(checked(emulation, 103), c.emulation.reset);
    if (shot == 0) testing::saveWindowShot(parent_, "mirra_emulation");
    if (c.changeEmulation) c.changeEmulation(emulation);

    selectTab(page, 2);
    HWND infos = currentTabPage(page);
    ASSERT_TRUE(IsWindow(infos));
    EXPECT_FALSE(IsWindow(emulation));
    if (shot++ == 0) testing::saveWindowShot(parent_, "mirra_infos");

    // Both pages with controls are gone at this point, so the string is built from values kept
    // since the tab changes. The page is closed before the boxes are compared, so that none from
    // closing is missed.
    EXPECT_EQ(close(page), c.written);
    EXPECT_EQ(answerer.shown(), c.boxes);
  }
}

// --- Bramble ---

constexpr int kOscillators[] = {1002, 1003, 1004, 1005};

// One run of the single Bramble page. Boxes are compared by number and not by text.
struct BramblePageCase {
  const char* settings;
  int type;
  int oscillator;  // the checked radio button
  bool cp, wdt, pwt;
  std::function<void(HWND page)> change;
  const char* written;
  size_t boxes;
};

TEST_F(PluginPages, BrambleShowsAndWritesItsSettings) {
  // The data file's name comes back in lower case. For type 1 the list shows no selection, yet the
  // number is written back. After the unknown word "xyz" the rest is dropped too, so "OSC 2" ends
  // as 0.
  const BramblePageCase cases[] = {
      {"OSC", 0, 1002, false, false, false, nullptr, "OSC 0 WP  WD  TYPE 0", 0},
      {"", 0, 1002, false, false, false, nullptr, "OSC 0 WP  WD  TYPE 0", 0},
      {"OSC 1 WP  WD  TYPE 0", 0, 1003, false, false, false, nullptr, "OSC 1 WP  WD  TYPE 0", 0},
      {"CP WDT PWT OSC 3 WP x WD C:\\Data.bin TYPE 0", 0, 1005, true, true, true, nullptr,
       "CP WDT PWT OSC 3 WP x WD c:\\data.bin TYPE 0", 0},
      {"OSC 2 TYPE 0", 0, 1004, false, false, false, nullptr, "OSC 2 WP  WD  TYPE 0", 0},
      // Any other oscillator shows as RC; a type the list lacks is kept.
      {"OSC 7 TYPE 1", -1, 1005, false, false, false, nullptr, "OSC 3 WP  WD  TYPE 1", 0},
      {"OSC",
       0,
       1002,
       false,
       false,
       false,
       [](HWND page) {
         // Chooses oscillator 2, then switches on CP and PWT; the written string has them in its
         // fixed order, before OSC.
         click(page, 1004);
         click(page, 1006);
         click(page, 1008);
       },
       "CP PWT OSC 2 WP  WD  TYPE 0",
       0},
      // The scanner's two boxes, and the defaults.
      {"xyz OSC 2", 0, 1002, false, false, false, nullptr, "OSC 0 WP  WD  TYPE 0", 2},
  };
  bool shot = false;
  for (const BramblePageCase& c : cases) {
    SCOPED_TRACE(c.settings);
    MessageBoxAnswerer answerer;
    HWND page = open("BRAMBLE", c.settings);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(entries(page, 1000), 1);
    EXPECT_EQ(entry(page, 1000, 0), "PIC16C84");
    EXPECT_EQ(selection(page, 1000), c.type);
    // The ids follow the oscillator numbers, 1002 for 0 up to 1005 for 3, and exactly one button
    // may be checked.
    for (int id : kOscillators) EXPECT_EQ(checked(page, id), id == c.oscillator) << id;
    EXPECT_EQ(checked(page, 1006), c.cp);
    EXPECT_EQ(checked(page, 1007), c.wdt);
    EXPECT_EQ(checked(page, 1008), c.pwt);
    EXPECT_EQ(text(page, 1001), "Test PIC Programmer");
    if (!shot) testing::saveWindowShot(parent_, "bramble_page");
    shot = true;
    if (c.change) c.change(page);
    EXPECT_EQ(close(page), c.written);
    EXPECT_EQ(answerer.shown().size(), c.boxes);
  }
}

// The top-level window of a thread with a caption, once it is there.
HWND waitForWindow(DWORD thread, const char* caption, int milliseconds = 10000) {
  // A lambda used as a Windows callback cannot capture, so the caption and the result travel
  // through the LPARAM.
  struct Search {
    const char* caption;
    HWND found;
  } search{caption, nullptr};
  // The time counted is that of the sleeps, so 10000 means 500 tries and a little more than ten
  // seconds.
  for (int waited = 0; waited < milliseconds; waited += 20) {
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM parameter) -> BOOL {
          auto* s = reinterpret_cast<Search*>(parameter);
          char text[128] = "";
          // Reading the caption of another thread's window in the same process sends it a message,
          // which is answered when that thread handles messages, as it does in a modal loop.
          GetWindowTextA(window, text, sizeof text);
          // A window exists before it is shown, so visibility is required as well.
          if (IsWindowVisible(window) && std::strcmp(text, s->caption) == 0) {
            s->found = window;
            return FALSE;
          }
          return TRUE;
        },
        LPARAM(&search));
    if (search.found) return search.found;
    Sleep(20);
  }
  return nullptr;
}

bool waitUntil(const std::function<bool()>& condition, int milliseconds) {
  for (int waited = 0; waited < milliseconds; waited += 20) {
    if (condition()) return true;
    Sleep(20);
  }
  // One last look after the final sleep; a time of 0 still tests the condition once.
  return condition();
}

void press(HWND dialog, int id) {
  // Posted and not sent: the handler may open a modal box, and a sent message would hold the
  // driver thread that has to close it.
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dialog, id)));
}

// Drives the dialogs from another thread while the page's thread sits in
// their modal loops: the port message, a line held and released, the
// connexion check, the timing dialog with its worker, and Close.
TEST_F(PluginPages, BrambleTestAndTimingDialogsOpenAndCloseWithoutHanging) {
  HWND page = open("BRAMBLE", "OSC");
  ASSERT_NE(page, nullptr);
  // Taken on this thread, as it owns the page and with it the dialogs the driver looks for.
  const DWORD thread = GetCurrentThreadId();
  // Filled by the driver thread and read here after the join, so no lock is needed.
  std::vector<std::string> problems;
  std::vector<std::string> boxes;
  auto fail = [&](const std::string& what) { problems.push_back(what); };
  // MessageBoxAnswerer would not do here: it answers visible windows of the standard dialog class,
  // which an ordinary dialog has as well. This one picks a box by its caption.
  auto answerBox = [&](const char* caption) {
    HWND box = waitForWindow(thread, caption);
    if (!box) return fail(std::string("no box ") + caption);
    boxes.push_back(std::string(caption) + ": " + text(box, 0xFFFF));
    press(box, IDOK);
    // Waits until the box is gone, so that a later search cannot find it again.
    waitUntil([&] { return !IsWindow(box); }, 5000);
  };

  // Started before the button message is sent, because that call blocks this thread until the test
  // dialog closes.
  std::thread driver([&] {
    answerBox("Parallel Port Access Error");
    HWND test = waitForWindow(thread, "Test PIC Programmer");
    if (!test) return fail("no test dialog");
    for (int id : {1010, 1014, 1017})
      if (!checked(test, id)) fail("idle button " + std::to_string(id) + " not checked");
    if (text(test, 1018) != "Close" || text(test, 1021) != "Timing" || text(test, 1025) != "Connexion")
      fail("buttons");
    testing::saveWindowShot(test, "bramble_test");

    // A line held: the dialog is disabled for ten ticks of 150 ms.
    SendMessageA(GetDlgItem(test, 1016), BM_SETCHECK, BST_CHECKED, 0);
    press(test, 1016);
    if (!waitUntil([&] { return !IsWindowEnabled(test); }, 2000)) fail("not disabled during a hold");
    // Ten ticks of 150 ms make 1500 ms, well inside this limit.
    if (!waitUntil([&] { return IsWindowEnabled(test) != FALSE; }, 5000)) fail("hold never ended");
    if (!waitUntil([&] { return !checked(test, 1016) && checked(test, 1017); }, 2000)) fail("not back to idle");

    press(test, 1025);
    answerBox("Module Connexion");

    press(test, 1021);
    HWND timing = waitForWindow(thread, "TIMING");
    if (!timing) return fail("no timing dialog");
    // Lets the timing dialog run for a moment before the shot is taken.
    Sleep(600);
    testing::saveWindowShot(timing, "bramble_timing");
    press(timing, 1023);
    // Close is pressed after the timing dialog has gone, as that was opened from the test dialog.
    if (!waitUntil([&] { return !IsWindow(timing); }, 5000)) fail("timing dialog still open after Finish");
    press(test, 1018);
    if (!waitUntil([&] { return !IsWindow(test); }, 5000)) fail("test dialog still open after Close");
  });
  // As a click on "Test PIC Programmer": returns once the dialog is closed.
  SendMessageA(page, WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), LPARAM(GetDlgItem(page, 1001)));
  // Makes sure the driver has finished with the vectors and the page before they are used below.
  driver.join();
  // front() is evaluated only when the check fails, and then there is a first problem.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(boxes, (std::vector<std::string>{"Parallel Port Access Error: I can't find the parallel port driver.",
                                             "Module Connexion: No Module !"}));
  // The page must still work after the dialogs, and using them must not have changed the settings:
  // "OSC" comes back in its full form.
  EXPECT_EQ(close(page), "OSC 0 WP  WD  TYPE 0");
}

}  // namespace
}  // namespace zede::wren
