/*
 * Builds the handler windows for a module instance, owns them in a function static and registers
 * the raw pointer.
 */
#include <memory>

#include "editor_dialogs.h"
#include "handler_windows_win32.h"

namespace zede::wren {

void installHandlerWindows(HINSTANCE instance) {
  static std::unique_ptr<Win32HandlerWindows> windows;
  windows = std::make_unique<Win32HandlerWindows>(instance);
  setHandlerWindows(windows.get());
}

}  // namespace zede::wren
