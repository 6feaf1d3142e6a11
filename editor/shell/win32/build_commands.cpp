// F7 and F5: the build of the focused document, and Help > Index.
#include <windows.h>

#include <sys/stat.h>

#include "build_dialog.h"
#include "help_viewer.h"
#include "open_documents.h"
#include "wren_app.h"

namespace zede::wren {
namespace {

// HTML Help's display-topic command.
constexpr UINT kDisplayTopic = 0;

bool fileExists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

void buildFocusedDocument(bool download) {
  WrenApp& state = app();
  Document* document = state.focusedDocument;
  if (!document) return;
  const EditorSettings& settings = editorOptions();
  BuildEditor editor{state.instance,
                     state.frame,
                     state.plugins,
                     openDocuments(),
                     BuildSettings{settings.wrenPath, settings.autoOutput, state.scripts.current()},
                     settings.workPath,
                     [](Document& touched) { showDocument(touched); }};
  buildDocument(*document, download, editor);
}

void openHelpIndex() {
  WrenApp& state = app();
  std::string file = editorOptions().wrenPath + "\\wren.chm";
  HtmlHelpProc htmlHelp = loadHelpViewer();
  if (!htmlHelp) {
    MessageBoxA(state.frame,
                ("The help cannot be shown: HTML Help is not installed on this system.\n"
                 "The help is the file " + file + ", which any viewer of .chm files opens.")
                    .c_str(),
                "Error", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (!fileExists(file)) {
    MessageBoxA(state.frame, ("The help file " + file + " was not found.").c_str(), "Error",
                MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  std::string topic = file + ">test";
  if (!htmlHelp(state.frame, topic.c_str(), kDisplayTopic, 0))
    MessageBoxA(state.frame, ("The help file " + file + " could not be opened.").c_str(), "Error",
                MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace zede::wren
