#pragma once
// Tools > Configure (the scripts, the paths and each buildable language's
// modules) and Tools > Installation (what is installed).
#include <windows.h>

#include <string>

#include "build_script.h"
#include "editor_settings.h"
#include "language_registry.h"
#include "module_build.h"
#include "plugin_host.h"

namespace zede::wren {

struct OptionsDialogContext {
  HINSTANCE instance;  // holds the dialog templates
  ScriptList& scripts;
  ModuleTables& modules;
  const LanguageRegistry& languages;  // those built by modules get a page
  const PluginHost& plugins;
  // Wren path, Ref path, Work path, Auto output and Current script are the
  // dialog's; OK writes them to the store, Cancel reads them back.
  EditorSettings& settings;
  SettingsStore& store;
};

// True after OK (scripts.ini and the module files have been written).
bool runOptionsDialog(HWND owner, OptionsDialogContext& context);

void runInstallationDialog(HWND owner, HINSTANCE instance, const std::string& installation,
                           const PluginHost& plugins);

}  // namespace zede::wren
