// The file download's page: the output path, written back as typed, with
// its path variables unexpanded.
#include "data_block.h"
#include "downloader_plugin.h"
#include "file_page.h"

namespace zede::plugin {

namespace {

void show(HWND page, const std::string& settings) {
  SendDlgItemMessageA(page, IDC_FILE_NAME, EM_LIMITTEXT, kSettingsBufferSize - 1, 0);
  setDialogItemText(page, IDC_FILE_NAME, settings);
}

std::string collect(HWND page) { return dialogItemText(page, IDC_FILE_NAME); }

}  // namespace

const SettingsPage& pluginSettingsPage() {
  static const SettingsPage page{show, collect};
  return page;
}

}  // namespace zede::plugin
