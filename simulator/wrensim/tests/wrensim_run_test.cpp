// wrensim from its command line to its report, files and exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "wrensim_run.h"

namespace zede::wrensim {
namespace {

namespace fs = std::filesystem;

// A directory of its own for each test, removed with everything in it when the object goes out of
// scope, also after a failed ASSERT.
class Folder {
 public:
  Folder() {
    std::random_device seed;
    // The random number keeps test processes running side by side out of each other's files.
    path_ = fs::temp_directory_path() / ("wrensim test " + std::to_string(seed()));
    // "sub" has to exist, though nothing is stored in it: POSIX systems resolve "sub/.." through
    // the real directory, and every path from path() goes that way.
    fs::create_directories(path_ / "sub");
  }
  ~Folder() {
    std::error_code ignored;
    // The overload with an error code reports a failed removal without throwing. An exception
    // leaving a destructor would end the test program.
    fs::remove_all(path_, ignored);
  }
  // Paths go through a blank and a "..", as users' paths do.
  std::string path(const std::string& name) const { return (path_ / "sub" / ".." / name).string(); }
  void write(const std::string& name, const std::string& text) const {
    // Binary mode keeps line ends as they are given. The temporary stream closes at the end of the
    // statement, so the file is complete before wrensim opens it.
    std::ofstream(path(name), std::ios::binary) << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::ostringstream text;
    // A file that does not exist reads as empty text, so a missing output file shows up as a
    // failed comparison.
    text << in.rdbuf();
    return text.str();
  }

 private:
  fs::path path_;
};

struct Outcome {
  int status;
  std::string out, err;
};

// Runs the whole program in this process, with string streams in place of the console and no
// interrupt flag, so the status and both outputs can be compared.
Outcome wrensim(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = runWrensim(args, out, err, nullptr);
  return {status, out.str(), err.str()};
}

// E000 LDX #$1000; E003 BSET $00,X $40; E006 BCLR $00,X $40; E009 BRA $E003;
// the reset vector at FFFE.
const char kBlinkS19[] =
    "S00600004844521B\n"
    "S10EE000CE10001C00401D004020F862\n"
    "S105FFFEE0001D\n"
    "S9030000FC\n";

TEST(Wrensim, RunsToTheCycleLimitAndListsThePortChanges) {
  Folder f;
  f.write("blink.s19", kBlinkS19);
  // The lower-case name is deliberate: hc11 must find the same processor as HC11. No --start is
  // given, so the run begins at the reset vector, 0xE000.
  const Outcome r = wrensim({"--cpu", "hc11", f.path("blink.s19"), "--cycles", "30", "--regs"});
  // The error text is printed on failure, since it says why the status was not 0.
  EXPECT_EQ(r.status, 0) << r.err;
  // LDX 3, then BSET 7, BCLR 7, BRA 3 a turn: 10, 17, 20, 27, and the
  // BCLR that begins at 27 (below the limit) ends at 34.
  EXPECT_EQ(r.out,
            "stopped at 0xE009: cycle limit reached, 6 instructions, 34 cycles\n"
            "A=00 B=00 IX=1000 IY=0000 SP=0000 PC=E009 CCR=D4\n"
            "S=1 X=1 H=0 I=1 N=0 Z=1 V=0 C=0\n"
            "          10  PORTA  0x40\n"
            "          17  PORTA  0x00\n"
            "          27  PORTA  0x40\n"
            "          34  PORTA  0x00\n"
            "ports: PORTA=0x00 PORTB=0x00 PORTC=0x00 PORTD=0x00\n");
}

TEST(Wrensim, WritesTraceAndPortFiles) {
  Folder f;
  f.write("blink.s19", kBlinkS19);
  // Two steps are LDX with 3 cycles and BSET with 7, so the port changes once, at cycle 10. With
  // --ports the change goes to the file and is missing from the report, while the final port
  // states remain.
  const Outcome r = wrensim({"--cpu", "HC11", f.path("blink.s19"), "--steps", "2", "--trace", f.path("trace.txt"),
                         "--ports", f.path("ports.txt"), "--dump", "memory:0x1000-0x1000"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The dump comes last and shows the port's address, 0x1000, holding the bit BSET has just set.
  EXPECT_EQ(r.out,
            "stopped at 0xE006: step limit reached, 2 instructions, 10 cycles\n"
            "ports: PORTA=0x40 PORTB=0x00 PORTC=0x00 PORTD=0x00\n"
            "memory 1000: 40\n");
  EXPECT_EQ(f.read("ports.txt"), "          10  PORTA  0x40\n");
  // BSET changes memory and not a listed register other than the PC, so its line has no changes at
  // the end.
  EXPECT_EQ(f.read("trace.txt"),
            "         0  E000  CE 10 00      LDX #$1000             IX=1000\n"
            "         3  E003  1C 00 40      BSET $00,X $40\n");
}

TEST(Wrensim, AFaultEndsWithStatusOne) {
  Folder f;
  // E000 LDAA $102C: the serial port is not modelled.
  f.write("serial.hex", ":03E00000B6102C2B\n:02FFFE00E00021\n:00000001FF\n");
  // No limit is given: the fault ends the run, and the default cycle limit is far away.
  Outcome r = wrensim({"--cpu", "HC11", f.path("serial.hex")});
  EXPECT_EQ(r.status, 1);
  // Only the first line is compared. The access faults before LDAA completes, so neither the
  // instruction nor its cycles are counted.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "fault: unmodelled register SCCR1 at 0x102C (after 0 instructions, 0 cycles)");
  // Mapped as plain memory, it runs on into the zeros after it (TEST, undefined).
  f.write("map.txt", "plain memory 0x102C\n");
  r = wrensim({"--cpu", "HC11", f.path("serial.hex"), "--map", f.path("map.txt")});
  EXPECT_EQ(r.status, 1);
  // LDAA now completes in 4 cycles and counts as the one instruction. The PC moves on to 0xE003,
  // just past its three bytes.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "fault: undefined opcode 0x00 at 0xE003 (after 1 instructions, 4 cycles)");
}

TEST(Wrensim, BadCommandLinesAndFilesEndWithStatusTwo) {
  Folder f;
  f.write("blink.s19", kBlinkS19);
  f.write("text.txt", "hello\n");
  f.write("badmap.txt", "plain\n");
  // Port lines a chip cannot honour are refused, not dropped.
  f.write("mem.txt", "port LATCH mem 0x6000\n");
  f.write("io.txt", "port LATCH io 0x100\n");
  f.write("p1.txt", "port LEDS memory 0x90\n");
  // Each row is valid up to the one thing it gets wrong. With --load, text.txt is taken as raw
  // bytes, so its content does not matter to the map tests, but its six bytes cannot fit at
  // 0xFFFF. Some expected texts stop early, where a list of processors or a reason from the system
  // follows.
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--cpu", "HC12", f.path("blink.s19")}, "wrensim: no processor HC12; this wrensim runs "},
      {{"--cpu", "HC11", f.path("none.s19")}, "wrensim: cannot open " + f.path("none.s19") + ": "},
      {{"--cpu", "HC11", f.path("blink.s19"), "--map", f.path("none.txt")}, "wrensim: cannot open " + f.path("none.txt") + ": "},
      {{"--cpu", "HC11", f.path("text.txt")}, "wrensim: " + f.path("text.txt") + ": not a MUF"},
      {{"--cpu", "HC11", f.path("blink.s19"), "--map", f.path("badmap.txt")}, "wrensim: " + f.path("badmap.txt") + " line 1: "},
      {{"--cpu", "HC11", f.path("blink.s19"), "--map", f.path("mem.txt")},
       "wrensim: " + f.path("mem.txt") + ": the map names LATCH a port at mem 0x6000, where the HC11 can have none\n"},
      {{"--cpu", "Z80", f.path("text.txt"), "--load", "0", "--map", f.path("io.txt")},
       "wrensim: " + f.path("io.txt") + ": the map names LATCH a port at io 0x0100, where the Z80 can have none\n"},
      {{"--cpu", "8051", f.path("text.txt"), "--load", "0", "--map", f.path("p1.txt")},
       "wrensim: " + f.path("p1.txt") + ": the map names LEDS a port at memory 0x0090, where the 8051 can have none\n"},
      {{"--cpu", "HC11", f.path("blink.s19"), "--dump", "iram:0-1"}, "wrensim: the HC11 has no space iram"},
      {{"--cpu", "HC11", f.path("blink.s19"), "--trace", f.path("no dir/t.txt")}, "wrensim: cannot write "},
      {{"--cpu", "HC11", f.path("text.txt"), "--load", "0xFFFF"}, "wrensim: " + f.path("text.txt") + ": data at 0xFFFF"},
      {{"--steps", "x"}, "wrensim: --steps wants a number, not x\n(wrensim --help"},
  };
  for (const auto& c : cases) {
    const Outcome r = wrensim(c.args);
    EXPECT_EQ(r.status, 2) << c.error;
    // rfind from position 0 returns 0 only when the error begins with the expected text.
    EXPECT_EQ(r.err.rfind(c.error, 0), 0u) << r.err;
    // Standard output stays empty when the run is refused, so a script never finds half a report
    // there.
    EXPECT_EQ(r.out, "");
  }
}

TEST(Wrensim, HelpAndVersionNeedNothingElse) {
  Outcome r = wrensim({"--help"});
  EXPECT_EQ(r.status, 0);
  // Only the beginning is pinned, so the option list and the version number can change without
  // touching this test.
  EXPECT_EQ(r.out.rfind("usage: wrensim --cpu CPU OBJECT [options]\n", 0), 0u);
  r = wrensim({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("wrensim ", 0), 0u);
}

TEST(Wrensim, AnInterruptedRunReportsItsStateSoFar) {
  Folder f;
  f.write("blink.s19", kBlinkS19);
  // Set before the run starts, so the outcome does not depend on timing: the program stops on its
  // first address with nothing executed.
  std::atomic<bool> interrupt{true};
  std::ostringstream out, err;
  const int status = runWrensim({"--cpu", "HC11", f.path("blink.s19")}, out, err, &interrupt);
  // An interrupt has its own exit status but still prints the normal report.
  EXPECT_EQ(status, kInterrupted);
  EXPECT_EQ(out.str().substr(0, out.str().find('\n')), "stopped at 0xE000: interrupted, 0 instructions, 0 cycles");
}

}  // namespace
}  // namespace zede::wrensim
