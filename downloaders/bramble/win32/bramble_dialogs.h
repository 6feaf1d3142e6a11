#pragma once
// The test dialog that the Bramble page opens, and the timing dialog that
// the test dialog opens.
#include <windows.h>

namespace zede::plugin {

// Modal, owned by `owner`; returns when the user closes it.
void runBrambleTestDialog(HWND owner);

}  // namespace zede::plugin
