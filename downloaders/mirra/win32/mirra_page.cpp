// The Mirra settings page: a tab control whose selected tab shows one of
// three child pages. The settings record is shared by the pages: each page
// fills its controls from it when made and stores them back when destroyed,
// so the record is complete once the current page is gone.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>

#include "downloader_plugin.h"
#include "mirra_page.h"
#include "mirra_settings.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace zede::plugin {

namespace {

using downloaders::MirraAccess;
using downloaders::MirraEprom;
using downloaders::MirraSettings;

constexpr const char* kVersionEntries[] = {"1.3, 1.4, 1.5n, 1.5w"};
// Entry positions equal the MirraAccess values, because showSetup selects by int(s.access) and
// storeSetup casts the index back; kEpromEntries is tied to MirraEprom the same way. Reordering
// either list changes which setting is stored.
constexpr const char* kAccessEntries[] = {"Auto Detect", "Direct INP/OUTP (Win95)", "Portix Driver (WinNT)"};
constexpr const char* kPortEntries[] = {"LPT1 (0x378)", "LPT2 (0x278)", "LPT3 (0x3BC)"};
constexpr const char* kEpromEntries[] = {"Auto", "2764  (8k x 8)", "27128  (16k x 8)", "27256  (32k x 8)"};
// The position is reloadF itself, 0 to 14. A reloadF of 15 lies past the end, so CB_SETCURSEL
// leaves the list without a selection and storeSetup keeps the 15.
constexpr const char* kReloadEntries[] = {
    "Always (most robust)", "every 2 bytes",    "every 4 bytes",    "every 8 bytes",    "every 16 bytes",
    "every 32 bytes",       "every 64 bytes",   "every 128 bytes",  "every 256 bytes",  "every 512 bytes",
    "every 1024 bytes",     "every 2048 bytes", "every 4096 bytes", "every 8192 bytes", "every 16384 bytes (faster)",
};
constexpr int kPortTextMax = 31;
constexpr POINT kPagePosition = {4, 25};

MirraSettings& record() {
  static MirraSettings settings;
  return settings;
}

// The linker places __ImageBase at this module's start, so its address is the DLL's own handle and
// the dialogs load from the DLL's resources, not the host program's.
HINSTANCE module() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

template <size_t N>
void fillList(HWND page, int id, const char* const (&entries)[N], int selected) {
  // Positions match the arrays only if the combo box does not sort, since CB_ADDSTRING inserts in
  // order of text under CBS_SORT.
  for (const char* entry : entries) SendDlgItemMessageA(page, id, CB_ADDSTRING, 0, LPARAM(entry));
  SendDlgItemMessageA(page, id, CB_SETCURSEL, WPARAM(selected), 0);
}

int selection(HWND page, int id) { return int(SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0)); }

bool checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

void check(HWND page, int id, bool on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }

void place(HWND page) {
  SetWindowPos(page, nullptr, kPagePosition.x, kPagePosition.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The reload period means something only while the counter is reloaded.
void enableReloadPeriod(HWND page) {
  EnableWindow(GetDlgItem(page, IDC_MIRRA_RELOAD_PERIOD), checked(page, IDC_MIRRA_RELOAD));
}

void showSetup(HWND page) {
  const MirraSettings& s = record();
  fillList(page, IDC_MIRRA_VERSION, kVersionEntries, s.version);
  fillList(page, IDC_MIRRA_ACCESS, kAccessEntries, int(s.access));
  fillList(page, IDC_MIRRA_PORT, kPortEntries, s.lpt >= 1 && s.lpt <= 3 ? s.lpt - 1 : -1);
  // Outside 1 to 3 the port is shown as text, for example 888 as 0x378. This must follow fillList,
  // because selecting -1 clears the edit field.
  if (s.lpt < 1 || s.lpt > 3) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", unsigned(s.lpt));
    SetDlgItemTextA(page, IDC_MIRRA_PORT, text);
  }
  fillList(page, IDC_MIRRA_RELOAD_PERIOD, kReloadEntries, s.reloadF);
  check(page, IDC_MIRRA_RELOAD, s.reload);
  // Setting the check from code sends no BN_CLICKED, so the period list is brought in line here,
  // after the check it reads.
  enableReloadPeriod(page);
}

void storeSetup(HWND page) {
  MirraSettings& s = record();
  // CB_GETCURSEL gives CB_ERR, which is -1, when nothing is selected; the field then keeps its
  // value.
  if (int i = selection(page, IDC_MIRRA_VERSION); i >= 0) s.version = i;
  if (int i = selection(page, IDC_MIRRA_ACCESS); i >= 0) s.access = MirraAccess(i);
  if (int i = selection(page, IDC_MIRRA_RELOAD_PERIOD); i >= 0) s.reloadF = i;
  s.reload = checked(page, IDC_MIRRA_RELOAD);
  if (int i = selection(page, IDC_MIRRA_PORT); i >= 0) {
    s.lpt = i + 1;
    return;
  }
  // With no list entry selected the port is what was typed, read as hexadecimal: both 378 and
  // 0x378 give 888. Text that does not parse, or a value below 0x100, leaves s.lpt as it was and
  // shows the warning, owned by the top-level window because this page is being destroyed.
  char typed[kPortTextMax + 1] = "";
  GetDlgItemTextA(page, IDC_MIRRA_PORT, typed, sizeof typed);
  int address = 0;
  if (downloaders::parseMirraNumber(typed, address, 16) && address >= downloaders::kMirraLowestBaseAddress)
    s.lpt = address;
  else
    MessageBoxA(GetAncestor(page, GA_ROOT), "Lpt Port must be a number >= 0x100!", "Mirra download Config: Error",
                MB_OK | MB_ICONWARNING);
}

void showEmulation(HWND page) {
  fillList(page, IDC_MIRRA_EPROM, kEpromEntries, int(record().eprom));
  check(page, IDC_MIRRA_RESET, record().reset);
}

void storeEmulation(HWND page) {
  if (int i = selection(page, IDC_MIRRA_EPROM); i >= 0) record().eprom = MirraEprom(i);
  record().reset = checked(page, IDC_MIRRA_RESET);
}

struct TabPage {
  const char* title;
  int dialog;
  void (*show)(HWND page);
  void (*store)(HWND page);
};

// The row number is also the tab index and the page's DWLP_USER value, and tabPageProc takes 0 to
// be the Mirra Setup page, so that row has to stay first. Infos has no settings to load or store,
// hence its null functions.
const TabPage kTabPages[] = {
    {"Mirra Setup", IDD_MIRRA_SETUP, showSetup, storeSetup},
    {"Emulation Setup", IDD_MIRRA_EMULATION, showEmulation, storeEmulation},
    {"Infos", IDD_MIRRA_INFOS, nullptr, nullptr},
};

INT_PTR CALLBACK tabPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(page, DWLP_USER, lParam);
      place(page);
      const TabPage& tab = kTabPages[lParam];
      if (tab.show) tab.show(page);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_MIRRA_RELOAD && HIWORD(wParam) == BN_CLICKED &&
          GetWindowLongPtrA(page, DWLP_USER) == 0) {
        enableReloadPeriod(page);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY: {
      // A window gets WM_DESTROY before its children are destroyed, so store can still read the
      // controls.
      const TabPage& tab = kTabPages[GetWindowLongPtrA(page, DWLP_USER)];
      if (tab.store) tab.store(page);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// The current page's window is kept as the parameter of the first tab.
HWND currentPage(HWND tabs) {
  TCITEMA item{};
  item.mask = TCIF_PARAM;
  return SendMessageA(tabs, TCM_GETITEMA, 0, LPARAM(&item)) ? reinterpret_cast<HWND>(item.lParam) : nullptr;
}

void keepCurrentPage(HWND tabs, HWND page) {
  TCITEMA item{};
  item.mask = TCIF_PARAM;
  item.lParam = LPARAM(page);
  SendMessageA(tabs, TCM_SETITEMA, 0, LPARAM(&item));
}

void createPage(HWND tabs) {
  int selected = int(SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
  if (selected < 0) return;
  HWND page = CreateDialogParamA(module(), MAKEINTRESOURCEA(kTabPages[selected].dialog), tabs, tabPageProc,
                                 LPARAM(selected));
  keepCurrentPage(tabs, page);
}

void destroyPage(HWND tabs) {
  // DestroyWindow returns after WM_DESTROY was handled, so the record is up to date by then.
  // Clearing the kept handle stops a second call from using a window already gone.
  if (HWND page = currentPage(tabs)) DestroyWindow(page);
  keepCurrentPage(tabs, nullptr);
}

void show(HWND window, const std::string& settings) {
  // Filled before createPage, whose page reads the record while it is being made.
  record() = downloaders::parseMirraSettings(settings);
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES};
  InitCommonControlsEx(&classes);
  RECT area;
  GetClientRect(window, &area);
  HWND tabs = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP, 0, 0,
                              area.right, area.bottom, window, reinterpret_cast<HMENU>(IDC_MIRRA_TABS), module(),
                              nullptr);
  SendMessageA(tabs, WM_SETFONT, SendMessageA(window, WM_GETFONT, 0, 0), FALSE);
  for (int i = 0; i < int(std::size(kTabPages)); ++i) {
    TCITEMA item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = const_cast<char*>(kTabPages[i].title);
    SendMessageA(tabs, TCM_INSERTITEMA, WPARAM(i), LPARAM(&item));
  }
  // Needs the tabs in place: inserting the first one selects it, and the page's handle is kept in
  // it.
  createPage(tabs);
}

std::string collect(HWND window) {
  destroyPage(GetDlgItem(window, IDC_MIRRA_TABS));
  return downloaders::formatMirraSettings(record());
}

INT_PTR react(HWND window, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_NOTIFY) return FALSE;
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header->idFrom != IDC_MIRRA_TABS) return FALSE;
  // TCN_SELCHANGING comes before the switch and TCN_SELCHANGE after it, so the old page is stored
  // before createPage asks for the new selection. The FALSE returned lets the switch go ahead.
  if (header->code == TCN_SELCHANGING) destroyPage(header->hwndFrom);
  if (header->code == TCN_SELCHANGE) createPage(header->hwndFrom);
  return FALSE;
}

}  // namespace

const SettingsPage& pluginSettingsPage() {
  static const SettingsPage page{show, collect, react};
  return page;
}

}  // namespace zede::plugin
