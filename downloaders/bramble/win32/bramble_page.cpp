// The Bramble settings page: PIC type, oscillator and the three
// configuration flags. WP and WD have no controls; they keep what the
// settings string said.
#include <windows.h>

#include "bramble_dialogs.h"
#include "bramble_page.h"
#include "bramble_settings.h"
#include "downloader_plugin.h"
#include "message_boxes.h"

namespace zede::plugin {

namespace {

using downloaders::BrambleSettings;

constexpr const char* kPicTypes[] = {"PIC16C84"};
constexpr int kOscillatorButtons[] = {IDC_BRAMBLE_LP, IDC_BRAMBLE_XT, IDC_BRAMBLE_HS, IDC_BRAMBLE_RC};
constexpr int kRcOscillator = 3;

BrambleSettings& record() {
  static BrambleSettings settings;
  return settings;
}

bool checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

void show(HWND page, const std::string& settings) {
  plugin::MessageBoxes notices(nullptr);
  const BrambleSettings& s = record() = downloaders::parseBrambleSettings(settings, notices);
  for (const char* type : kPicTypes) SendDlgItemMessageA(page, IDC_BRAMBLE_TYPE, CB_ADDSTRING, 0, LPARAM(type));
  SendDlgItemMessageA(page, IDC_BRAMBLE_TYPE, CB_SETCURSEL, WPARAM(s.type), 0);
  CheckDlgButton(page, IDC_BRAMBLE_CP, s.cp ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(page, IDC_BRAMBLE_WDT, s.wdt ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(page, IDC_BRAMBLE_PWT, s.pwt ? BST_CHECKED : BST_UNCHECKED);
  const int oscillator = s.osc >= 0 && s.osc < kRcOscillator ? s.osc : kRcOscillator;
  CheckRadioButton(page, IDC_BRAMBLE_LP, IDC_BRAMBLE_RC, kOscillatorButtons[oscillator]);
}

std::string collect(HWND page) {
  BrambleSettings& s = record();
  // A type the list does not offer (TYPE 1 from a hand-written string)
  // stays as it was read rather than being lost.
  const int type = int(SendDlgItemMessageA(page, IDC_BRAMBLE_TYPE, CB_GETCURSEL, 0, 0));
  if (type >= 0) s.type = type;
  s.cp = checked(page, IDC_BRAMBLE_CP);
  s.wdt = checked(page, IDC_BRAMBLE_WDT);
  s.pwt = checked(page, IDC_BRAMBLE_PWT);
  s.osc = 0;
  for (int i = 0; i < int(std::size(kOscillatorButtons)); ++i)
    if (checked(page, kOscillatorButtons[i])) s.osc = i;
  return downloaders::formatBrambleSettings(s);
}

INT_PTR react(HWND page, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDC_BRAMBLE_TEST && HIWORD(wParam) == BN_CLICKED)
    runBrambleTestDialog(page);
  return FALSE;
}

}  // namespace

const SettingsPage& pluginSettingsPage() {
  static const SettingsPage page{show, collect, react};
  return page;
}

}  // namespace zede::plugin
