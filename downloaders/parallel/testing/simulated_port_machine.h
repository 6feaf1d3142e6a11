#pragma once
// For tests: a machine with a simulated board on its first parallel port
// (base 0x378), reached through the real access variants: a stand-in Portix
// driver that serves the board, and port instructions that reach it.
#include <memory>
#include <string>

#include "direct_port_access.h"
#include "port_system.h"
#include "portix_access.h"

namespace zede::downloaders {

// A board on the port's lines: what is written to a register, and what it
// shows when one is read.
class ParallelDevice {
 public:
  virtual ~ParallelDevice() = default;
  virtual void portWrite(PortRegister reg, uint8_t value) = 0;
  virtual uint8_t portRead(PortRegister reg) = 0;
};

class SimulatedPortMachine : public PortSystem {
 public:
  static constexpr uint16_t kBoardBase = 0x378;

  explicit SimulatedPortMachine(ParallelDevice& board, bool ntFamily = true) : board_(board), nt_(ntFamily) {}

  bool isNtFamily() const override { return nt_; }
  std::unique_ptr<PPAccess> openPortix(PortChoice port) override;
  std::unique_ptr<PPAccess> openDirect(PortChoice port) override;
  std::unique_ptr<PPAccess> openFirstBiosPort() override;

  // What the machine offers.
  bool driverInstalled = true;
  bool outOfMemory = false;
  uint16_t biosTable[4] = {kBoardBase, 0, 0, 0};
  // What was asked of it last: "portix", "direct" or "bios", and the port.
  std::string way;
  PortChoice port;

 private:
  class Driver;
  class Instructions : public PortInstructions {
   public:
    explicit Instructions(ParallelDevice& board) : board_(board) {}
    bool allowed() const override { return true; }
    void out(uint16_t address, uint8_t value) override;
    uint8_t in(uint16_t address) override;

   private:
    ParallelDevice& board_;
  };

  ParallelDevice& board_;
  bool nt_;
  Instructions instructions_{board_};
};

}  // namespace zede::downloaders
