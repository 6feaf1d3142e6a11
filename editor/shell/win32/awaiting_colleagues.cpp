// Until the dialogs of the Editor options, Configure document, Tools >
// Configure and Installation and the plug-in menu entries are merged, these
// stand in for them so that Wren.exe links. Deleted at the merge.
#include <windows.h>

#include "editor_dialogs.h"
#include "options_dialogs.h"
#include "plugin_menu.h"

namespace zede::wren {
namespace {

void notMergedYet(HWND owner, const char* what) {
  MessageBoxA(owner, (std::string(what) + " is not merged yet.").c_str(), "Wren", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

bool runEditorOptionsDialog(HWND owner, HINSTANCE, EditorSettings&, SettingsStore&) {
  notMergedYet(owner, "The Editor options dialog");
  return false;
}

bool runConfigureDocumentDialog(HWND owner, HINSTANCE, Document&) {
  notMergedYet(owner, "The Configure document dialog");
  return false;
}

void installHandlerWindows(HINSTANCE) {}

bool runOptionsDialog(HWND owner, OptionsDialogContext&) {
  notMergedYet(owner, "The Configure dialog");
  return false;
}

void runInstallationDialog(HWND owner, HINSTANCE, const std::string&, const PluginHost&) {
  notMergedYet(owner, "The Installation dialog");
}

void addToolPluginEntries(HMENU, const PluginHost&) {}
void rebuildDownloaderMenu(HMENU, const PluginHost&, const BuildScript*) {}
bool runPluginMenuCommand(UINT, HWND, const std::string&, const PluginHost&, const BuildScript*) { return false; }

}  // namespace zede::wren
