// dl_sim's download: the image run in the simulator. The editor hands the
// download the build's progress window, and the window opens over it; a
// console build (wrenbuild) hands it none, so the run goes to its stop
// condition and the report goes to the console.
#include <cstdio>
#include <string>

#include "downloader_plugin.h"
#include "message_boxes.h"
#include "sim_session.h"
#include "sim_settings.h"
#include "sim_window.h"

namespace zede::plugin {

namespace {

constexpr char kCaption[] = "Simulator";

void printOnConsole(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
}

// As a message box says it, or on the console when there is no window.
bool told(HWND owner, const std::string& text) {
  if (owner) plugin::MessageBoxes(owner).show({text, kCaption, plugin::MessageIcon::kError});
  else printOnConsole(std::string(kCaption) + ": " + text + "\n");
  return false;
}

}  // namespace

bool pluginDownload(char* settingsText, const uint8_t* bytes, size_t count, HWND owner) {
  downloaders::SimSettings settings;
  std::string error;
  if (!downloaders::readSimSettings(settingsText, settings, error)) return told(owner, error);
  const std::unique_ptr<downloaders::SimSession> session = downloaders::SimSession::open(settings, bytes, count, error);
  if (!session) return told(owner, error);
  if (owner) return downloaders::runSimWindow(owner, *session);
  std::string report;
  const bool ran = downloaders::runHeadless(*session, report);
  printOnConsole(report);
  return ran;
}

}  // namespace zede::plugin
