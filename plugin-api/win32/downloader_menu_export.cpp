// DLPlugin, in the download DLLs that have a Tools menu entry (string 10).
#include <exception>

#include "downloader_plugin.h"
#include "plugin_exports.h"

using namespace zede::plugin;

extern "C" __declspec(dllexport) int CALLBACK DLPlugin(const char* installDir, const char* settings,
                                                      HWND mainWindow) {
  try {
    return pluginMenuAction(installDir ? installDir : "", settings ? settings : "", mainWindow);
  } catch (const std::exception&) {
    return 0;
  }
}

[[maybe_unused]] constexpr DlPluginProc kDlPluginType = &DLPlugin;
