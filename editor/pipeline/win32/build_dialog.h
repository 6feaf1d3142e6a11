#pragma once
// The editor's side of a build: F7 and F5 call buildDocument, which runs the
// build on a thread of its own while the modal progress dialog shows its
// phases and offers Cancel, then shows the result and the documents that
// received error markers.
#include <windows.h>

#include <functional>
#include <string>

#include "build_run.h"
#include "module_build.h"
#include "plugin_host.h"

namespace zede::wren {

class OpenDocuments;

// What of the editor a build shows itself over and works with; the rest of
// its environment (progress, plug-in calls, programs) is made for each build
// on its thread.
struct BuildEditor {
  HINSTANCE instance;       // holds dialog 118
  HWND mainWindow;
  const PluginHost& plugins;
  OpenDocuments& documents;
  ModuleBuild& modules;
  // Shows a document in its editor window, creating the window when needed.
  std::function<void(Document&)> showDocument;
};

// Returns the outcome after the "Result" box has been closed.
BuildOutcome buildDocument(const BuildRequest& request, const BuildEditor& editor);

// Runs the dialog alone and returns its result (0 cancelled, 1 success,
// 2 failure) without any box: what buildDocument shows in between.
BuildOutcome runBuildDialog(const BuildRequest& request, const BuildEditor& editor, BuildResult& result);

}  // namespace zede::wren
