// The simulator download's page: the processor, the stop conditions, the
// start and load addresses, the machine's words and the listing. A field
// that cannot be read keeps what the settings held; the machine's words are
// written back as typed once they read, so that the string stays as short
// as the user made it.
#include <limits>
#include <optional>
#include <string>

#include "core_registry.h"
#include "downloader_plugin.h"
#include "number_text.h"
#include "sim_ids.h"
#include "sim_settings.h"

namespace zede::plugin {

using namespace downloaders;

namespace {

// The widest each fixed field is written: the processor, " cycles=" and 20
// digits, " until=", " start=" and " load=" with 0x and 8 digits each.
constexpr size_t kCpuLength = 15;
constexpr size_t kFixedLength = kCpuLength + 28 + 17 + 17 + 16;
// What the machine's words and the listing (with " list=" and its quotes)
// share of the rest.
constexpr size_t kSharedLength = kMaxSettings - kFixedLength - 1 - 8;

void limit(HWND page, int id, size_t length) { SendDlgItemMessageA(page, id, EM_LIMITTEXT, WPARAM(length), 0); }

// The machine's words and the listing share what is left, as they are typed.
void shareTheRest(HWND page) {
  const size_t machine = dialogItemText(page, IDC_SIM_MACHINE).size();
  const size_t listing = dialogItemText(page, IDC_SIM_LISTING).size();
  limit(page, IDC_SIM_MACHINE, machine + listing > kSharedLength ? machine : kSharedLength - listing);
  limit(page, IDC_SIM_LISTING, machine + listing > kSharedLength ? listing : kSharedLength - machine);
}

std::string addressText(const std::optional<uint32_t>& value) {
  return value ? sim::hexText(*value, 4) : std::string();
}

void show(HWND page, const std::string& text) {
  SimSettings settings;
  std::string ignored;
  if (!readSimSettings(text, settings, ignored)) settings = SimSettings();
  SendDlgItemMessageA(page, IDC_SIM_CPU, CB_RESETCONTENT, 0, 0);
  for (const sim::CoreEntry& core : sim::registeredCores())
    SendDlgItemMessageA(page, IDC_SIM_CPU, CB_ADDSTRING, 0, LPARAM(core.name));
  limit(page, IDC_SIM_CPU, kCpuLength);
  setDialogItemText(page, IDC_SIM_CPU, settings.cpu);
  limit(page, IDC_SIM_CYCLES, 20);
  for (int id : {IDC_SIM_UNTIL, IDC_SIM_START, IDC_SIM_LOAD}) limit(page, id, 10);
  setDialogItemText(page, IDC_SIM_CYCLES, settings.cycles ? std::to_string(*settings.cycles) : "");
  setDialogItemText(page, IDC_SIM_UNTIL, addressText(settings.until));
  setDialogItemText(page, IDC_SIM_START, addressText(settings.start));
  setDialogItemText(page, IDC_SIM_LOAD, addressText(settings.load));
  setDialogItemText(page, IDC_SIM_MACHINE, writeMachineWords(settings.machine));
  setDialogItemText(page, IDC_SIM_LISTING, settings.listing);
  shareTheRest(page);
}

// Empty: no such setting; not a number (or below `least`): what the
// settings held.
template <class Number>
void collectNumber(HWND page, int id, std::optional<Number>& into, uint64_t least) {
  const std::string text = dialogItemText(page, id);
  uint64_t value;
  if (text.empty()) into.reset();
  else if (sim::parseNumber(text, value) && value >= least && value <= std::numeric_limits<Number>::max())
    into = Number(value);
}

std::string collect(HWND page) {
  const std::string opened = openedSettings(page);
  SimSettings settings;
  std::string ignored;
  if (!readSimSettings(opened, settings, ignored)) settings = SimSettings();
  const std::string cpu = dialogItemText(page, IDC_SIM_CPU);
  if (!cpu.empty() && cpu.find_first_of(" \t\"=") == std::string::npos) settings.cpu = cpu;
  collectNumber(page, IDC_SIM_CYCLES, settings.cycles, 1);
  collectNumber(page, IDC_SIM_UNTIL, settings.until, 0);
  collectNumber(page, IDC_SIM_START, settings.start, 0);
  collectNumber(page, IDC_SIM_LOAD, settings.load, 0);
  std::string machine = dialogItemText(page, IDC_SIM_MACHINE);
  sim::MachineSetup typed;
  if (!readMachineWords(machine, typed, ignored)) machine = writeMachineWords(settings.machine);
  const std::string listing = dialogItemText(page, IDC_SIM_LISTING);
  settings.machine = {};
  settings.listing.clear();
  std::string text = writeSimSettings(settings);
  if (machine.find_first_not_of(" \t") != std::string::npos) text += " " + machine;
  if (!listing.empty()) text += " " + listingWord(listing);
  // Only settings the editor can keep whole are written; else those it had.
  return text.size() <= kMaxSettings ? text : opened;
}

INT_PTR react(HWND page, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE &&
      (LOWORD(wParam) == IDC_SIM_MACHINE || LOWORD(wParam) == IDC_SIM_LISTING))
    shareTheRest(page);
  return FALSE;
}

}  // namespace

const SettingsPage& pluginSettingsPage() {
  static const SettingsPage page{show, collect, react};
  return page;
}

}  // namespace zede::plugin
