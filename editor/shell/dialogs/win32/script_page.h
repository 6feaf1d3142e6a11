#pragma once
// The "Download" tab: the build scripts, the steps of the current one and
// the page of the selected step. A deleted script is gone at once (the
// scripts file is written); everything else waits for the dialog's OK.
#include <windows.h>

#include <string>

#include "build_script.h"
#include "editor_settings.h"
#include "plugin_host.h"

namespace zede::wren {

struct ScriptPageContext {
  HINSTANCE instance;
  ScriptList& scripts;
  const PluginHost& plugins;
  EditorSettings& settings;  // "Auto output" and the current script's place
  std::string scriptsFile;
};

// A child of `parent`, not yet placed nor shown; the context must outlive it.
HWND createScriptPage(HWND parent, ScriptPageContext& context);

}  // namespace zede::wren
