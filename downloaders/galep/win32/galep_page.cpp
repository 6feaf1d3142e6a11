// The Galep III page: the installation folder and the script, one script
// line per line of the edit field.
#include "data_block.h"
#include "downloader_plugin.h"
#include "galep_page.h"
#include "galep_settings.h"

namespace zede::plugin {

using namespace downloaders;

namespace {

void show(HWND page, const std::string& settings) {
  const GalepSettings parts = readGalepSettings(settings);
  SendDlgItemMessageA(page, IDC_GALEP_DIRECTORY, EM_LIMITTEXT, kSettingsBufferSize - 1, 0);
  SendDlgItemMessageA(page, IDC_GALEP_SCRIPT, EM_LIMITTEXT, kSettingsBufferSize - 1, 0);
  setDialogItemText(page, IDC_GALEP_DIRECTORY, parts.directory);
  setDialogItemText(page, IDC_GALEP_SCRIPT, scriptForPage(parts.script));
}

std::string collect(HWND page) {
  return writeGalepSettings(dialogItemText(page, IDC_GALEP_DIRECTORY), dialogItemText(page, IDC_GALEP_SCRIPT));
}

}  // namespace

const SettingsPage& pluginSettingsPage() {
  static const SettingsPage page{show, collect};
  return page;
}

}  // namespace zede::plugin
