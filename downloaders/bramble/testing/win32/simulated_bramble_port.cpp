// The port system and waits of dl_bramble's test variant: a simulated
// PIC16C84 on the programmer on LPT1, timed by the simulated clock, and an
// export through which the test reads what the PIC holds.
#include <windows.h>

#include <cstring>

#include "bramble_wait.h"
#include "download_port_system.h"
#include "simulated_pic.h"

namespace zede::downloaders {

namespace {
SimulatedPic& pic() {
  static SimulatedPic thePic;
  return thePic;
}
}  // namespace

PortSystem& downloadPortSystem() {
  static SimulatedPortMachine machine(pic());
  return machine;
}

BusyWait& downloadBusyWait() {
  static SimulatedPic::Wait wait(pic());
  return wait;
}

}  // namespace zede::downloaders

// What the PIC holds: 1024 program words, 64 data bytes, the configuration
// word; the number of faults in what the programmer did. A fresh PIC
// afterwards, with a broken program cell at `brokenCell` unless it is -1.
extern "C" __declspec(dllexport) int SimulatedPicTake(uint16_t* program, uint8_t* data, int* configuration,
                                                      int brokenCell) {
  using zede::downloaders::SimulatedPic;
  SimulatedPic& pic = zede::downloaders::pic();
  std::memcpy(program, pic.program().data(), sizeof(uint16_t) * SimulatedPic::kProgramWords);
  std::memcpy(data, pic.data().data(), SimulatedPic::kDataBytes);
  *configuration = pic.configuration();
  const int faults = int(pic.faults().size());
  pic = SimulatedPic();
  if (brokenCell >= 0) pic.breakProgramCell(uint16_t(brokenCell));
  return faults;
}
