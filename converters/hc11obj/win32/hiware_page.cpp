// The HiWare page keeps its settings string as typed in the path field.
#include "converter_plugin.h"
#include "hiware_page.h"

namespace zede::plugin {

const SettingsPage& pluginSettingsPage() {
  static const SettingsPage page{
      [](HWND window, const std::string& settings) { setDialogItemText(window, IDC_HIWARE_PATH, settings); },
      [](HWND window) { return dialogItemText(window, IDC_HIWARE_PATH); },
  };
  return page;
}

}  // namespace zede::plugin
