// The exports of every download DLL. Names stay undecorated (the link drops
// the stdcall suffix), so the editor finds them as Download and ConfigureDlg.
#include "downloader_plugin.h"
#include "downloader_shell.h"
#include "plugin_exports.h"

using namespace zede::plugin;

extern "C" {

__declspec(dllexport) BOOL CALLBACK Download(char* settings, const void* bytes, int32_t count, HWND owner) {
  return runDownload(settings, bytes, count, owner);
}

__declspec(dllexport) INT_PTR CALLBACK ConfigureDlg(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return settingsPageProc(pluginSettingsPage(), page, message, wParam, lParam);
}

}  // extern "C"

// The exports must keep the types the host calls them through.
[[maybe_unused]] constexpr DownloadProc kDownloadType = &Download;
[[maybe_unused]] constexpr DLGPROC kConfigureDlgType = &ConfigureDlg;
