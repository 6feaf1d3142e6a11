// Calls dl_sim's Download as the editor's build does: from a thread of its
// own, with a window of the main thread as the owner, so that a test of
// another process can drive the simulator's window.
//   sim_window_host <dl_sim.dll> <object file> <settings>
// Exits with what Download returned (1 or 0), 2 when it could not start.
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

#include "plugin_exports.h"

using zede::plugin::DownloadProc;

namespace {

struct Call {
  DownloadProc download;
  std::string settings;
  std::string bytes;
  HWND owner;
  BOOL result = FALSE;
};

DWORD WINAPI callDownload(void* parameter) {
  auto* call = static_cast<Call*>(parameter);
  char settings[1024];
  lstrcpynA(settings, call->settings.c_str(), sizeof settings);
  call->result = call->download(settings, call->bytes.data(), int32_t(call->bytes.size()), call->owner);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  HMODULE plugin = LoadLibraryA(argv[1]);
  auto download = plugin ? reinterpret_cast<DownloadProc>(reinterpret_cast<void*>(GetProcAddress(plugin, "Download")))
                         : nullptr;
  std::ifstream in(argv[2], std::ios::binary);
  if (!download || !in) return 2;
  Call call{download, argv[3], std::string(std::istreambuf_iterator<char>(in), {}), nullptr};
  call.owner = CreateWindowExA(0, "STATIC", "Assembling", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 120, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
  HANDLE thread = CreateThread(nullptr, 0, callDownload, &call, 0, nullptr);
  if (!thread) return 2;
  while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }
  CloseHandle(thread);
  return call.result ? 1 : 0;
}
