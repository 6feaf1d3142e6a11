#pragma once
// The Tools menu entries of the plug-ins: one per tool plug-in, and one per
// downloader named by the current script that offers a menu action.
#include <windows.h>

#include <string>

#include "build_script.h"
#include "plugin_host.h"

namespace zede::wren {

// Once at start-up: a separator and an entry 41000 + n per tool plug-in.
void addToolPluginEntries(HMENU tools, const PluginHost& plugins);

// Whenever the current script changes: the entries 41100 to 41199 anew.
void rebuildDownloaderMenu(HMENU tools, const PluginHost& plugins, const BuildScript* current);

// Runs the Tools menu command `id` when it is one of these entries; false
// for any other command.
bool runPluginMenuCommand(UINT id, HWND frame, const std::string& installation,
                          const PluginHost& plugins, const BuildScript* current);

}  // namespace zede::wren
