// dl_serial's download: the portable sequence over the Win32 port.
#include <string>

#include "download_cancel.h"
#include "downloader_plugin.h"
#include "message_boxes.h"
#include "serial_download.h"
#include "win32_serial_port.h"

namespace zede::plugin {

// The port is a local object, so its destructor closes the handle however the download ends. The
// lambda holds its own copy of the owner handle for the cancel check.
bool pluginDownload(char* settings, const uint8_t* bytes, size_t count, HWND owner) {
  downloaders::Win32SerialPort port;
  plugin::MessageBoxes messages(owner);
  return downloaders::serialDownload(settings, bytes, count, port, messages, downloaders::readPrimaryFile,
                                     [owner] { return buildCancelled(owner); });
}

}  // namespace zede::plugin
