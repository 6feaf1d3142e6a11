// The PDP-11 page: the block length, shown as the settings give it and
// written back within its range.
#include "converter_plugin.h"
#include "pdp11_converter.h"
#include "pdp11_page.h"

namespace zede::plugin {

using namespace converters;

const SettingsPage& pluginSettingsPage() {
  static const SettingsPage page{
      [](HWND window, const std::string& settings) {
        setDialogItemText(window, IDC_PDP11_BLOCK_LENGTH, formatPdp11Settings(parsePdp11Settings(settings)));
      },
      [](HWND window) {
        return formatPdp11Settings({pdp11BlockLengthFromPage(dialogItemText(window, IDC_PDP11_BLOCK_LENGTH))});
      },
  };
  return page;
}

}  // namespace zede::plugin
