// Every download DLL of the build's modules folder, loaded through the
// editor's plug-in host: its strings and its entry points.
#include <gtest/gtest.h>

#include <string>

#include "build_installation.h"
#include "plugin_host.h"

namespace zede::wren {
namespace {

// One row per DLL; the test compares these fields with the entry the host made for it.
struct ExpectedDownloader {
  const char* dll;
  const char* name;
  const char* description;
  const char* identifier;
  const char* defaults;
  const char* menuText;  // null without DLPlugin
};

// In the Galep script \xAC ends a line. The literal is split after it because a hex escape takes
// every hex digit that follows, as the E of Exit would be.
const ExpectedDownloader kDownloaders[] = {
    {"dl_file.dll", "File", "Save data in file", "FILE", "$(srcpath)\\$(srcfile).out", "File plugin"},
    {"dl_galep.dll", "Galep III", "Use Galep III device programmer", "GALEP3",
     "c:\\galep3?// Wren Galep III default script\xAC{\xAC" "SelectDevice();\xAC"
     "LoadFile(\"$(workpath)\\\\data.bin\");\xAC" "Program();\xAC" "Exit();\xAC}",
     nullptr},
    {"dl_serial.dll", "Serial", "Download over serial cable", "SERIAL", "COM1 9600 8 N 1", nullptr},
    {"dl_sim.dll", "Simulator", "Run in the simulator", "SIM", "HC11 cycles=2100000", nullptr},
};

TEST(DownloaderDlls, EachIsADownloaderWithItsIdentity) {
  PluginHost host;
  host.discoverPlugins(installation::buildInstallation().c_str());
  for (const ExpectedDownloader& expected : kDownloaders) {
    SCOPED_TRACE(expected.dll);
    const DownloaderEntry* entry = host.findDownloader(expected.identifier);
    // Stops the whole test, so rows after a missing identifier go unchecked; the lines below
    // dereference the entry.
    ASSERT_NE(entry, nullptr);
    // GetModuleHandleA loads nothing: it finds only a module already in the process, which ties
    // the identifier to this DLL's path.
    EXPECT_EQ(entry->module, GetModuleHandleA(installation::buildModule(expected.dll).c_str()));
    EXPECT_STREQ(entry->name, expected.name);
    EXPECT_STREQ(entry->description, expected.description);
    EXPECT_STREQ(entry->copyright, "Copyright (C) Keldane. All rights reserved.");
    EXPECT_STREQ(entry->defaults, expected.defaults);
    EXPECT_NE(entry->download, nullptr);
    EXPECT_NE(entry->configure, nullptr);
    EXPECT_EQ(entry->menuAction != nullptr, expected.menuText != nullptr);
    // STREQ tells null from "", so an entry without a menu action must hold an empty string.
    EXPECT_STREQ(entry->menuText, expected.menuText ? expected.menuText : "");
  }
}

}  // namespace
}  // namespace zede::wren
