#pragma once
// The frame window's own handles, made when it is created and read by the
// objects that work in it.
#include <windows.h>

namespace zede::wren {

struct FrameHandles {
  HINSTANCE instance = nullptr;
  HWND frame = nullptr;
  HWND mdiClient = nullptr;
  HMENU menu = nullptr;
};

}  // namespace zede::wren
