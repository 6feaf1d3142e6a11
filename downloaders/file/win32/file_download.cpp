// Saves the data block's bytes in the file the settings name, and the Tools
// menu entry that shows the settings it is given.
#include <string>

#include "downloader_plugin.h"
#include "file_output.h"
#include "message_boxes.h"

namespace zede::plugin {

namespace {

constexpr char kCaption[] = "File output";

}  // namespace

bool pluginDownload(char* settings, const uint8_t* bytes, size_t count, HWND owner) {
  const std::string path = settings;
  plugin::MessageBoxes messages(owner);
  return downloaders::writtenOrTold(downloaders::writeWholeFile(path, bytes, count), path, messages, kCaption);
}

int pluginMenuAction(const char*, const char* settings, HWND mainWindow) {
  return MessageBoxA(mainWindow, settings, "Hello", MB_OK);
}

}  // namespace zede::plugin
