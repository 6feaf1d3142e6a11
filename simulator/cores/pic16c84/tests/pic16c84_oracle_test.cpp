// The PIC16C84 core against gpsim: every instruction from random starting
// states after one step, then random straight-line programs. The words are
// assembled by gpasm into a .cod file; a gpsim script sets each case's
// state, steps and dumps the file registers. One gpsim process runs a
// program memory full of cases.
//
// 100 states per instruction and 1,000 programs; ZEDE_SIM_ORACLE_LONG=1 runs
// ten times as many.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>

#include "oracle_process.h"
#include "pic16c84_core.h"

namespace zede::sim {
namespace {

constexpr unsigned kProgram = 0, kFile = 1;
// Compared besides W and the PC: STATUS, FSR, the ports and PCLATH, the RAM,
// TRISA and TRISB, and OPTION (mapped as plain memory for the OPTION
// instruction).
std::vector<uint8_t> comparedFiles() {
  std::vector<uint8_t> out = {0x03, 0x04, 0x05, 0x06, 0x0A};
  for (uint8_t a = 0x0C; a <= 0x2F; ++a) out.push_back(a);
  out.insert(out.end(), {0x81, 0x85, 0x86});
  return out;
}
const std::vector<uint8_t> kCompared = comparedFiles();

unsigned countScale() {
  const char* scale = std::getenv("ZEDE_SIM_ORACLE_LONG");
  return scale && *scale && std::string(scale) != "0" ? 10 : 1;
}

struct State {
  uint8_t w = 0;
  std::vector<uint8_t> files = std::vector<uint8_t>(kCompared.size());
  uint16_t pc = 0;
  uint8_t intcon = 0;
};

struct Case {
  State before;
  std::vector<std::pair<uint16_t, uint16_t>> words;
  unsigned steps = 1;
  std::string what;
  State after;
  uint64_t cycles = 0;
};

MachineSetup oracleSetup() {
  MachineSetup setup;
  setup.plain.push_back({"file", 0x81, 0x81});  // OPTION, for the OPTION instruction
  setup.plain.push_back({"file", 0x0B, 0x0B});  // INTCON, for RETFIE's GIE
  return setup;
}

std::unique_ptr<Core> prepared(const Case& c) {
  auto core = makePic16c84Core(oracleSetup());
  for (const auto& [a, w] : c.words) core->poke(kProgram, a, w);
  core->setRegister("W", c.before.w);
  for (size_t i = 0; i < kCompared.size(); ++i) core->poke(kFile, kCompared[i], c.before.files[i]);
  core->poke(kFile, 0x0B, c.before.intcon);
  core->setPc(c.before.pc);
  return core;
}

bool runOurs(Case& c) {
  auto core = prepared(c);
  for (unsigned i = 0; i < c.steps; ++i)
    if (!core->step()) return false;
  for (const Register& r : core->registers())
    if (r.name == "W") c.after.w = uint8_t(r.value);
  for (size_t i = 0; i < kCompared.size(); ++i) c.after.files[i] = uint8_t(core->peek(kFile, kCompared[i]));
  c.after.intcon = uint8_t(core->peek(kFile, 0x0B));
  c.after.pc = uint16_t(core->pc());
  c.cycles = core->cycles();
  return true;
}

class Generator {
 public:
  explicit Generator(uint32_t seed) : random_(seed) {}
  uint8_t byte() { return uint8_t(random_()); }
  unsigned below(unsigned n) { return unsigned(random_() % n); }

  // A file address the model simulates in either bank (no timer, EEPROM,
  // INTCON or OPTION), sometimes an unimplemented one.
  // Not the unimplemented addresses either: gpsim stops the simulation at
  // them, where the chip reads 0 (the core's own tests check that).
  uint8_t file(bool mayWritePcl = true) {
    static constexpr uint8_t kRegisters[] = {0x00, 0x02, 0x03, 0x04, 0x05, 0x06, 0x0A};
    if (below(10) < 3) {
      const uint8_t r = kRegisters[below(sizeof kRegisters)];
      return r == 0x02 && !mayWritePcl ? 0x0C : r;
    }
    return uint8_t(0x0C + below(0x24));
  }

  State state() {
    State s;
    s.w = byte();
    for (uint8_t& f : s.files) f = byte();
    // STATUS: IRP and RP1 kept clear, as the data sheet asks of the PIC16C84;
    // TO and PD as after power-on, as no write but SLEEP and CLRWDT changes them.
    s.files[0] = uint8_t((s.files[0] & 0x27) | 0x18);
    // FSR points at a register the model simulates, in either bank.
    s.files[1] = uint8_t(file() | (below(2) ? 0x80 : 0));
    if ((s.files[1] & 0x7F) < 0x04) s.files[1] = 0x0C;  // not STATUS or PCL: see instruction()
    s.files[2] &= 0x1F;  // PORTA has five latches
    // PCLATH: GOTO, CALL and writes to PCL stay in the 1K words. The chip
    // wraps a PC beyond round; gpsim stops there (the core's own tests
    // check the wrap).
    s.files[4] &= 0x03;
    s.files[kCompared.size() - 2] = 0;  // TRISA and TRISB: outputs, whose pins follow the latch
    s.files[kCompared.size() - 1] = 0;
    s.pc = 0;
    return s;
  }

  uint16_t instruction(unsigned kind, bool inProgram) {
    const uint16_t f = file(!inProgram), d = uint16_t(below(2) << 7), b = uint16_t(below(8) << 7);
    const uint16_t k8 = byte(), k11 = uint16_t(below(0x400));  // within the 1K words, see state()
    switch (kind) {
      case 0: return 0x0000;                        // NOP
      case 1: return uint16_t(0x0080 | f);          // MOVWF
      // CLRW: the data sheet leaves bits 6-0 free ("00 0001 0xxx xxxx"),
      // gpsim takes only 0x0103, the form Microchip's assembler writes, and
      // runs the others as a NOP. The core's own tests cover the others.
      case 2: return 0x0103;
      case 3: return uint16_t(0x0180 | (f == 0x03 ? 0x0C : f));  // CLRF, not STATUS (see below)
      case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 13:
      case 14: case 15: case 16: case 17:  // SUBWF ... INCFSZ
        // Not into STATUS where the instruction sets flags: the data sheet
        // disables the write of Z, DC and C then ("000u u1uu" after CLRF
        // STATUS), gpsim writes them. The core's own tests check it.
        // Nor DECFSZ or INCFSZ into PCL: whether a skip still follows a
        // computed jump the data sheet does not say (the core jumps, gpsim
        // skips the word it jumped to).
        if ((kind == 13 || kind == 17) && f == 0x02 && d) return uint16_t((kind - 2) << 8 | 0x0C);
        return uint16_t((kind - 2) << 8 | d | (f == 0x03 && kind != 16 ? 0x0C : f));
      case 18: case 19: case 20: case 21:           // BCF BSF BTFSC BTFSS
        return uint16_t(0x1000 | (kind - 18) << 10 | b | f);
      case 22: return uint16_t(0x2000 | k11);       // CALL
      case 23: return uint16_t(0x2800 | k11);       // GOTO
      case 24: return uint16_t(0x3000 | below(4) << 8 | k8);  // MOVLW
      case 25: return uint16_t(0x3800 | k8);        // IORLW
      case 26: return uint16_t(0x3900 | k8);        // ANDLW
      case 27: return uint16_t(0x3A00 | k8);        // XORLW
      case 28: return uint16_t(0x3C00 | below(2) << 8 | k8);  // SUBLW
      case 29: return uint16_t(0x3E00 | below(2) << 8 | k8);  // ADDLW
      case 30: return 0x0064;                       // CLRWDT
      case 31: return uint16_t(0x0065 + below(2));  // TRIS PORTA, PORTB
      case 32: return 0x0062;                       // OPTION
      case 33: return 0x0008;                       // RETURN (after a CALL)
      case 34: return uint16_t(0x3400 | below(4) << 8 | k8);  // RETLW (after a CALL)
      case 35: return 0x0009;                       // RETFIE (after a CALL)
    }
    return 0;
  }
  static constexpr unsigned kKinds = 36, kFirstReturn = 33;

 private:
  std::mt19937 random_;
};

std::string hex(unsigned v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", v);
  return text;
}

// gpasm's source for the batch: each word where its case puts it.
std::string assembly(const std::vector<Case>& cases) {
  std::ostringstream out;
  out << "\tlist p=16c84\n\t__config 0x3FF9\n";  // XT, no watchdog: nothing but the program runs
  std::map<uint16_t, uint16_t> words;  // cases that share a program share its words
  for (const Case& c : cases)
    for (const auto& [a, w] : c.words) words[a] = w;
  for (const auto& [a, w] : words) out << "\torg " << hex(a) << "\n\tdw " << hex(w) << "\n";
  out << "\tend\n";
  return out.str();
}

void writeScript(std::ostream& out, const std::vector<Case>& cases) {
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    // The PC first: gpsim clears PCLATH when the PC is set.
    out << "pc = " << hex(c.before.pc) << "\nW = " << hex(c.before.w) << "\n";
    for (size_t i = 0; i < kCompared.size(); ++i) out << "reg(" << hex(kCompared[i]) << ") = " << hex(c.before.files[i]) << "\n";
    out << "reg(0xb) = " << hex(c.before.intcon) << "\necho before " << k
        << "\nstopwatch\n";
    // One "step" command an instruction: gpsim's "step N" counts cycles.
    for (unsigned i = 0; i < c.steps; ++i) out << "step\n";
    out << "echo after " << k << "\nx\nstopwatch\n";
  }
  out << "quit\n";
}

struct OracleResult {
  State state;
  uint64_t cycles = 0;
  bool parsed = false;
};

uint64_t stopwatchValue(const std::string& line) { return std::stoull(line.substr(1), nullptr, 16); }

std::vector<OracleResult> parseOutput(const std::string& text, size_t count) {
  std::vector<OracleResult> results(count);
  std::istringstream in(text);
  std::string line;
  size_t k = 0;
  uint64_t start = 0;
  enum { Seeking, Before, After } where = Seeking;
  uint8_t rows[0x100] = {};
  while (std::getline(in, line) && k < count) {
    if (line == "before " + std::to_string(k)) {
      where = Before;
    } else if (line == "after " + std::to_string(k)) {
      where = After;
    } else if (where == Before && line.rfind("$", 0) == 0) {
      start = stopwatchValue(line);
    } else if (where == After) {
      OracleResult& r = results[k];
      if (line.size() > 6 && line[4] == ':' && std::isxdigit(uint8_t(line[0]))) {
        const unsigned base = unsigned(std::stoul(line.substr(0, 4), nullptr, 16));
        for (unsigned i = 0; i < 16 && base + i < 0x100u; ++i) {
          const std::string cell = line.substr(7 + 3 * i, 2);
          rows[base + i] = cell == "--" ? 0 : uint8_t(std::stoul(cell, nullptr, 16));
        }
      } else if (line.rfind("W = ", 0) == 0) {
        r.state.w = uint8_t(std::stoul(line.substr(4), nullptr, 16));
      } else if (line.rfind("pc = ", 0) == 0) {
        r.state.pc = uint16_t(std::stoul(line.substr(5), nullptr, 16));
      } else if (line.rfind("$", 0) == 0) {
        r.cycles = stopwatchValue(line) - start;
        for (size_t i = 0; i < kCompared.size(); ++i) r.state.files[i] = rows[kCompared[i]];
        r.state.intcon = rows[0x0B];
        r.parsed = true;
        ++k;
        where = Seeking;
      }
    }
  }
  return results;
}

std::string describe(const Case& c, const State& oracle, uint64_t oracleCycles) {
  std::ostringstream out;
  out << c.what << ":";
  if (c.after.w != oracle.w) out << " W ours " << hex(c.after.w) << " gpsim " << hex(oracle.w);
  for (size_t i = 0; i < kCompared.size(); ++i)
    if (c.after.files[i] != oracle.files[i])
      out << " file " << hex(kCompared[i]) << " ours " << hex(c.after.files[i]) << " gpsim " << hex(oracle.files[i])
          << " (before " << hex(c.before.files[i]) << ")";
  if ((c.after.pc & 0x3FF) != (oracle.pc & 0x3FF)) out << " PC ours " << hex(c.after.pc) << " gpsim " << hex(oracle.pc);
  if (c.cycles != oracleCycles) out << " cycles ours " << c.cycles << " gpsim " << oracleCycles << " (to " << hex(c.after.pc) << ")";
  return out.str();
}

// Where gpsim departs from the data sheet, the comparison follows the data
// sheet.
void followTheDataSheet(const Case& c, State& oracle, uint64_t& cycles) {
  // TRISA: "---1 1111", five bits that read back; gpsim keeps a sixth.
  oracle.files[kCompared.size() - 2] &= 0x1F;
  (void)cycles;
  // RETFIE: "TOS -> PC, 1 -> GIE"; gpsim leaves GIE clear.
  if (c.what.find("RETFIE") != std::string::npos) oracle.intcon |= 0x80;
}

// Whether gpsim can judge the instruction the core is about to run in a
// program: not a read of TRISA (gpsim keeps six bits of it, the chip five),
// not a read of a port with input pins (gpsim's unconnected pins read
// otherwise than our setup's inputs), not a write to PCL through INDF
// (gpsim gives it one cycle, the data sheet two), not INDF through an FSR
// of 0 (the data sheet reads 00h, gpsim otherwise), no GOTO or CALL that
// PCLATH sends beyond the 1K words (see state()), not an unimplemented
// address through INDF (gpsim stops), and no pin made an input (gpsim shows
// a port's pins, which pull-ups and floating inputs change). Each of these
// is compared by itself above, or by the core's own tests.
bool gpsimCanJudge(const Core& core) {
  const uint16_t word = uint16_t(core.peek(kProgram, core.pc() & 0x3FF));
  if (word == 0x0065 || word == 0x0066) return false;
  if ((word & 0x3000) == 0x2000 && (core.peek(kFile, 0x0A) & 0x18)) return false;  // beyond the 1K words
  const bool byteOp = (word & 0x3000) == 0 && word >= 0x0080 && (word & 0x3F80) != 0x0100;
  const bool bitOp = (word & 0x3000) == 0x1000;
  if (!byteOp && !bitOp) return true;
  const uint8_t status = uint8_t(core.peek(kFile, 0x03));
  const bool indirect = (word & 0x7F) == 0;
  const uint8_t address = indirect ? uint8_t(core.peek(kFile, 0x04)) : uint8_t(((status & 0x20) ? 0x80 : 0) | (word & 0x7F));
  const bool reads = !((word & 0x3F80) == 0x0080 || (word & 0x3F80) == 0x0180);
  const bool writes = bitOp ? (word & 0x0800) == 0 : (word & 0x0080) != 0;
  if (reads && address == 0x85) return false;
  if (reads && address == 0x05 && core.peek(kFile, 0x85) != 0) return false;
  if (reads && address == 0x06 && core.peek(kFile, 0x86) != 0) return false;
  if (indirect && (address & 0x7F) == 0x02 && writes) return false;
  if (indirect && ((address & 0x7F) == 0x07 || (address & 0x7F) >= 0x30)) return false;
  if (indirect && (address & 0x7F) == 0x00) return false;  // INDF itself: "will produce 00h"
  if ((address & 0x7F) == 0x0B) return false;  // INTCON: plain here for RETFIE, live in gpsim
  if (writes && (address == 0x85 || address == 0x86)) return false;
  return true;
}

struct Oracle {
  std::string gpasm, gpsim;
  test::ScratchDirectory scratch;
};

std::vector<std::string> differences(const Oracle& oracle, const std::vector<Case>& cases) {
  std::vector<std::string> out(cases.size());
  const std::string source = oracle.scratch.file("cases.asm"), object = oracle.scratch.file("cases.cod");
  test::writeText(source, assembly(cases));
  const std::string assembled =
      test::runCapturing(oracle.gpasm + " -o '" + oracle.scratch.file("cases.hex") + "' '" + source + "'");
  std::ostringstream script;
  writeScript(script, cases);
  const std::string output =
      test::runScript(oracle.gpsim + " -i -s '" + object + "' -c", script.str(), oracle.scratch.file("cases.stc"));
  test::writeText(oracle.scratch.file("output.txt"), output);
  const std::vector<OracleResult> results = parseOutput(output, cases.size());
  for (size_t k = 0; k < cases.size(); ++k) {
    if (!results[k].parsed) {
      out[k] = "cannot read gpsim's answer to " + cases[k].what + "\n" + assembled.substr(0, 400);
      continue;
    }
    State oracle = results[k].state;
    uint64_t oracleCycles = results[k].cycles;
    followTheDataSheet(cases[k], oracle, oracleCycles);
    const State& ours = cases[k].after;
    // The PIC16C84 implements 1K words: a PC beyond wraps round (the data
    // sheet), which gpsim shows masked.
    bool same = ours.w == oracle.w && ours.files == oracle.files && (ours.pc & 0x3FF) == (oracle.pc & 0x3FF) &&
                cases[k].cycles == oracleCycles;
    if (cases[k].what.find("RETFIE") != std::string::npos) same = same && (ours.intcon & 0x80) == (oracle.intcon & 0x80);
    if (!same) out[k] = describe(cases[k], oracle, oracleCycles);
  }
  return out;
}

// The first instruction of a program after which the two differ.
std::string firstDifferingStep(const Oracle& oracle, const Case& program) {
  std::vector<Case> prefixes;
  for (unsigned n = 1; n <= program.steps; ++n) {
    Case c = program;
    c.steps = n;
    runOurs(c);
    prefixes.push_back(c);
  }
  const std::vector<std::string> found = differences(oracle, prefixes);
  const auto core = prepared(program);
  std::string steps;
  for (unsigned n = 0; n < found.size(); ++n) {
    const State& before = n ? prefixes[n - 1].after : program.before;
    steps += "\n  " + hex(before.pc) + " " + core->disassemble(before.pc).text + "  (W " + hex(before.w) + ", STATUS " +
             hex(before.files[0]) + ", FSR " + hex(before.files[1]) + ")";
    if (!found[n].empty()) return "first after step " + std::to_string(n + 1) + ": " + found[n] + steps;
  }
  return "no single step differs";
}

void compareWithGpsim(const std::vector<std::vector<Case>>& batches) {
  Oracle oracle;
  oracle.gpsim = test::findProgram("gpsim"), oracle.gpasm = test::findProgram("gpasm");
  if (oracle.gpsim.empty() || oracle.gpasm.empty())
    GTEST_SKIP() << "gpsim or gpasm is not installed (Debian packages gpsim, gputils)";
  ASSERT_TRUE(oracle.scratch.made());
  unsigned mismatches = 0;
  size_t total = 0;
  for (const std::vector<Case>& batch : batches) {
    const std::vector<std::string> found = differences(oracle, batch);
    total += batch.size();
    for (size_t k = 0; k < batch.size(); ++k)
      if (!found[k].empty() && ++mismatches <= 20)
        ADD_FAILURE() << found[k] << (batch[k].steps > 2 ? "\n" + firstDifferingStep(oracle, batch[k]) : "");
  }
  EXPECT_EQ(mismatches, 0u) << "cases that differ from gpsim, of " << total;
}

constexpr unsigned kWordsPerBatch = 0x3F0;

TEST(Pic16c84Oracle, EveryInstructionAfterOneStepFromRandomStates) {
  const unsigned perKind = 100 * countScale();
  Generator gen(0x1684);
  std::vector<std::vector<Case>> batches(1);
  uint16_t next = 0;
  for (unsigned kind = 0; kind < Generator::kKinds; ++kind) {
    for (unsigned n = 0; n < perKind;) {
      // Every CALL is paired with a return, so gpsim's stack, which no
      // command empties, never fills up over the cases.
      const bool returns = kind >= Generator::kFirstReturn || kind == 22;
      if (next + 2u > kWordsPerBatch) batches.emplace_back(), next = 0;
      Case c;
      c.before = gen.state();
      c.before.pc = next;
      const uint16_t word = gen.instruction(kind, false);
      if (returns) {
        // A CALL to the next word puts the return address on the stack.
        c.words = {{next, uint16_t(0x2000 | (next + 1))}, {uint16_t(next + 1), kind == 22 ? uint16_t(0x0008) : word}};
        c.steps = 2;
      } else {
        c.words = {{next, word}};
      }
      c.what = "word " + hex(word) + " at " + hex(next) + (word == 0x0009 ? " (RETFIE)" : "");
      if (!runOurs(c)) continue;
      next = uint16_t(next + c.words.size());
      batches.back().push_back(std::move(c));
      ++n;
    }
  }
  compareWithGpsim(batches);
}

// Programs of 50 words; GOTO and CALL go forward to one of the program's
// words, no word writes PCL, so each runs through to its end. No returns:
// they are compared one by one above.
TEST(Pic16c84Oracle, RandomStraightLinePrograms) {
  const unsigned programs = 1000 * countScale();
  constexpr unsigned kLength = 50;
  Generator gen(0x84);
  std::vector<std::vector<Case>> batches(1);
  uint16_t base = 0;
  for (unsigned made = 0; made < programs;) {
    if (base + kLength + 1u > kWordsPerBatch) batches.emplace_back(), base = 0;
    Case c;
    c.before = gen.state();
    c.before.pc = base;
    for (unsigned i = 0; i < kLength; ++i) {
      unsigned kind = gen.below(Generator::kFirstReturn);
      if (kind == 22) kind = 23;  // GOTO for CALL: a CALL without its return would fill gpsim's stack
      uint16_t word = gen.instruction(kind, true);
      if ((word & 0x3000) == 0x2000) {  // CALL, GOTO: forward, in the first page
        const uint16_t target = uint16_t(base + i + 1 + gen.below(kLength - i));
        word = uint16_t((word & 0x3800) | target);
      }
      c.words.push_back({uint16_t(base + i), word});
    }
    c.what = "program " + std::to_string(made);
    auto core = prepared(c);
    unsigned steps = 0;
    bool faulted = false;
    const uint16_t end = uint16_t(base + kLength);
    bool judged = true;
    while (core->pc() != end && steps <= 2 * kLength && !faulted && judged)
      judged = gpsimCanJudge(*core), faulted = !core->step(), ++steps;
    if (faulted || !judged || core->pc() != end) continue;
    c.steps = steps;
    runOurs(c);
    base = uint16_t(end + 1);
    batches.back().push_back(std::move(c));
    ++made;
  }
  compareWithGpsim(batches);
}

}  // namespace
}  // namespace zede::sim
