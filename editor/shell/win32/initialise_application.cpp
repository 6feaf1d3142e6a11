// The start of the editor, step by step in its order, and the save of the
// settings at its end.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>

#include <cstring>
#include <vector>

#include "editor_dialogs.h"
#include "frame_ids.h"
#include "handler_windows_win32.h"
#include "language_registry.h"
#include "module_build.h"
#include "module_file.h"
#include "plugin_menu.h"
#include "scripts_file.h"
#include "settings_io.h"
#include "splash_screen.h"
#include "text_file.h"
#include "wren_frame.h"

namespace zede::wren {
namespace {

constexpr char kFrameClassFailed[] =
    "Could not register window class.\nThis is most certainly due to a totally overloaded "
    "system. Please close some programs and try again.";
constexpr char kEditorClassFailed[] =
    "Could not register window class.\nThis is most certainly due to a lack of system "
    "resources. Please close some programs and try again.";
constexpr char kFrameFailed[] =
    "Could not create frame window.\nThis is most certainly due to a lack of system resources. "
    "Please close some programs and try again.";
constexpr char kAcceleratorsFailed[] =
    "Could not load accelerator resource.\nThis is most certainly due to a totally overloaded "
    "system. Please close some programs and try again.";
constexpr char kRemovableDisk[] =
    "Wren has detected that you are running it from a removable disk.\nThis might lead to very "
    "bad performance during assembly and general use.\nDo you wish to continue running in these "
    "conditions?";

// The buffer holds the format, both texts and a null, and the %s markers they replace leave a
// little to spare. A format with a single %s ignores b.
std::string formatted(const char* format, const std::string& a, const std::string& b = "") {
  std::vector<char> text(std::strlen(format) + a.size() + b.size() + 1);
  std::snprintf(text.data(), text.size(), format, a.c_str(), b.c_str());
  return text.data();
}

// Only the first two characters matter: C:\Tools\Wren is asked about as C:\, with the closing
// backslash GetDriveTypeA expects of a root.
bool runsFromRemovableDisk(const std::string& directory) {
  if (directory.size() < 2) return false;
  std::string root = directory.substr(0, 2) + "\\";
  return GetDriveTypeA(root.c_str()) == DRIVE_REMOVABLE;
}

void askAboutPathConflict(EditorSettings& settings, const std::string& installation) {
  if (!pathConflict(settings, installation)) return;
  std::string question = formatted(
      "Wren has detected that your current setup path is\n%s\nand that it is currently "
      "configured to use\n%s\nDo you want your configuration to be changed?",
      installation, settings.wrenPath);
  if (MessageBoxA(nullptr, question.c_str(), "Path conflict", MB_YESNO | MB_ICONQUESTION) == IDYES)
    resetPaths(settings, installation);
}

// The module tables are the languages' own settings.
void loadLanguageSettings(const LanguageRegistry& languages, ModuleTables& modules, const std::string& wrenPath) {
  // A language with a null moduleFile has no table and is passed over, here and when saving.
  for (int i = 0; i < languages.count(); ++i)
    if (const char* key = languages.at(i).info().moduleFile) loadModules(modules.of(key), wrenPath, key);
}

// Written back only when they changed: the files are the user's, and the
// Configure dialog already saves them on OK.
void saveLanguageSettings(const LanguageRegistry& languages, ModuleTables& modules, const std::string& wrenPath) {
  for (int i = 0; i < languages.count(); ++i) {
    const char* key = languages.at(i).info().moduleFile;
    if (!key) continue;
    std::string stored;
    const ModuleTable& table = modules.of(key);
    // A file that can't be read counts as changed and is written. The comparison is on the exact
    // text writeModules produces, so a file that differs in spacing alone is rewritten too.
    if (readTextFile(moduleFilePath(wrenPath, key), stored) && stored == writeModules(table)) continue;
    saveModules(table, wrenPath, key);
  }
}

void fatalError(const std::string& text) {
  MessageBoxA(nullptr, text.c_str(), "Fatal error", MB_OK | MB_ICONSTOP);
}

// The result has no closing backslash: C:\Wren\wren.exe gives C:\Wren. A path without a backslash
// comes back whole.
std::string installationDirectory() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string text(path, length);
  size_t cut = text.find_last_of('\\');
  return cut == std::string::npos ? text : text.substr(0, cut);
}

}  // namespace

// The printer and the message hook are pointers into this frame held by others, so the destructor
// has to take both out again.
WrenFrame::WrenFrame(Editor& editor)
    : editor_(&editor),
      windows_(editor.documents, editor.render, editor.modes),
      controls_(windows_),
      documents_(editor, windows_, handles_, controls_),
      printing_(editor.settings, windows_) {
  windows_.setPrinter(&printing_);
  editor.documents.hooks().messages = this;
}

WrenFrame::~WrenFrame() {
  // Cleared only while it still points here, so another receiver installed since then keeps its
  // place.
  if (editor_->documents.hooks().messages == this) editor_->documents.hooks().messages = nullptr;
  windows_.setPrinter(nullptr);
}

void WrenFrame::show(const std::string& caption, const std::string& text) {
  MessageBoxA(handles_.frame, text.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// Stops with false at the first step that can't go on. Each such stop shows a fatal box first,
// except the user's own refusal to run from a removable disk.
bool WrenFrame::start(HINSTANCE instance) {
  handles_.instance = instance;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_BAR_CLASSES |
                                                     ICC_TREEVIEW_CLASSES | ICC_USEREX_CLASSES};
  // The tree view made by ProjectTree::create needs its window class registered before then.
  InitCommonControlsEx(&controls);
  editor_->startLanguages(std::make_unique<Win32HandlerWindows>(instance, editor_->modules));

  HWND splash = showSplashScreen(instance);
  if (!registerClass(instance)) return fatalError(kFrameClassFailed), false;
  if (!windows_.registerClass(instance)) return fatalError(kEditorClassFailed), false;
  if (!createWindow(instance)) return fatalError(kFrameFailed), false;

  if (!openSettingsKeys(softwareKey_, companyKey_, productKey_)) {
    fatalError("Could not open the registry key HKEY_CURRENT_USER\\Software\\Keldane\\Wren.");
    return false;
  }
  // A non-null store_ is what lets saveSettings write: a start that failed earlier leaves the
  // stored settings untouched.
  store_ = std::make_unique<RegistrySettingsStore>(productKey_);
  SettingsStore& store = *store_;

  installation_ = installationDirectory();
  if (runsFromRemovableDisk(installation_) &&
      MessageBoxA(nullptr, kRemovableDisk, "Performance warning", MB_YESNO | MB_ICONWARNING) != IDYES)
    return false;

  EditorSettings& settings = editor_->settings;
  readStartupSettings(store, installation_, settings);
  // The question may change the paths, so it comes before loadLanguageSettings and the script and
  // plugin steps, which read from settings.wrenPath.
  askAboutPathConflict(settings, installation_);
  readRemainingSettings(store, settings, editor_->render);
  loadLanguageSettings(editor_->languages, editor_->modules, settings.wrenPath);

  documents_.rebuildRecentMenu();
  controls_.create(handles_.frame, instance);
  documents_.tree().create(handles_.frame, instance);
  // The tree is created with zero size, so the layout waits until the child windows exist.
  layout();

  accelerators_ = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_FRAME_ACCELERATORS));
  if (!accelerators_) return fatalError(kAcceleratorsFailed), false;

  ScriptList& scripts = editor_->scripts;
  std::string scriptsPath = settings.wrenPath + "\\modules\\scripts.ini";
  if (!loadScripts(scriptsPath, scripts)) {
    fatalError(formatted("Could not load scripts.\nPlease verify that the file %s exists and try again.\n",
                         scriptsPath));
    return false;
  }
  // The number was taken with currentPositionFromLast in saveSettings and is turned back into a
  // selection here, which needs the list loaded.
  settings.currentScript = readNumberSetting(store, setting::kCurrentScript, 0);
  scripts.selectPositionFromLast(settings.currentScript);

  PluginHost& plugins = editor_->plugins;
  if (plugins.discoverPlugins(settings.wrenPath.c_str()) == 0) {
    fatalError(formatted("Could not find any modules.\nPlease verify that the directory %s\\Modules is not empty.\n",
                         settings.wrenPath));
    return false;
  }

  controls_.fillScriptBox(scripts);
  CheckMenuItem(handles_.menu, ID_EDIT_FOLIO,
                MF_BYCOMMAND | (editor_->render.folioWysiwyg ? MF_CHECKED : MF_UNCHECKED));
  addToolPluginEntries(toolsMenu(), plugins);
  // This menu depends on the plugins and on the current script, so it follows both the discovery
  // and the selection.
  rebuildDownloaderMenu(toolsMenu(), plugins, scripts.current());

  windows_.refresh();
  controls_.showCurrentScript(scripts);

  // A normal window alone takes its stored rectangle. The rectangle holds edges while MoveWindow
  // wants sizes: left 100 and right 900 give a width of 800. No repaint is asked for, since
  // ShowWindow follows.
  if (settings.windowState == SW_SHOWNORMAL) {
    const Rect32& r = settings.windowRect;
    MoveWindow(handles_.frame, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
  }
  ShowWindow(handles_.frame, settings.windowState);
  UpdateWindow(handles_.frame);
  controls_.hookFindBox();

  closeSplashScreen(splash);
  return true;
}

int WrenFrame::messageLoop() {
  MSG message;
  // GetMessageA gives 0 for WM_QUIT and -1 on an error, and the comparison ends the loop on both.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    HWND find = windows_.findDialog();
    // The order decides who gets a key: the find dialog, then the MDI system keys, then the
    // frame's accelerators. A message one of them has handled must not be dispatched again.
    if (find && IsDialogMessageA(find, &message)) continue;
    if (TranslateMDISysAccel(handles_.mdiClient, &message)) continue;
    if (TranslateAcceleratorA(handles_.frame, accelerators_, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  // For WM_QUIT this is the exit code that was passed to PostQuitMessage.
  return static_cast<int>(message.wParam);
}

void WrenFrame::saveSettings() {
  EditorSettings& settings = editor_->settings;
  if (store_) {
    // The list holds the live choice, so the setting is refreshed from it just before everything
    // is written.
    settings.currentScript = editor_->scripts.currentPositionFromLast();
    writeAllSettings(*store_, settings, editor_->render);
    saveLanguageSettings(editor_->languages, editor_->modules, settings.wrenPath);
  }
  // The store works on productKey_, so it goes before that key is closed.
  store_.reset();
  closeSettingsKeys(softwareKey_, companyKey_, productKey_);
}

}  // namespace zede::wren
