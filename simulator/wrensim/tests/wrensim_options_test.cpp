/*
 * Checks how wrensim's command line is turned into WrensimOptions, without running a program. One
 * command line sets nearly every option and each field is compared. A table then pins the message
 * for each kind of refusal, and --help is shown to need neither a processor nor an object file.
 */
#include <gtest/gtest.h>

#include "wrensim_options.h"

namespace zede::wrensim {
namespace {

TEST(WrensimOptions, ReadsEveryOption) {
  WrensimOptions o;
  std::string error;
  // Both ways of giving a value are mixed here, as the next word and after an equals sign, and the
  // object file stands among the options because its position is free.
  ASSERT_TRUE(parseWrensimOptions({"--cpu", "HC11", "prog.MUF", "--start", "$E000", "--until=0xE010", "--cycles",
                                   "16'100", "--steps", "7", "--break", "1", "--break=2", "--map", "m.txt",
                                   "--trace", "t.txt", "--ports", "p.txt", "--regs", "--dump", "memory:0-15",
                                   "--load", "0x8000", "--undocumented"},
                                  o, error))
      << error;
  EXPECT_EQ(o.cpu, "HC11");
  EXPECT_EQ(o.object, "prog.MUF");
  EXPECT_EQ(o.start, std::optional<uint32_t>(0xE000));
  EXPECT_EQ(o.until, std::optional<uint32_t>(0xE010));
  // 16'100 is 100 in base 16, so 256.
  EXPECT_EQ(o.cycles, std::optional<uint64_t>(256));
  EXPECT_EQ(o.steps, std::optional<uint64_t>(7));
  // A repeated --break adds to the list in the order given, whichever way its value is written.
  EXPECT_EQ(o.breakpoints, (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(o.map, "m.txt");
  EXPECT_EQ(o.trace, "t.txt");
  EXPECT_EQ(o.ports, "p.txt");
  EXPECT_TRUE(o.regs);
  EXPECT_EQ(o.dumps, (std::vector<std::string>{"memory:0-15"}));
  EXPECT_EQ(o.load, std::optional<uint32_t>(0x8000));
  EXPECT_TRUE(o.undocumented);
}

TEST(WrensimOptions, RefusesWhatMakesNoSense) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"prog.MUF"}, "--cpu is missing"},
      {{"--cpu", "HC11"}, "no object file given"},
      {{"--cpu"}, "--cpu wants a value"},
      {{"--cpu", "HC11", "a", "b"}, "one object file only: a and b"},
      {{"--cpu", "HC11", "a", "--cycles", "many"}, "--cycles wants a number, not many"},
      {{"--cpu", "HC11", "a", "--until", "0x100000000"}, "--until wants an address, not 0x100000000"},
      {{"--cpu", "HC11", "a", "--regs=1"}, "--regs takes no value"},
      {{"--cpu", "HC11", "a", "--fast"}, "unknown option --fast"},
  };
  // Most rows carry a valid --cpu and object so that only the fault under test can be reported.
  // 0x100000000 is the first number past 32 bits and must be refused, not cut down to address 0.
  for (const auto& c : cases) {
    WrensimOptions o;
    std::string error;
    EXPECT_FALSE(parseWrensimOptions(c.args, o, error));
    EXPECT_EQ(error, c.error);
  }
  WrensimOptions o;
  std::string error;
  EXPECT_TRUE(parseWrensimOptions({"--help"}, o, error));
  EXPECT_TRUE(o.help);
}

}  // namespace
}  // namespace zede::wrensim
