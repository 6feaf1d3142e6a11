/*
 * Checks how the text of a machine map becomes a MachineSetup: plain memory ranges, named ports,
 * input values and the undocumented switch. One test reads a map that uses every statement and
 * looks at the fields it fills, one pins the exact message for malformed statements, and one asks
 * for paths that cannot be read as a file. Every failing case gets a fresh setup and error string,
 * so nothing carries over from the case before.
 */
#include <gtest/gtest.h>

#include "machine_map.h"

namespace zede::sim {
namespace {

TEST(MachineMap, ReadsEveryStatement) {
  MachineSetup setup;
  std::string error;
  ASSERT_TRUE(readMachineMap("; a board\n"
                             "plain memory 0x102C-0x102F   # the serial port, as RAM\n"
                             "plain memory $1030\n"
                             "\n"
                             "port VIA_ORB memory 16'6000\n"
                             "input PORTA 0x05\n"
                             "input IN 0x10 0xFF\r\n"
                             "undocumented\n",
                             setup, error))
      << error;
  ASSERT_EQ(setup.plain.size(), 2u);
  EXPECT_EQ(setup.plain[0].space, "memory");
  EXPECT_EQ(setup.plain[0].from, 0x102Cu);
  EXPECT_EQ(setup.plain[0].to, 0x102Fu);
  // A single address is kept as a range of one, so from and to are both 0x1030.
  EXPECT_EQ(setup.plain[1].from, 0x1030u);
  EXPECT_EQ(setup.plain[1].to, 0x1030u);
  ASSERT_EQ(setup.ports.size(), 1u);
  EXPECT_EQ(setup.ports[0].name, "VIA_ORB");
  EXPECT_EQ(setup.ports[0].address, 0x6000u);
  EXPECT_EQ(setup.inputs.at("PORTA"), 5u);
  // The middle word joins the name to form the key "IN 0x10", and the last word is the value. The
  // carriage return that ends this line must not cling to 0xFF.
  EXPECT_EQ(setup.inputs.at("IN 0x10"), 0xFFu);
  EXPECT_TRUE(setup.undocumented);
}

TEST(MachineMap, NamesTheLineOfTheFirstBadStatement) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"plain memory\n", "line 1: plain needs a space and an address or a range FROM-TO"},
      {"\nplain memory 0x20-0x10\n", "line 2: the range 0x20-0x10 ends before it begins"},
      {"plain memory 0x10-zz\n", "line 1: not an address range: 0x10-zz"},
      {"port A memory\n", "line 1: port needs a name, a space and an address"},
      {"input PORTA\n", "line 1: input needs a port name and a value"},
      {"input PORTA high\n", "line 1: not a value: high"},
      {"undocumented yes\n", "line 1: undocumented takes nothing after it"},
      {"ok\n", "line 1: unknown statement ok (plain, port, input, undocumented)"},
      {"plain memory 0x100000000\n", "line 1: not an address range: 0x100000000"},
  };
  for (const auto& c : cases) {
    MachineSetup setup;
    std::string error;
    EXPECT_FALSE(readMachineMap(c.text, setup, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

// A map that cannot be read is never taken for an empty one.
TEST(MachineMap, AFileThatCannotBeReadIsNamed) {
  for (const std::string path : {"no such dir/../map.txt", "."}) {
    MachineSetup setup;
    std::string error;
    EXPECT_FALSE(readMachineMapFile(path, setup, error)) << path;
    // rfind from position 0 matches only at the start, so the reason after the colon is left open.
    // Both wordings pass because a directory such as "." may open on one platform and fail only
    // when it is read.
    EXPECT_TRUE(error.rfind("cannot open " + path + ": ", 0) == 0 || error.rfind("cannot read " + path + ": ", 0) == 0)
        << error;
  }
}

}  // namespace
}  // namespace zede::sim
