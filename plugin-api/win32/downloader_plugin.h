#pragma once
// What one download DLL supplies: the download itself and its settings page,
// and the Tools menu action where it has one. downloader_exports.cpp,
// compiled into every download DLL, turns them into the exports the editor
// binds by name.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "settings_page.h"

namespace zede::plugin {

// Sends `count` bytes to the target. True once they got there; false after
// the plug-in told the user why not, in a message box owned by `owner`.
// `settings` is the editor's scratch copy of the expanded settings (a buffer
// of kDownloadSettingsBuffer bytes) and may be cut up in place.
bool pluginDownload(char* settings, const uint8_t* bytes, size_t count, HWND owner);

const SettingsPage& pluginSettingsPage();

// Only in DLLs built with a menu text (DLPlugin): what its Tools menu entry
// does with the unexpanded settings of a Download step naming it.
int pluginMenuAction(const char* installDir, const char* settings, HWND mainWindow);

}  // namespace zede::plugin
