/*
 * Hands each caller the same busy wait, built on first use.
 */
#include "bramble_wait.h"

namespace zede::downloaders {

BusyWait& downloadBusyWait() {
  static SteadyBusyWait wait;
  return wait;
}

}  // namespace zede::downloaders
