// cn_hc11obj: reads HiWare HC11 objects through HiWare's own tools. Only the
// path field of its page is kept; the tools' places come from the
// environment, since ConvertFrom is given no settings.
#include "converter_plugin.h"
#include "hiware_import.h"
#include "hiware_page.h"
#include "hiware_work_files.h"

namespace zede::plugin {

const ConverterCore& pluginConverter() {
  static const ConverterCore core{converters::hiwareIdentity(), converters::importHiwareObject, nullptr};
  return core;
}

const SettingsPage& pluginSettingsPage() {
  static const SettingsPage page{
      [](HWND window, const std::string& settings) { setDialogItemText(window, IDC_HIWARE_PATH, settings); },
      [](HWND window) { return dialogItemText(window, IDC_HIWARE_PATH); },
  };
  return page;
}

}  // namespace zede::plugin
