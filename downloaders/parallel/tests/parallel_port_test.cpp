// The ways into the parallel port: masked writes over the register shadows,
// the Portix requests as the driver receives them, and which ports each
// variant can reach.
#include <gtest/gtest.h>

#include <vector>

#include "direct_port_access.h"
#include "portix_access.h"

namespace zede::downloaders {
namespace {

struct Request {
  uint32_t code;
  std::vector<uint8_t> input;
  size_t outputSize;
  // Lets whole logs be compared with EXPECT_EQ, which checks the order of the requests as well as
  // their content.
  bool operator==(const Request& o) const { return code == o.code && input == o.input && outputSize == o.outputSize; }
};

// A driver that logs its requests and answers reads with a fixed value.
class LoggingDevice : public PortixDevice {
 public:
  LoggingDevice(std::vector<Request>& log, uint8_t answer) : log_(log), answer_(answer) {}
  bool control(uint32_t code, const uint8_t* input, size_t inputSize, uint8_t* output, size_t outputSize) override {
    // The input is copied because PortixAccess passes a local array that is gone once its method
    // returns.
    log_.push_back({code, std::vector<uint8_t>(input, input + inputSize), outputSize});
    // Register writes pass a null output of size 0, so only reads receive the answer.
    if (output && outputSize) *output = answer_;
    return true;
  }

 private:
  // The log belongs to the test, because the device itself is owned by the port and dies with it.
  std::vector<Request>& log_;
  uint8_t answer_;
};

TEST(PortixAccess, WritesAndReadsRegistersOfTheFirstPortThroughTheTwoRequests) {
  std::vector<Request> log;
  PortixAccess port({1, false}, [&] { return std::make_unique<LoggingDevice>(log, 0xA5); });
  ASSERT_EQ(port.status(), PortStatus::kReady);

  // The control shadow starts at 0, so the three control writes send 0x01, then 0x01 | 0x04 =
  // 0x05, then 0x05 without bit 0 = 0x04.
  port.writeControl(0x01, 0x01);
  port.writeControl(0x04, 0x04);
  port.writeControl(0x00, 0x01);  // bit 2 stays as last written
  port.writeData(0x3C, 0xFF);
  // Mask 0x0F clears only the low half of the shadow 0x3C, so 0x30 goes out.
  port.writeData(0x00, 0x0F);
  port.writeStatus(0x80, 0x80);
  // The device answers 0xA5 to every read and the mask is applied afterwards: 0xA5 & 0xF0 = 0xA0,
  // and below 0xA5 & 0x0F = 0x05.
  EXPECT_EQ(port.readStatus(0xF0), 0xA0);
  EXPECT_EQ(port.readData(0xFF), 0xA5);
  EXPECT_EQ(port.readControl(0x0F), 0x05);

  // Each input is port 0, the register and the value; reads carry 0 as the value and ask for one
  // byte. The masked writes cause no read requests, which shows that the kept bits come from the
  // shadows.
  const std::vector<Request> expected = {
      {0xC44E3114, {0, 2, 0x01}, 0}, {0xC44E3114, {0, 2, 0x05}, 0}, {0xC44E3114, {0, 2, 0x04}, 0},
      {0xC44E3114, {0, 0, 0x3C}, 0}, {0xC44E3114, {0, 0, 0x30}, 0}, {0xC44E3114, {0, 1, 0x80}, 0},
      {0xC44E3110, {0, 1, 0}, 1},    {0xC44E3110, {0, 0, 0}, 1},    {0xC44E3110, {0, 2, 0}, 1},
  };
  EXPECT_EQ(log, expected);
}

TEST(PortixAccess, ServesOnlyTheFirstPortAndReportsAMissingDriver) {
  struct Case {
    PortChoice port;
    bool driverPresent;
    PortStatus status;
    // Whether the opener was called: it tells a port refused beforehand from a driver that was
    // tried and found missing.
    bool opened;
  };
  const Case cases[] = {
      {{1, false}, true, PortStatus::kReady, true},
      {{0x378, true}, true, PortStatus::kReady, true},
      {{2, false}, true, PortStatus::kPortNotSupported, false},
      {{3, false}, true, PortStatus::kPortNotSupported, false},
      {{0x278, true}, true, PortStatus::kPortNotSupported, false},
      {{0x378, false}, true, PortStatus::kPortNotSupported, false},  // 0x378 as a port number, not an address
      {{1, false}, false, PortStatus::kDriverNotOpened, true},
  };
  for (const Case& c : cases) {
    bool opened = false;
    // Declared before the port, since the device inside the port holds a reference to it.
    std::vector<Request> log;
    PortixAccess port(c.port, [&]() -> std::unique_ptr<PortixDevice> {
      opened = true;
      if (!c.driverPresent) return nullptr;
      return std::make_unique<LoggingDevice>(log, 0);
    });
    EXPECT_EQ(port.status(), c.status) << c.port.lpt;
    EXPECT_EQ(opened, c.opened) << c.port.lpt;
    // For the ready cases this write does reach the device. The read below gives 0 either way:
    // from the device's fixed answer 0, or because there is no device.
    port.writeData(1, 0xFF);  // harmless on a port that is not open
    EXPECT_EQ(port.readStatus(0xFF), 0);
  }
}

// Port instructions that log what goes out and answer every input with the
// low byte of the port address.
class LoggingInstructions : public PortInstructions {
 public:
  explicit LoggingInstructions(bool allowed) : allowed_(allowed) {}
  bool allowed() const override { return allowed_; }
  void out(uint16_t port, uint8_t value) override { outs.push_back({port, value}); }
  // The answer reveals the address that was read: 0x279 gives 0x79.
  uint8_t in(uint16_t port) override { return static_cast<uint8_t>(port); }
  std::vector<std::pair<uint16_t, uint8_t>> outs;

 private:
  bool allowed_;
};

TEST(LptDirectAccess, NamesTheBaseOfEachPortOrTheAddressGiven) {
  struct Case {
    PortChoice port;
    std::optional<uint16_t> base;
  };
  // The addresses include both ends of the accepted range, 0x100 and 0xFFFF, and 0x10000 just past
  // it, which no longer fits in 16 bits.
  const Case cases[] = {
      {{1, false}, 0x378},    {{2, false}, 0x278},   {{3, false}, 0x3BC},  {{4, false}, std::nullopt},
      {{0, false}, std::nullopt}, {{0x2F8, true}, 0x2F8}, {{0x100, true}, 0x100}, {{0xFFFF, true}, 0xFFFF},
      {{0x10000, true}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(directPortBase(c.port), c.base) << c.port.lpt;
}

TEST(LptDirectAccess, WritesAtBasePlusRegister) {
  LoggingInstructions instructions(true);
  // LPT2 has base 0x278, so data, status and control lie at 0x278, 0x279 and 0x27A.
  LptDirectAccess port({2, false}, instructions);
  ASSERT_EQ(port.status(), PortStatus::kReady);
  port.writeData(0xFF, 0xFF);
  port.writeControl(0x04, 0x04);
  // Mask 0x30 covers two bits but the value sets one; with the shadow still 0, 0x10 goes out.
  port.writeStatus(0x10, 0x30);
  EXPECT_EQ(port.readStatus(0xFF), 0x79);
  // In the order of the calls, which is not the order of the addresses.
  const std::vector<std::pair<uint16_t, uint8_t>> expected = {{0x278, 0xFF}, {0x27A, 0x04}, {0x279, 0x10}};
  EXPECT_EQ(instructions.outs, expected);
}

TEST(LptDirectAccess, RefusesWhereTheInstructionsAreForbiddenOrThePortUnknown) {
  LoggingInstructions forbidden(false), allowed(true);
  EXPECT_EQ(LptDirectAccess({1, false}, forbidden).status(), PortStatus::kDriverNotOpened);
  // The constructor that takes a base address must check the permission as well.
  EXPECT_EQ(LptDirectAccess(uint16_t{0x378}, forbidden).status(), PortStatus::kDriverNotOpened);
  LptDirectAccess unknown({5, false}, allowed);
  EXPECT_EQ(unknown.status(), PortStatus::kPortNotSupported);
  // The instructions are allowed here, so only the port's status can hold this write back.
  unknown.writeData(1, 0xFF);
  EXPECT_TRUE(allowed.outs.empty());
}

TEST(LptDirectAccess, TheBiosTableGivesTheFirstPortPresentOrNone) {
  const uint16_t firstPresent[4] = {0x378, 0x278, 0, 0};
  // A zero entry is skipped rather than ending the search, so the second entry is found.
  const uint16_t laterOnly[4] = {0, 0x278, 0x3BC, 0};
  const uint16_t none[4] = {0, 0, 0, 0};
  EXPECT_EQ(firstBiosPortBase(firstPresent), 0x378);
  EXPECT_EQ(firstBiosPortBase(laterOnly), 0x278);
  EXPECT_EQ(firstBiosPortBase(none), 0);

  LoggingInstructions instructions(true);
  LptDirectAccess absent(uint16_t{0}, instructions);
  // No port at all is not an error: the status stays ready, while the write must send nothing and
  // the read must give 0 without an input instruction.
  EXPECT_EQ(absent.status(), PortStatus::kReady);
  absent.writeData(42, 0xFF);
  EXPECT_EQ(absent.readStatus(0xFF), 0);
  EXPECT_TRUE(instructions.outs.empty());
}

}  // namespace
}  // namespace zede::downloaders
