#pragma once
// The port system a download DLL works with. The shipped DLLs link the
// machine's (win32_port_system.cpp); a test's variant of a DLL links one with
// simulated boards behind it instead.
#include "port_system.h"

namespace zede::downloaders {

PortSystem& downloadPortSystem();

}  // namespace zede::downloaders
