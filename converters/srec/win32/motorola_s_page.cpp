// The Motorola S page: the block length and one radio button per address
// size, written back as "m+L".
#include "converter_plugin.h"
#include "motorola_s_converter.h"
#include "motorola_s_page.h"

namespace zede::plugin {

using namespace converters;

namespace {

// Adding the address size code gives the button id, so the three ids must stay consecutive and in
// code order.
constexpr int kFirstAddressSizeButton = IDC_SREC_16_BIT - 1;  // + m

// Parsing first means an invalid string shows the defaults, and the computed button id stays
// within the group.
void show(HWND window, const std::string& settings) {
  const MotorolaSSettings parsed = parseMotorolaSSettings(settings);
  setDialogItemText(window, IDC_SREC_BLOCK_LENGTH, std::to_string(parsed.blockLength));
  CheckRadioButton(window, IDC_SREC_16_BIT, IDC_SREC_32_BIT, kFirstAddressSizeButton + parsed.addressSize);
}

// With neither of the first two buttons checked the result is 3. A typed length outside 4 to 254
// is stored as 32.
std::string collect(HWND window) {
  MotorolaSSettings settings;
  settings.addressSize = IsDlgButtonChecked(window, IDC_SREC_16_BIT) == BST_CHECKED   ? 1
                         : IsDlgButtonChecked(window, IDC_SREC_24_BIT) == BST_CHECKED ? 2
                                                                                       : 3;
  settings.blockLength = motorolaSBlockLengthFromPage(dialogItemText(window, IDC_SREC_BLOCK_LENGTH));
  return formatMotorolaSSettings(settings);
}

}  // namespace

const SettingsPage& pluginSettingsPage() {
  static const SettingsPage page{show, collect};
  return page;
}

}  // namespace zede::plugin
