#pragma once
// The one owner of what lives as long as the editor runs: its settings,
// the drawing settings and modes every document window shares, the module
// tables and what runs their modules, the languages and the windows their
// handlers show, the build scripts, the plug-ins and the open documents.
// Wren.exe and wrenbuild.exe each build one at the start of main and hand
// it down by reference; nothing of it is reached any other way.
#include <memory>

#include "build_script.h"
#include "editor_settings.h"
#include "editor_view.h"
#include "handler_windows.h"
#include "language_registry.h"
#include "module_build.h"
#include "open_documents.h"
#include "plugin_host.h"
#include "render_settings.h"

namespace zede::wren {

class Editor {
 public:
  Editor();
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  // The handlers made from now on run modules through the module build and
  // show their windows through `windows` (the frame's, made once its
  // instance is known; none on the console). Called once, before the first
  // document is opened.
  void startLanguages(std::unique_ptr<HandlerWindows> windows);

  EditorSettings settings;
  RenderSettings render;
  EditingModes modes;
  ModuleTables modules;
  ModuleBuild moduleBuild{modules};
  std::unique_ptr<HandlerWindows> handlerWindows;
  LanguageRegistry languages;
  ScriptList scripts;
  PluginHost plugins;
  // Last, so that they go first: their handlers use what is above.
  OpenDocuments documents{languages};
};

}  // namespace zede::wren
