#include "editor.h"

namespace zede::wren {

Editor::Editor() {
  // The documents read the setting at each save, so the options dialog
  // changes it for every one of them.
  documents.hooks().doNotSaveHeaders = &settings.doNotSaveHeaders;
}

void Editor::startLanguages(std::unique_ptr<HandlerWindows> windows) {
  handlerWindows = std::move(windows);
  languages.useTools({moduleBuild, *handlerWindows});
}

}  // namespace zede::wren
