// The Intel Hex page: the block length, shown as the settings give it and
// written back within its range.
#include "converter_plugin.h"
#include "intel_hex_converter.h"
#include "intel_hex_page.h"

namespace zede::plugin {

using namespace converters;

const SettingsPage& pluginSettingsPage() {
  static const SettingsPage page{
      [](HWND window, const std::string& settings) {
        setDialogItemText(window, IDC_INTEL_HEX_BLOCK_LENGTH, formatIntelHexSettings(parseIntelHexSettings(settings)));
      },
      [](HWND window) {
        return formatIntelHexSettings({intelHexBlockLengthFromPage(dialogItemText(window, IDC_INTEL_HEX_BLOCK_LENGTH))});
      },
  };
  return page;
}

}  // namespace zede::plugin
