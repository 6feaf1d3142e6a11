// The exports of a converter DLL. Names stay undecorated (the link drops the
// stdcall suffix), so the editor finds them as GetCaps, ConvertFrom,
// ConvertTo and ConfigureDlg.
#include "converter_plugin.h"
#include "converter_shell.h"
#include "plugin_exports.h"

using namespace zede::plugin;

extern "C" {

__declspec(dllexport) ConverterCaps* CALLBACK GetCaps(ConverterCaps* caps) {
  return fillCaps(pluginConverter(), caps);
}

__declspec(dllexport) HGLOBAL CALLBACK ConvertFrom(const void* lockedBlock, HWND) {
  return convertFromBlock(pluginConverter(), lockedBlock);
}

__declspec(dllexport) HGLOBAL CALLBACK ConvertTo(const void* lockedImage, HWND, char* settings) {
  return convertToBlock(pluginConverter(), lockedImage, settings);
}

__declspec(dllexport) INT_PTR CALLBACK ConfigureDlg(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return settingsPageProc(pluginSettingsPage(), page, message, wParam, lParam);
}

}  // extern "C"

// The exports must keep the types the host calls them through.
[[maybe_unused]] constexpr GetCapsProc kGetCapsType = &GetCaps;
[[maybe_unused]] constexpr ConvertFromProc kConvertFromType = &ConvertFrom;
[[maybe_unused]] constexpr ConvertToProc kConvertToType = &ConvertTo;
[[maybe_unused]] constexpr DLGPROC kConfigureDlgType = &ConfigureDlg;
