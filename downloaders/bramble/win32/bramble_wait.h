#pragma once
// The waits a download DLL times the programmer with: busy waits on the
// performance counter in the shipped DLL, a simulated clock in a test's
// variant.
#include "busy_wait.h"

namespace zede::downloaders {

BusyWait& downloadBusyWait();

}  // namespace zede::downloaders
