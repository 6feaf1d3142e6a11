/*
 * Builds the real access variants over simulated ends, so a download under test runs the same
 * masking and addressing as on a machine. The driver and the port instructions both lead to the
 * one board, which the machine refers to but does not own. The public fields are consulted when a
 * way is opened, so a test sets them beforehand and can read afterwards which way was tried.
 */
#include "simulated_port_machine.h"

namespace zede::downloaders {

// The driver stand-in: the two register requests on the first port.
class SimulatedPortMachine::Driver : public PortixDevice {
 public:
  explicit Driver(ParallelDevice& board) : board_(board) {}
  bool control(uint32_t code, const uint8_t* input, size_t inputSize, uint8_t* output, size_t outputSize) override {
    // The size is tested first, so the bytes are looked at only when all three are there.
    if (inputSize != 3 || input[0] != 0 || input[1] > kControlRegister) return false;
    const PortRegister reg = PortRegister(input[1]);
    if (code == kPortixWriteRegister && outputSize == 0) {
      board_.portWrite(reg, input[2]);
      return true;
    }
    if (code == kPortixReadRegister && outputSize == 1) {
      *output = board_.portRead(reg);
      return true;
    }
    return false;
  }

 private:
  ParallelDevice& board_;
};

void SimulatedPortMachine::Instructions::out(uint16_t address, uint8_t value) {
  // Only 0x378 to 0x37A reach the board; a write to another address vanishes.
  if (address >= kBoardBase && address <= kBoardBase + kControlRegister)
    board_.portWrite(PortRegister(address - kBoardBase), value);
}

uint8_t SimulatedPortMachine::Instructions::in(uint16_t address) {
  if (address >= kBoardBase && address <= kBoardBase + kControlRegister)
    return board_.portRead(PortRegister(address - kBoardBase));
  return 0xFF;
}

std::unique_ptr<PPAccess> SimulatedPortMachine::openPortix(PortChoice choice) {
  // Noted before the memory check, so a failed attempt is recorded too.
  way = "portix";
  port = choice;
  if (outOfMemory) return nullptr;
  // PortixAccess calls this from its constructor, and only for a port it serves, so
  // driverInstalled does not matter for LPT2.
  return std::make_unique<PortixAccess>(choice, [this]() -> std::unique_ptr<PortixDevice> {
    if (!driverInstalled) return nullptr;
    return std::make_unique<Driver>(board_);
  });
}

std::unique_ptr<PPAccess> SimulatedPortMachine::openDirect(PortChoice choice) {
  way = "direct";
  port = choice;
  if (outOfMemory) return nullptr;
  return std::make_unique<LptDirectAccess>(choice, instructions_);
}

std::unique_ptr<PPAccess> SimulatedPortMachine::openFirstBiosPort() {
  way = "bios";
  if (outOfMemory) return nullptr;
  // An all-zero table yields base 0, hence a ready port that ignores writes. The port field keeps
  // the choice of an earlier call.
  return std::make_unique<LptDirectAccess>(firstBiosPortBase(biosTable), instructions_);
}

}  // namespace zede::downloaders
