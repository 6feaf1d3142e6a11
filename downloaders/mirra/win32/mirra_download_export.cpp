// The Mirra download over the machine's parallel port (or, in a test's
// variant of the DLL, a simulated board), its messages as message boxes.
#include "download_port_system.h"
#include "downloader_plugin.h"
#include "message_boxes.h"
#include "mirra_download.h"

namespace zede::plugin {

bool pluginDownload(char* settings, const uint8_t* bytes, size_t count, HWND owner) {
  plugin::MessageBoxes notices(owner);
  return downloaders::mirraDownload(settings, bytes, count, downloaders::downloadPortSystem(), notices) == 1;
}

}  // namespace zede::plugin
