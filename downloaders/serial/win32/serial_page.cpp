// The serial download's page: the port, the primary transfer file and the
// two sets of line settings. A value the lists do not hold (a speed of 7200
// written by hand, say) shows no selection and is written back as it was.
#include <iterator>
#include <string>

#include "downloader_plugin.h"
#include "serial_line.h"
#include "serial_page.h"
#include "serial_settings.h"

namespace zede::plugin {

using namespace downloaders;

namespace {

// The control ids of one set of line settings, so that the same functions serve the primary and
// the secondary group.
struct LineLists {
  int speed, bits, parity, stop;
};
constexpr LineLists kPrimaryLists{IDC_SERIAL_PRIMARY_SPEED, IDC_SERIAL_PRIMARY_BITS, IDC_SERIAL_PRIMARY_PARITY,
                                  IDC_SERIAL_PRIMARY_STOP};
constexpr LineLists kSecondaryLists{IDC_SERIAL_SECONDARY_SPEED, IDC_SERIAL_SECONDARY_BITS,
                                    IDC_SERIAL_SECONDARY_PARITY, IDC_SERIAL_SECONDARY_STOP};

// Shown only while the primary transfer file is checked.
constexpr int kSecondaryControls[] = {
    IDC_SERIAL_SECONDARY_GROUP,        IDC_SERIAL_SECONDARY_SPEED_LABEL, IDC_SERIAL_SECONDARY_BITS_LABEL,
    IDC_SERIAL_SECONDARY_PARITY_LABEL, IDC_SERIAL_SECONDARY_STOP_LABEL,  IDC_SERIAL_SECONDARY_SPEED,
    IDC_SERIAL_SECONDARY_BITS,         IDC_SERIAL_SECONDARY_PARITY,      IDC_SERIAL_SECONDARY_STOP,
};

// The order is the meaning: collect() writes "COM" and the index plus one, so entry 2, "Com3",
// becomes "COM3". The spelling here is only for display.
constexpr const char* kPorts[] = {"Com1", "Com2", "Com3", "Com4"};
// Must stay consecutive from 5, because collectLine computes the value as index + 5.
constexpr const char* kDataBits[] = {"5", "6", "7", "8"};
// Must keep the order of kPageParityLetters, which collectLine reads with the index selected here.
constexpr const char* kParities[] = {"None", "Even", "Odd", "Mark", "Space"};

// Empties the box first, so that filling it again does not double the entries. The temporary
// string lives until SendDlgItemMessageA returns, which is long enough for the box to take the
// text.
template <class Texts>
void fill(HWND page, int id, const Texts& texts) {
  SendDlgItemMessageA(page, id, CB_RESETCONTENT, 0, 0);
  for (const auto& text : texts) SendDlgItemMessageA(page, id, CB_ADDSTRING, 0, LPARAM(std::string(text).c_str()));
}

void fillSpeeds(HWND page, int id) {
  SendDlgItemMessageA(page, id, CB_RESETCONTENT, 0, 0);
  for (int speed : kPageSpeeds)
    SendDlgItemMessageA(page, id, CB_ADDSTRING, 0, LPARAM(std::to_string(speed).c_str()));
}

// An index of -1, as the lookups give for an unlisted value, clears the selection.
void select(HWND page, int id, int index) { SendDlgItemMessageA(page, id, CB_SETCURSEL, WPARAM(index), 0); }

// Gives CB_ERR, which is -1, when nothing is selected; callers test for i >= 0 before they use it
// as an index.
int selected(HWND page, int id) { return int(SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0)); }

void fillLine(HWND page, const LineLists& lists) {
  fillSpeeds(page, lists.speed);
  fill(page, lists.bits, kDataBits);
  fill(page, lists.parity, kParities);
  fill(page, lists.stop, kPageStopBits);
}

void showLine(HWND page, const LineLists& lists, const LineSettings& line) {
  select(page, lists.speed, speedIndex(line.speed));
  select(page, lists.bits, dataBitsIndex(line.dataBits));
  select(page, lists.parity, parityIndex(line.parity));
  select(page, lists.stop, stopBitsIndex(line.stopBits));
}

// The selections over the line the page was opened with.
void collectLine(HWND page, const LineLists& lists, LineSettings& line) {
  // Without a selection the field is left alone. Data bits of 9, for example, select nothing in
  // showLine and are still 9 here, unless the user picks an entry.
  if (int i = selected(page, lists.speed); i >= 0) line.speed = kPageSpeeds[i];
  if (int i = selected(page, lists.bits); i >= 0) line.dataBits = i + 5;
  if (int i = selected(page, lists.parity); i >= 0) line.parity = kPageParityLetters[i];
  if (int i = selected(page, lists.stop); i >= 0) line.stopBits = kPageStopBits[i];
}

// Hiding a control does not clear its selection, so unchecking the box and checking it again
// brings back the same secondary settings.
void showSecondary(HWND page) {
  const int show = IsDlgButtonChecked(page, IDC_SERIAL_FIRST_FILE_CHECK) == BST_CHECKED ? SW_SHOW : SW_HIDE;
  for (int id : kSecondaryControls) ShowWindow(GetDlgItem(page, id), show);
}

// The lists are filled before anything is selected, since a reset drops the selection and an index
// needs its entry to exist. Likewise the check box is set before showSecondary, which reads it.
void show(HWND page, const std::string& text) {
  const SerialSettings settings = readSerialSettings(text);
  fill(page, IDC_SERIAL_PORT, kPorts);
  fillLine(page, kPrimaryLists);
  fillLine(page, kSecondaryLists);
  // 217 characters, from 255 - 3 - 35.
  SendDlgItemMessageA(page, IDC_SERIAL_FIRST_FILE, EM_LIMITTEXT, kMaxPrimaryFilePath, 0);
  setDialogItemText(page, IDC_SERIAL_FIRST_FILE, settings.primaryFile);
  CheckDlgButton(page, IDC_SERIAL_FIRST_FILE_CHECK, settings.twoStage ? BST_CHECKED : BST_UNCHECKED);
  showSecondary(page);
  select(page, IDC_SERIAL_PORT, portIndex(settings.port));
  showLine(page, kPrimaryLists, settings.primary);
  showLine(page, kSecondaryLists, settings.secondary);
}

std::string collect(HWND page) {
  // Starts from the string the page was opened with, because a box without a selection has no
  // value to offer and the old one must survive.
  SerialSettings settings = readSerialSettings(openedSettings(page));
  // The check box alone decides the form written. When it is clear, the path and the secondary
  // line are still collected below, but writeSerialSettings leaves them out.
  settings.twoStage = IsDlgButtonChecked(page, IDC_SERIAL_FIRST_FILE_CHECK) == BST_CHECKED;
  settings.primaryFile = dialogItemText(page, IDC_SERIAL_FIRST_FILE);
  if (int i = selected(page, IDC_SERIAL_PORT); i >= 0) settings.port = "COM" + std::to_string(i + 1);
  collectLine(page, kPrimaryLists, settings.primary);
  collectLine(page, kSecondaryLists, settings.secondary);
  return writeSerialSettings(settings);
}

// The check box shows or hides the secondary settings; the click is left
// unhandled for the dialog manager.
INT_PTR react(HWND page, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDC_SERIAL_FIRST_FILE_CHECK) showSecondary(page);
  return FALSE;
}

}  // namespace

const SettingsPage& pluginSettingsPage() {
  // Built at the first call and kept until the module goes, so the returned reference stays valid
  // between calls.
  static const SettingsPage page{show, collect, react};
  return page;
}

}  // namespace zede::plugin
