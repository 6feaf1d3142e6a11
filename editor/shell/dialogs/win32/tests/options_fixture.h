#pragma once
// What the dialog tests start from: an installation of their own with two
// scripts and both module files, the build tree's plug-ins (or the host's
// fixture plug-ins), and settings in a store of the test's own.
#include <windows.h>

#include <algorithm>
#include <string>

#include "build_installation.h"
#include "editor_settings.h"
#include "language_registry.h"
#include "memory_settings_store.h"
#include "module_build.h"
#include "module_file.h"
#include "plugin_host.h"
#include "scratch_installation.h"
#include "scripts_file.h"

namespace zede::wren::testing_support {

inline const char kScripts[] =
    "# Wren script file\n#\n# for the options tests\n"
    "[Serial]\n"
    "Convert 5 1+32\n"
    "Download SERIAL COM1 9600 8 n 1\n"
    "\n"
    "[File]\n"
    "Convert 3 32\n"
    "Download FILE c:\\out\\a.hex\n"
    "Extern $(wrenpath)\\show.exe $(datafile)\n"
    "\n";

// Written in the writer's order of keys, so an untouched table writes them
// back byte for byte.
inline const char kAssemblers[] =
    "[ZEDE]\n"
    "CMDLINE=tarn $(srcfile).$(srcext)\n"
    "OBJECTNAME=$(srcfile).MUF\n"
    "OBJECTFORMAT=8\n"
    "ERRORFORMAT=1\n"
    "SIMPLE=1\n"
    "ENV=ZEDE=$(wrenpath)\n"
    "ERR=E$f $l:$c $m\n"
    "\n"
    "[OTHER]\n"
    "OBJECTNAME=x.out\n"
    "SIMPLE=0\n"
    "ENV=openfile x.lnk\n"
    "ENV=closefile\n"
    "\n";

inline const char kCompilers[] =
    "[GCC]\n"
    "OBJECTNAME=$(srcfile).hex\n"
    "OBJECTFORMAT=3\n"
    "SIMPLE=0\n"
    "ENV=execr gcc $(srcfile).c\n"
    "\n";

// The host's test plug-ins, beside this program.
inline std::string hostFixtureModules() {
  std::string relative = ZEDE_HOST_FIXTURE;
  std::replace(relative.begin(), relative.end(), '/', '\\');
  return installation::programFolder() + "\\" + relative + "\\modules";
}

class OptionsFixture {
 public:
  OptionsFixture() {
    install.write("modules\\scripts.ini", kScripts);
    install.write("modules\\LangAsm.ini", kAssemblers);
    install.write("modules\\LangC.ini", kCompilers);
    loadScripts(install.path("modules\\scripts.ini"), scripts);
    scripts.selectPositionFromLast(0);
    loadModules(modules.of("LangAsm"), install.root(), "LangAsm");
    loadModules(modules.of("LangC"), install.root(), "LangC");
    plugins.discoverModulesFolder(installation::buildInstallation() + "\\modules");
    settings.wrenPath = install.root();
    settings.refPath = install.root() + "\\Ref";
    settings.workPath = install.root() + "\\Temp";
    settings.autoOutput = true;
    store.writeText(setting::kWrenPath, settings.wrenPath);
    store.writeText(setting::kRefPath, settings.refPath);
    store.writeText(setting::kWorkPath, settings.workPath);
    store.writeNumber(setting::kAutoOutput, 1);
  }

  ScratchInstallation install;
  ScriptList scripts;
  ModuleTables modules;
  PluginHost plugins;
  LanguageRegistry languages;
  EditorSettings settings;
  MemorySettingsStore store;
};

// A top-level window of the test's own for the pages made without the
// dialog around them.
class PageParent {
 public:
  PageParent() {
    window = CreateWindowExA(0, "STATIC", "options page", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 500, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  ~PageParent() { DestroyWindow(window); }
  HWND window;
};

}  // namespace zede::wren::testing_support
