#pragma once
// The editor's one process-wide record and the operations of its frame,
// shared by the files that make up Wren.exe.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "build_script.h"
#include "document.h"
#include "editor_settings.h"
#include "handler_windows_win32.h"
#include "language_registry.h"
#include "module_build.h"
#include "plugin_host.h"

namespace zede::wren {

class RegistrySettingsStore;

constexpr char kFrameClassName[] = "WrenFrame";
// WM_COPYDATA's dwData for a command line handed over by a second editor.
constexpr ULONG_PTR kHandOverData = 0x5752454E;  // "WREN"
// Posted to the frame to open the names handed over, once the sender has
// been answered: opening may ask the user a question.
constexpr UINT kOpenHandedOver = WM_APP + 1;

struct OpenEntry {
  Document* document;
  HWND window;  // null until showDocument makes it
};

// The project tree's current choice: an attachment, a whole document, or
// nothing.
struct TreeSelection {
  enum Kind { None, Attachment, DocumentEntry } kind = None;
  uint32_t documentNumber = 0;
  int32_t attachmentId = 0;
};

struct WrenApp {
  HINSTANCE instance = nullptr;
  HWND frame = nullptr;
  HWND mdiClient = nullptr;
  HWND statusBar = nullptr;
  HWND toolbar = nullptr;
  HWND findBox = nullptr;
  HWND scriptBox = nullptr;
  HWND tree = nullptr;
  HMENU menu = nullptr;
  HACCEL accelerators = nullptr;
  HKEY softwareKey = nullptr, companyKey = nullptr, productKey = nullptr;
  std::unique_ptr<RegistrySettingsStore> store;
  ScriptList scripts;
  std::string installation;
  UINT findMessage = 0;
  PluginHost plugins;
  // The languages' module tables, the handlers' module runs and windows,
  // and the languages whose handlers use them; made at start-up.
  ModuleTables modules;
  ModuleBuild moduleBuild{modules};
  std::unique_ptr<Win32HandlerWindows> handlerWindows;
  std::unique_ptr<EditorLanguages> languages;
  HFONT boxFont = nullptr;
  HIMAGELIST treeImages = nullptr;

  std::vector<OpenEntry> open;  // newest first
  HWND focusedEditor = nullptr;
  Document* focusedDocument = nullptr;
  TreeSelection treeSelection;
  bool treeSelecting = false;  // the tree's own selection changes
  // The tooltip of cut-off tree entries: the entry under the mouse and the
  // text it was given, which must outlive the notification.
  HWND treeTip = nullptr;
  HTREEITEM treeTipItem = nullptr;
  std::string treeTipText;
  std::wstring treeTipWide;
  bool splitterDragging = false;
  WNDPROC findEditProcedure = nullptr;
  std::vector<std::string> handedOver;
};

WrenApp& app();

// --- start-up and shut-down
bool initialiseApplication(HINSTANCE instance);
void saveSettings();
void fatalError(const std::string& text);
std::string installationDirectory();

// --- the frame window
bool registerFrameClass(HINSTANCE instance);
HWND createFrameWindow(HINSTANCE instance);
void layoutFrame();
void setStatusText(int part, const std::string& text);
void showCurrentScript();
void fillScriptBox();
void createFrameControls();
void hookFindBox();
LRESULT frameCommand(HWND frame, WPARAM wParam, LPARAM lParam);
void updateDocumentCommands(HWND editorWindow);
void updateUndoCommand(bool canUndo, bool canRedo);
HMENU toolsMenu();

// --- documents
Document* openFile(const std::string* name, int32_t language);
void showDocument(Document& document);
void openAndShow(const std::string& name);
OpenEntry* findEntry(const Document& document);
OpenEntry* findEntryByNumber(uint32_t documentNumber);
void rebuildRecentMenu();
void noteRecentFile(const std::string& name);
void installEditorFrame();
void closeFrame();

// --- the project tree
void createProjectTree();
void installTreeObserver();
void addTreeItem(Document& document, const LineAttachment* attachment);
void removeTreeItem(Document& document, const LineAttachment* attachment);
void updateTreeItem(Document& document, const LineAttachment* attachment);
void buildInfoItems(Document& document, bool update);
void goToAttachment(uint32_t documentNumber, int32_t attachmentId);
void focusDocument(uint32_t documentNumber);
LRESULT treeNotification(NMHDR& header);
std::string treeItemText(HTREEITEM item);
void createTreeTooltip();
// TTN_GETDISPINFO of the tree's tooltip.
void treeTooltipText(NMHDR& header);

// --- the build commands
void buildFocusedDocument(bool download);
void openHelpIndex();

}  // namespace zede::wren
