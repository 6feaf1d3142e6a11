// dl_galep's download: the portable sequence over the Win32 files and
// process, five minutes at a time.
#include "downloader_plugin.h"
#include "file_output.h"
#include "galep_download.h"
#include "message_boxes.h"
#include "win32_galep_program.h"

namespace zede::plugin {

bool pluginDownload(char* settings, const uint8_t* bytes, size_t count, HWND owner) {
  downloaders::Win32GalepProgram program;
  plugin::MessageBoxes messages(owner);
  return downloaders::galepDownload(settings, bytes, count, program, messages, downloaders::writeWholeFile);
}

}  // namespace zede::plugin
