#pragma once
// A download may block its caller for long (a serial line, a programmer).
// The window the editor gives `Download` carries the build's cancel event
// under this property while the build runs; a plug-in that waits in steps
// tests it between them and ends its download when it is set. A window
// without it (another host) is never cancelled.
#include <windows.h>

namespace zede::plugin {

constexpr char kBuildCancelProperty[] = "ZedeBuildCancel";

// Tests the event without waiting. It resets itself when tested, so it is
// set again for the build, which tests it once the download has returned.
inline bool buildCancelled(HWND owner) {
  HANDLE cancel = owner ? static_cast<HANDLE>(GetPropA(owner, kBuildCancelProperty)) : nullptr;
  if (!cancel || WaitForSingleObject(cancel, 0) != WAIT_OBJECT_0) return false;
  SetEvent(cancel);
  return true;
}

}  // namespace zede::plugin
