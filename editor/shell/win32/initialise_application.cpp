// The start of the editor, step by step in its order, and the save of the
// settings at its end.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>

#include "editor_dialogs.h"
#include "frame_ids.h"
#include "language_registry.h"
#include "module_build.h"
#include "module_file.h"
#include "platform_hooks.h"
#include "plugin_menu.h"
#include "registry_settings_store.h"
#include "scripts_file.h"
#include "settings_io.h"
#include "splash_screen.h"
#include "text_file.h"
#include <cstring>
#include <vector>
#include "wren_app.h"
#include "wren_editor.h"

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

std::string formatted(const char* format, const std::string& a, const std::string& b = "") {
  std::vector<char> text(std::strlen(format) + a.size() + b.size() + 1);
  std::snprintf(text.data(), text.size(), format, a.c_str(), b.c_str());
  return text.data();
}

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
void loadLanguageSettings(ModuleTables& modules, const std::string& wrenPath) {
  for (int i = 0; i < languageCount(); ++i)
    if (const char* key = languageAt(i).info().moduleFile) loadModules(modules.of(key), wrenPath, key);
}

// Written back only when they changed: the files are the user's, and the
// Configure dialog already saves them on OK.
void saveLanguageSettings(ModuleTables& modules, const std::string& wrenPath) {
  for (int i = 0; i < languageCount(); ++i) {
    const char* key = languageAt(i).info().moduleFile;
    if (!key) continue;
    std::string stored;
    const ModuleTable& table = modules.of(key);
    if (readTextFile(moduleFilePath(wrenPath, key), stored) && stored == writeModules(table)) continue;
    saveModules(table, wrenPath, key);
  }
}

void showMessageBox(const std::string& caption, const std::string& text) {
  MessageBoxA(app().frame, text.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

WrenApp& app() {
  static WrenApp state;
  return state;
}

void fatalError(const std::string& text) {
  MessageBoxA(nullptr, text.c_str(), "Fatal error", MB_OK | MB_ICONSTOP);
}

std::string installationDirectory() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string text(path, length);
  size_t cut = text.find_last_of('\\');
  return cut == std::string::npos ? text : text.substr(0, cut);
}

bool initialiseApplication(HINSTANCE instance) {
  WrenApp& state = app();
  state.instance = instance;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_BAR_CLASSES |
                                                     ICC_TREEVIEW_CLASSES | ICC_USEREX_CLASSES};
  InitCommonControlsEx(&controls);
  setMessageHook(showMessageBox);
  state.handlerWindows = std::make_unique<Win32HandlerWindows>(instance, state.modules);
  state.languages = std::make_unique<EditorLanguages>(ModuleHandlerTools{state.moduleBuild, *state.handlerWindows});

  HWND splash = showSplashScreen(instance);
  if (!registerFrameClass(instance)) return fatalError(kFrameClassFailed), false;
  if (!registerEditorClass(instance)) return fatalError(kEditorClassFailed), false;
  installEditorFrame();
  state.frame = createFrameWindow(instance);
  if (!state.frame) return fatalError(kFrameFailed), false;

  if (!openSettingsKeys(state.softwareKey, state.companyKey, state.productKey)) {
    fatalError("Could not open the registry key HKEY_CURRENT_USER\\Software\\Keldane\\Wren.");
    return false;
  }
  state.store = std::make_unique<RegistrySettingsStore>(state.productKey);
  SettingsStore& store = *state.store;

  state.installation = installationDirectory();
  if (runsFromRemovableDisk(state.installation) &&
      MessageBoxA(nullptr, kRemovableDisk, "Performance warning", MB_YESNO | MB_ICONWARNING) != IDYES)
    return false;

  EditorSettings& settings = editorOptions();
  readStartupSettings(store, state.installation, settings);
  askAboutPathConflict(settings, state.installation);
  readRemainingSettings(store, settings, editorSettings());
  setSaveHeaders(!settings.doNotSaveHeaders);
  loadLanguageSettings(state.modules, settings.wrenPath);

  rebuildRecentMenu();
  createFrameControls();

  state.accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_FRAME_ACCELERATORS));
  if (!state.accelerators) return fatalError(kAcceleratorsFailed), false;

  std::string scriptsPath = settings.wrenPath + "\\modules\\scripts.ini";
  if (!loadScripts(scriptsPath, state.scripts)) {
    fatalError(formatted("Could not load scripts.\nPlease verify that the file %s exists and try again.\n",
                         scriptsPath));
    return false;
  }
  settings.currentScript = readNumberSetting(store, setting::kCurrentScript, 0);
  state.scripts.selectPositionFromLast(settings.currentScript);

  if (state.plugins.discoverPlugins(settings.wrenPath.c_str()) == 0) {
    fatalError(formatted("Could not find any modules.\nPlease verify that the directory %s\\Modules is not empty.\n",
                         settings.wrenPath));
    return false;
  }

  fillScriptBox();
  CheckMenuItem(state.menu, ID_EDIT_FOLIO,
                MF_BYCOMMAND | (editorSettings().folioWysiwyg ? MF_CHECKED : MF_UNCHECKED));
  addToolPluginEntries(toolsMenu(), state.plugins);
  rebuildDownloaderMenu(toolsMenu(), state.plugins, state.scripts.current());

  refreshEditorWindows();
  state.open.clear();
  state.findMessage = RegisterWindowMessageA(FINDMSGSTRINGA);
  showCurrentScript();

  if (settings.windowState == SW_SHOWNORMAL) {
    const Rect32& r = settings.windowRect;
    MoveWindow(state.frame, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
  }
  ShowWindow(state.frame, settings.windowState);
  UpdateWindow(state.frame);
  hookFindBox();

  closeSplashScreen(splash);
  return true;
}

void saveSettings() {
  WrenApp& state = app();
  EditorSettings& settings = editorOptions();
  if (state.store) {
    settings.currentScript = state.scripts.currentPositionFromLast();
    writeAllSettings(*state.store, settings, editorSettings());
    saveLanguageSettings(state.modules, settings.wrenPath);
  }
  state.store.reset();
  closeSettingsKeys(state.softwareKey, state.companyKey, state.productKey);
  if (state.boxFont) DeleteObject(state.boxFont);
  state.boxFont = nullptr;
  if (state.treeImages) ImageList_Destroy(state.treeImages);
  state.treeImages = nullptr;
}

}  // namespace zede::wren
