// The port system of dl_mirra's test variant: a simulated Mirra board on
// LPT1, and an export through which the test reads what the board received.
#include <windows.h>

#include <cstring>

#include "download_port_system.h"
#include "simulated_mirra_board.h"

namespace zede::downloaders {

namespace {
SimulatedMirraBoard& board() {
  static SimulatedMirraBoard theBoard;
  return theBoard;
}
}  // namespace

PortSystem& downloadPortSystem() {
  static SimulatedPortMachine machine(board());
  return machine;
}

}  // namespace zede::downloaders

// What the board holds: its 32 KiB of memory, the EPROM size byte, the
// latch when the size byte was written and now. A fresh board afterwards.
extern "C" __declspec(dllexport) void SimulatedMirraTakeBoard(uint8_t* memory, int* sizeByte, int* latchAtSizeByte,
                                                              int* latch) {
  using zede::downloaders::SimulatedMirraBoard;
  SimulatedMirraBoard& board = zede::downloaders::board();
  std::memcpy(memory, board.memory().data(), SimulatedMirraBoard::kMemorySize);
  *sizeByte = board.sizeByte();
  *latchAtSizeByte = board.latchAtSizeByte();
  *latch = board.latch();
  board = SimulatedMirraBoard();
}
