/*
 * Pins the text of the simulator's reports to the character: memory dumps, the register and flag
 * lines, and the list of port changes. A dump goes through two steps, parseDumpRequest checking
 * the user's text against the spaces of a real HC11 core and dumpReport formatting the request
 * that comes out.
 */
#include <gtest/gtest.h>

#include "core_registry.h"
#include "report.h"

namespace zede::sim {
namespace {

TEST(Report, DumpRequestsNameASpaceAndARange) {
  auto core = findCore("HC11")->make({});
  const struct {
    const char* text;
    const char* error;
  } bad[] = {
      {"memory", "--dump wants SPACE:FROM-TO, not memory"},
      {"memory:10", "--dump wants SPACE:FROM-TO, not memory:10"},
      {"iram:0-1", "the HC11 has no space iram (memory)"},
      {"memory:x-1", "--dump wants numbers in memory:x-1"},
      {"memory:0x20-0x10", "the range of memory:0x20-0x10 is empty or runs past the end of memory"},
      {"memory:0xFFFF-0x10000", "the range of memory:0xFFFF-0x10000 is empty or runs past the end of memory"},
  };
  for (const auto& c : bad) {
    DumpRequest request;
    std::string error;
    EXPECT_FALSE(parseDumpRequest(c.text, *core, request, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
  // 0xFFF0 + a - 4 is 0xFFEC + a, so the twenty values end exactly at 0xFFFF, the last address.
  // The range includes both ends, giving a full row of 16 and a second row of 4.
  for (uint32_t a = 0; a < 20; ++a) core->poke(0, 0xFFF0 + a - 4, a);
  DumpRequest request;
  std::string error;
  ASSERT_TRUE(parseDumpRequest("memory:0xFFEC-0xFFFF", *core, request, error)) << error;
  EXPECT_EQ(dumpReport(*core, request),
            "memory FFEC: 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\n"
            "memory FFFC: 10 11 12 13\n");
}

TEST(Report, RegistersOnOneLineFlagsOnTheNext) {
  auto core = findCore("HC11")->make({});
  core->reset();
  core->setRegister("A", 0x12);
  core->setRegister("IX", 0x1000);
  EXPECT_EQ(registerReport(*core),
            "A=12 B=00 IX=1000 IY=0000 SP=0000 PC=0000 CCR=D0\n"
            "S=1 X=1 H=0 I=1 N=0 Z=0 V=0 C=0\n");
}

TEST(Report, PortChangesOneALine) {
  // Cycles are right-aligned in 12 columns, and values have at least two hex digits.
  EXPECT_EQ(portChangeReport({{7, "PORTA", 0x40}, {500127, "PORTA", 0}}),
            "           7  PORTA  0x40\n"
            "      500127  PORTA  0x00\n");
  // A port's name comes from the user's map and may be of any length.
  for (size_t length : {255u, 256u, 1023u, 1024u}) {
    const std::string name(length, 'P');
    // The lengths lie on both sides of 256 and 1024, where a fixed buffer would cut the line
    // short. 0x1FF shows that a value may grow past two digits.
    EXPECT_EQ(portChangeReport({{1, name, 0x1FF}}), "           1  " + name + "  0x1FF\n");
  }
}

}  // namespace
}  // namespace zede::sim
