// Saves the data block's bytes in the file the settings name, and the Tools
// menu entry that shows the settings it is given.
#include <string>

#include "downloader_plugin.h"
#include "downloader_shell.h"
#include "file_output.h"

namespace zede::plugin {

namespace {

constexpr char kCaption[] = "File output";

}  // namespace

bool pluginDownload(char* settings, const uint8_t* bytes, size_t count, HWND owner) {
  using downloaders::FileOutcome;
  const std::string path = settings;
  switch (downloaders::writeWholeFile(path, bytes, count)) {
    case FileOutcome::kWritten:
      return true;
    case FileOutcome::kCouldNotOpen:
      tellUser(owner, ("Could not open " + path).c_str(), kCaption);
      return false;
    case FileOutcome::kCouldNotWrite:
      tellUser(owner, ("Could not write " + path).c_str(), kCaption);
      return false;
  }
  return false;
}

int pluginMenuAction(const char*, const char* settings, HWND mainWindow) {
  return MessageBoxA(mainWindow, settings, "Hello", MB_OK);
}

}  // namespace zede::plugin
