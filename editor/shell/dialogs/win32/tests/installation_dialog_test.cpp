// Tools > Installation under Wine: the version, the processor descriptions
// of the installation, and the plug-ins of the host's fixture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modal_driver.h"
#include "options_dialog_ids.h"
#include "options_dialogs.h"
#include "options_fixture.h"
#include "version.h"
#include "window_shot.h"

namespace zede::wren {
namespace {

using namespace testing_support;

// Runs the modal Installation dialog on a scratch folder and a PluginHost, and checks the version
// text and the lists of processors, converters and downloaders. ModalDriver::when() must come
// before the dialog call, which blocks: the driver's timer is dispatched by the dialog's own
// message loop and hands the window to the lambda. The lambda copies the texts out and presses OK,
// and the expectations follow once the call has returned. One test uses the host's fixture
// plug-ins, the other those of the build.
TEST(InstallationDialog, ListsWhatIsInstalled) {
  ScratchInstallation install;
  install.write("proc\\HC11.PRO", "");
  install.write("proc\\z80.pro", "");
  install.write("proc\\notes.txt", "");
  PluginHost plugins;
  plugins.discoverModulesFolder(hostFixtureModules());

  std::string version;
  std::vector<std::string> processors, converters, downloaders;
  ModalDriver::when("Installation", [&](HWND dialog) {
    version = controlText(dialog, IDC_INSTALLATION_VERSION);
    processors = listEntries(dialog, IDC_INSTALLATION_PROCESSORS, false);
    converters = listEntries(dialog, IDC_INSTALLATION_CONVERTERS, false);
    downloaders = listEntries(dialog, IDC_INSTALLATION_DOWNLOADERS, false);
    EXPECT_NE(nullptr, FindWindowExA(dialog, nullptr, "Static", "The following components are installed:"));
    command(dialog, IDOK);
  });
  runInstallationDialog(nullptr, GetModuleHandleA(nullptr), install.root(), plugins);
  // Drops the timer if the dialog never came, so that it cannot fire during a later test.
  ModalDriver::forget();

  EXPECT_EQ(std::string("Version ") + wrenVersion() + "\n", version);
  // The entries are the file names without their extension, with their case kept. The extension
  // counts in capitals and in small letters, and notes.txt is left out.
  EXPECT_EQ((std::vector<std::string>{"HC11", "z80"}), processors);
  // A DLL of both kinds is in both lists; one of neither in none.
  EXPECT_EQ((std::vector<std::string>{"Both kinds", "Second writer", "Other format"}), converters);
  EXPECT_EQ((std::vector<std::string>{"Both kinds", "File stand-in"}), downloaders);
}

TEST(InstallationDialog, TheShippedPlugins) {
  ScratchInstallation install;
  install.write("proc\\HC11.PRO", "");
  install.write("proc\\PIC16C84.PRO", "");
  install.write("proc\\Z80.PRO", "");
  PluginHost plugins;
  // The plug-ins come from the build's modules folder, while the processors are still those of the
  // scratch folder.
  plugins.discoverModulesFolder(installation::buildInstallation() + "\\modules");
  std::vector<std::string> converters, downloaders;
  ModalDriver::when("Installation", [&](HWND dialog) {
    converters = listEntries(dialog, IDC_INSTALLATION_CONVERTERS, false);
    downloaders = listEntries(dialog, IDC_INSTALLATION_DOWNLOADERS, false);
    testing::saveWindowShot(dialog, "wren-installation");
    command(dialog, IDOK);
  });
  runInstallationDialog(nullptr, GetModuleHandleA(nullptr), install.root(), plugins);
  ModalDriver::forget();
  EXPECT_EQ((std::vector<std::string>{"Binary", "EXE", "Hiware HC11 object files", "Hex", "Intel Hex", "Muf",
                                      "PDP-11", "Processor file", "Motorola S"}),
            converters);
  // The five download targets and the simulator.
  EXPECT_EQ(6u, downloaders.size());
  // Together with the count of 6, finding these six different names proves that the list holds
  // nothing else, in whatever order.
  for (const char* name : {"Bramble Download", "File", "Galep III", "Mirra Alpha 0.2", "Serial", "Simulator"})
    EXPECT_NE(downloaders.end(), std::find(downloaders.begin(), downloaders.end(), name)) << name;
}

}  // namespace
}  // namespace zede::wren
