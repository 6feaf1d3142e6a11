#pragma once
// The simulator's window: modal over the window the download is given, on
// the thread that calls the download.
#include <windows.h>

#include "sim_session.h"

namespace zede::downloaders {

// Shows the session until the user closes the window. False when the
// program stands at a fault then (its message is shown in the window).
bool runSimWindow(HWND owner, SimSession& session);

}  // namespace zede::downloaders
