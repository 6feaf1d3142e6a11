// The Bramble download over the machine's parallel port, its messages as
// message boxes.
#include "bramble_download.h"
#include "bramble_wait.h"
#include "download_port_system.h"
#include "downloader_plugin.h"
#include "message_boxes.h"

namespace zede::plugin {

bool pluginDownload(char* settings, const uint8_t* bytes, size_t count, HWND owner) {
  plugin::MessageBoxes notices(owner);
  return downloaders::brambleDownload(settings, bytes, count, downloaders::downloadPortSystem(),
                                      downloaders::downloadBusyWait(), notices) == 1;
}

}  // namespace zede::plugin
