#include "downloader_shell.h"

#include <exception>
#include <new>
#include <string>

#include "downloader_plugin.h"
#include "message_boxes.h"
#include "plugin_exports.h"

// The module this code is linked into: the download DLL itself.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace zede::plugin {

namespace {

// The DLL's own name (string 0) captions what the shell has to say itself.
std::string pluginName() {
  char name[64] = "";
  if (LoadStringA(reinterpret_cast<HINSTANCE>(&__ImageBase), kDownloaderName, name, int(sizeof name)) <= 0)
    return "Download";
  return name;
}

BOOL failed(HWND owner, const std::string& why) {
  MessageBoxes(owner).tell("The download failed: " + why, pluginName());
  return FALSE;
}

}  // namespace

BOOL runDownload(char* settings, const void* bytes, int32_t count, HWND owner) {
  if (count < 0 || (count > 0 && !bytes)) return failed(owner, "the data block is not valid");
  char empty[1] = "";
  try {
    return pluginDownload(settings ? settings : empty, static_cast<const uint8_t*>(bytes), size_t(count), owner)
               ? TRUE
               : FALSE;
  } catch (const std::bad_alloc&) {
    return failed(owner, "not enough memory");
  } catch (const std::exception& e) {
    return failed(owner, e.what());
  } catch (...) {
    return failed(owner, "unexpected error");
  }
}

}  // namespace zede::plugin
