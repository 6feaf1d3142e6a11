#pragma once
// What the cores' tests ask of any core: a register by its name, one
// instruction from a state worked out by hand, and a blinker run until its
// port has changed often enough to measure.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core.h"

namespace zede::sim::test {

// The register's value; a failure of the test when the core has none of
// that name.
inline uint32_t registerValue(const Core& core, const std::string& name) {
  for (const Register& r : core.registers())
    if (r.name == name) return r.value;
  ADD_FAILURE() << "no register " << name;
  return 0;
}

// One instruction as the manufacturer's tables give it: the registers and
// memory (space 0) it starts from, what they hold after it, its cycles.
struct StepCase {
  const char* what;
  std::vector<uint8_t> code;
  std::map<std::string, uint32_t> before;
  std::map<uint16_t, uint8_t> memory;
  std::map<std::string, uint32_t> after;
  std::map<uint16_t, uint8_t> written;
  uint64_t cycles;
};

// Runs the case on a core that holds its code where the PC is.
inline void expectStep(Core& core, const StepCase& c) {
  SCOPED_TRACE(c.what);
  for (const auto& [address, value] : c.memory) core.poke(0, address, value);
  for (const auto& [name, value] : c.before) ASSERT_TRUE(core.setRegister(name, value)) << name;
  ASSERT_TRUE(core.step()) << core.fault().message;
  for (const auto& [name, value] : c.after) EXPECT_EQ(registerValue(core, name), value) << name;
  for (const auto& [address, value] : c.written) EXPECT_EQ(core.peek(0, address), value) << address;
  EXPECT_EQ(core.cycles(), c.cycles);
}

// Steps until the port log holds `count` changes; fails on a fault or when
// `cycleLimit` passes first.
inline ::testing::AssertionResult stepUntilPortChanges(Core& core, size_t count, uint64_t cycleLimit) {
  while (core.portChanges().size() < count) {
    if (core.cycles() >= cycleLimit)
      return ::testing::AssertionFailure() << core.portChanges().size() << " port changes in " << cycleLimit << " cycles";
    if (!core.step()) return ::testing::AssertionFailure() << core.fault().message;
  }
  return ::testing::AssertionSuccess();
}

// A blinker's log: every change on `port`, between `first` and `second`
// turn about, `halfPeriod` cycles apart.
inline void expectToggling(const std::vector<PortChange>& changes, const std::string& port, uint32_t first,
                           uint32_t second, uint64_t halfPeriod) {
  for (size_t i = 0; i < changes.size(); ++i) {
    EXPECT_EQ(changes[i].port, port) << "change " << i;
    EXPECT_EQ(changes[i].value, i % 2 ? second : first) << "change " << i;
    if (i > 0) {
      EXPECT_EQ(changes[i].cycle - changes[i - 1].cycle, halfPeriod) << "change " << i;
    }
  }
}

}  // namespace zede::sim::test
