#pragma once
// The editor's side of a build: F7 and F5 call buildDocument, which runs the
// build on a thread of its own while the modal progress dialog shows its
// phases and offers Cancel, then shows the result and the documents that
// received error markers.
#include <windows.h>

#include <functional>
#include <string>

#include "build_run.h"
#include "plugin_host.h"

namespace zede::wren {

class OpenDocuments;

struct BuildEditor {
  HINSTANCE instance;       // holds dialog 118
  HWND mainWindow;
  const PluginHost& plugins;
  OpenDocuments& documents;
  BuildSettings settings;   // installation, "Auto output", current script
  std::string workPath;     // "Work path"
  // Shows a document in its editor window, creating the window when needed.
  std::function<void(Document&)> showDocument;
};

// download: false for "Assemble/Compile", true for "... and download".
// Returns the outcome after the "Result" box has been closed.
BuildOutcome buildDocument(Document& document, bool download, const BuildEditor& editor);

// Runs the dialog alone and returns its result (0 cancelled, 1 success,
// 2 failure) without any box: what buildDocument shows in between.
BuildOutcome runBuildDialog(BuildContext& context, const BuildEditor& editor);

}  // namespace zede::wren
