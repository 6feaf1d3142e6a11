// The simulated machine as the window and the console build drive it, on
// the HC11 core: a small program encoded by hand from the data sheet's
// opcode table, and the example as tarn assembles it.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sim_session.h"

namespace zede::downloaders {
namespace {

// E000 8E00FF   LDS #$00FF
// E003 CE1000   LDX #$1000
// E006 8D05     BSR $E00D
// E008 1C0040   BSET $00,X,$40
// E00B 20F9     BRA $E006
// E00D 862A     LDAA #$2A
// E00F 39       RTS
const uint8_t kProgram[] = {0x8E, 0x00, 0xFF, 0xCE, 0x10, 0x00, 0x8D, 0x05, 0x1C,
                            0x00, 0x40, 0x20, 0xF9, 0x86, 0x2A, 0x39};

uint32_t reg(const SimSession& session, const std::string& name) {
  for (const sim::Register& r : session.core().registers())
    if (r.name == name) return r.value;
  ADD_FAILURE() << "no register " << name;
  return 0;
}

std::unique_ptr<SimSession> open(const std::string& settingsText, const uint8_t* bytes, size_t count) {
  SimSettings settings;
  std::string error;
  EXPECT_TRUE(readSimSettings(settingsText, settings, error)) << error;
  std::unique_ptr<SimSession> session = SimSession::open(settings, bytes, count, error);
  EXPECT_NE(session, nullptr) << error;
  return session;
}

std::unique_ptr<SimSession> program(const std::string& more = "") {
  return open("HC11 load=0xE000 start=0xE000 " + more, kProgram, sizeof kProgram);
}

TEST(SimSession, StepRunsOneInstructionAndStepOverRunsTheWholeCall) {
  auto session = program();
  ASSERT_TRUE(session);
  EXPECT_EQ(session->core().pc(), 0xE000u);
  EXPECT_EQ(session->step().reason, sim::StopReason::Steps);
  EXPECT_EQ(session->core().pc(), 0xE003u);
  EXPECT_EQ(reg(*session, "SP"), 0x00FFu);
  // A plain instruction is stepped over as a step.
  EXPECT_EQ(session->stepOver().steps, 1u);
  EXPECT_EQ(session->core().pc(), 0xE006u);
  // BSR: the subroutine runs, the stop is behind the call.
  const sim::RunOutcome over = session->stepOver();
  EXPECT_EQ(over.reason, sim::StopReason::Until);
  EXPECT_EQ(over.steps, 3u);
  EXPECT_EQ(session->core().pc(), 0xE008u);
  EXPECT_EQ(reg(*session, "A"), 0x2Au);
  EXPECT_EQ(reg(*session, "SP"), 0x00FFu);
}

TEST(SimSession, StepIntoACallStopsAtItsFirstInstruction) {
  auto session = program();
  session->runTo(0xE006);
  session->step();
  EXPECT_EQ(session->core().pc(), 0xE00Du);
  EXPECT_EQ(reg(*session, "SP"), 0x00FDu);
}

TEST(SimSession, RunToAnAddressAndBreakpointsStopWhereTheyAre) {
  auto session = program();
  EXPECT_EQ(session->runTo(0xE00B).reason, sim::StopReason::Until);
  EXPECT_EQ(session->core().pc(), 0xE00Bu);
  ASSERT_EQ(session->core().portChanges().size(), 1u);
  EXPECT_EQ(session->core().portChanges()[0].port, "PORTA");
  EXPECT_EQ(session->core().portChanges()[0].value, 0x40u);
  // Run to where the program already is: once round the loop.
  EXPECT_EQ(session->runTo(0xE00B).steps, 5u);
  EXPECT_EQ(session->core().pc(), 0xE00Bu);

  session->toggleBreakpoint(0xE00D);
  EXPECT_EQ(session->run().reason, sim::StopReason::Breakpoint);
  EXPECT_EQ(session->core().pc(), 0xE00Du);
  // From the breakpoint itself the run goes on to its next visit.
  EXPECT_EQ(session->run().steps, 5u);
  EXPECT_EQ(session->core().pc(), 0xE00Du);
  session->toggleBreakpoint(0xE00D);
  EXPECT_TRUE(session->breakpoints().empty());
}

TEST(SimSession, EveryRunIsBoundedByTheCyclesOfTheSettingsCountedFromWhereItBegins) {
  auto session = program("cycles=1000");
  EXPECT_EQ(session->run().reason, sim::StopReason::Cycles);
  const uint64_t first = session->core().cycles();
  EXPECT_GE(first, 1000u);
  EXPECT_EQ(session->run().reason, sim::StopReason::Cycles);
  EXPECT_GE(session->core().cycles(), first + 1000);
  // A run to an address that is never reached ends there too.
  EXPECT_EQ(session->runTo(0x0000).reason, sim::StopReason::Cycles);
}

TEST(SimSession, RunStopsAtTheAddressOfTheSettings) {
  auto session = program("until=0xE00D");
  EXPECT_EQ(session->run().reason, sim::StopReason::Until);
  EXPECT_EQ(session->core().pc(), 0xE00Du);
  EXPECT_EQ(session->run().reason, sim::StopReason::Until);
  EXPECT_EQ(session->core().pc(), 0xE00Du);
  EXPECT_GT(session->core().cycles(), 20u);
}

TEST(SimSession, ResetGoesBackToTheStateAfterLoading) {
  auto session = program();
  session->toggleBreakpoint(0xE00B);
  session->runTo(0xE00D);
  session->runTo(0xE00B);
  session->reset();
  EXPECT_EQ(session->core().pc(), 0xE000u);
  EXPECT_EQ(session->core().cycles(), 0u);
  EXPECT_TRUE(session->core().portChanges().empty());
  EXPECT_FALSE(session->last());
  // The breakpoints are the user's, not the program's.
  EXPECT_EQ(session->breakpoints().count(0xE00B), 1u);
}

TEST(SimSession, AnUndefinedOpcodeIsAFaultWithItsMessage) {
  // 0x41 is one of the holes of the HC11's first opcode page.
  const uint8_t bytes[] = {0x01, 0x41};  // NOP, then the hole
  auto session = open("HC11 load=0xE000 start=0xE000", bytes, sizeof bytes);
  EXPECT_EQ(session->run().reason, sim::StopReason::Fault);
  EXPECT_TRUE(session->faulted());
  EXPECT_EQ(session->core().fault().message, "undefined opcode 0x41 at 0xE001");
  EXPECT_EQ(session->core().pc(), 0xE001u);

  session->reset();
  std::string report;
  EXPECT_FALSE(runHeadless(*session, report));
  EXPECT_EQ(report.substr(0, report.find('\n')), "fault: undefined opcode 0x41 at 0xE001 (after 1 instructions, 2 cycles)");
}

TEST(SimSession, AnUnknownProcessorOrAnUnreadableImageIsRefusedWithItsReason) {
  SimSettings settings;
  settings.cpu = "Z8000";
  std::string error;
  EXPECT_EQ(SimSession::open(settings, kProgram, sizeof kProgram, error), nullptr);
  EXPECT_EQ(error.rfind("There is no simulator for the processor Z8000; it simulates HC11", 0), 0u) << error;

  settings.cpu = "hc11";
  error.clear();
  const uint8_t text[] = "this is no object file";
  EXPECT_EQ(SimSession::open(settings, text, sizeof text - 1, error), nullptr);
  EXPECT_FALSE(error.empty());
}

// The processor comes from the settings: every core of the registry opens
// under its own name, in any case, and runs.
TEST(SimSession, EveryRegisteredCoreOpensByTheNameTheSettingsGive) {
  const uint8_t zeros[4] = {};
  for (const sim::CoreEntry& entry : sim::registeredCores()) {
    SCOPED_TRACE(entry.name);
    std::string lower = entry.name;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    auto session = open(lower + " load=0 start=0 cycles=100", zeros, sizeof zeros);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->core().cpuName(), entry.name);
    EXPECT_EQ(session->core().pc(), 0u);
    std::string report;
    runHeadless(*session, report);
    EXPECT_FALSE(report.empty());
  }
}

#ifdef ZEDE_BLINK
std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// LDS 3 + LDX 3 + BSET 7 = 13 cycles to the first change. Half period:
// BSR 6 + DELAY + BCLR 7 on, BSR 6 + DELAY + BRA 3 + BSET 7 off; DELAY =
// LDAB 2 + 10 x (LDY 4 + 7143 x (DEY 4 + BNE 3) + DECB 2 + BNE 3) + RTS 5
// = 500107 E cycles.
TEST(SimSession, TheExampleOnTheConsoleTogglesPA6AtItsHalfPeriod) {
  const std::string object = fileText(ZEDE_BLINK "/BLINK.MUF");
  ASSERT_FALSE(object.empty());
  auto session = open("HC11 cycles=2100000", reinterpret_cast<const uint8_t*>(object.data()), object.size());
  std::string report;
  ASSERT_TRUE(runHeadless(*session, report));
  EXPECT_EQ(report.substr(0, report.find('\n')).rfind("stopped at 0x", 0), 0u) << report;
  EXPECT_NE(report.find("cycle limit reached"), std::string::npos);
  EXPECT_NE(report.find("\nA="), std::string::npos) << report;
  const auto& changes = session->core().portChanges();
  ASSERT_EQ(changes.size(), 5u);
  EXPECT_EQ(changes[0].cycle, 13u);
  for (size_t i = 1; i < changes.size(); ++i) {
    EXPECT_EQ(changes[i].cycle - changes[i - 1].cycle, i % 2 ? 500120u : 500123u) << i;
    EXPECT_EQ(changes[i].value & 0x40, i % 2 ? 0u : 0x40u);
  }
  EXPECT_NE(report.find("          13  PORTA  0x40\n      500133  PORTA  0x00\n"), std::string::npos) << report;
}

TEST(SimSession, TheListingOfTheSameBuildGivesEachInstructionItsSourceLine) {
  const std::string object = fileText(ZEDE_BLINK "/BLINK.MUF");
  auto session = open("HC11 \"list=" ZEDE_BLINK "/BLINK.LST\"", reinterpret_cast<const uint8_t*>(object.data()),
                      object.size());
  ASSERT_TRUE(session->hasListing());
  EXPECT_EQ(session->sourceLine(0xE000), " LDS #STACK");
  EXPECT_EQ(session->sourceLine(0xE006), " BSET PORTA,X,LED       ; LED on");
  EXPECT_EQ(session->sourceLine(0xE007), "");
  // Users' paths hold blanks and "..".
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "dl sim listing" / "sub";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "BLINK.LST", std::ios::binary) << fileText(ZEDE_BLINK "/BLINK.LST");
  const std::string awkward = (folder / ".." / "sub" / "BLINK.LST").string();
  auto elsewhere = open("HC11 \"list=" + awkward + "\"", reinterpret_cast<const uint8_t*>(object.data()),
                        object.size());
  EXPECT_EQ(elsewhere->sourceLine(0xE009), " BSR DELAY");
  std::filesystem::remove_all(folder.parent_path());
  // A listing that cannot be read leaves the window without source lines.
  auto without = open("HC11 list=" ZEDE_BLINK "/NONE.LST", reinterpret_cast<const uint8_t*>(object.data()),
                      object.size());
  EXPECT_FALSE(without->hasListing());
}
#endif

}  // namespace
}  // namespace zede::downloaders
