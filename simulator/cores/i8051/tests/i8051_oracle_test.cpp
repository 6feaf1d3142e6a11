// The 8051 core against s51 (package sdcc-ucsim): every opcode from random
// starting states after one step, then random straight-line programs. All
// cases of a run go to one s51 process as one command script.
//
// 100 states per opcode and 1,000 programs; ZEDE_SIM_ORACLE_LONG=1 runs ten
// times as many.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "i8051_core.h"
#include "i8051_opcodes.h"
#include "oracle_process.h"

namespace zede::sim {
namespace {

constexpr unsigned kCode = 0, kIram = 1, kSfr = 2, kXram = 3;
// The registers compared besides internal RAM and the PC.
constexpr uint8_t kCompared[] = {0xE0, 0xF0, 0xD0, 0x81, 0x82, 0x83, 0x80, 0x90, 0xA0, 0xB0};
constexpr const char* kComparedNames[] = {"A", "B", "PSW", "SP", "DPL", "DPH", "P0", "P1", "P2", "P3"};
constexpr uint8_t kBitAddressable[] = {0x80, 0x90, 0xA0, 0xB0, 0xD0, 0xE0, 0xF0};

struct State {
  uint8_t iram[128] = {};
  uint8_t sfr[10] = {};  // as kCompared
  uint16_t pc = 0;
  uint8_t xram[3] = {};  // at the addresses the case names
};

struct Case {
  State before;
  std::vector<std::pair<uint16_t, uint8_t>> code, xram;
  uint16_t xramWatched[3] = {};
  unsigned steps = 1;
  std::string what;
  // Filled from our core.
  State after;
  uint64_t cycles = 0;
};

unsigned countScale() {
  const char* scale = std::getenv("ZEDE_SIM_ORACLE_LONG");
  return scale && *scale && std::string(scale) != "0" ? 10 : 1;
}

unsigned parity(uint8_t value) {
  unsigned ones = 0;
  for (; value; value &= uint8_t(value - 1)) ++ones;
  return ones & 1;
}

class Generator {
 public:
  explicit Generator(uint32_t seed) : random_(seed) {}
  uint8_t byte() { return uint8_t(random_()); }
  unsigned below(unsigned n) { return unsigned(random_() % n); }

  // Internal RAM mostly, else a register the core models.
  uint8_t direct() {
    if (below(10) < 7) return uint8_t(below(0x80));
    return kCompared[below(sizeof kCompared)];
  }
  uint8_t bit() {
    if (below(2)) return uint8_t(below(0x80));
    return uint8_t(kBitAddressable[below(sizeof kBitAddressable)] + below(8));
  }

  State state() {
    State s;
    for (uint8_t& b : s.iram) b = byte();
    for (uint8_t& b : s.sfr) b = byte();
    s.sfr[3] = uint8_t(0x08 + below(0x60));  // SP: room to push and pop
    const unsigned bank = s.sfr[2] & 0x18;
    s.iram[bank] &= 0x7F, s.iram[bank + 1] &= 0x7F;  // R0 and R1 point into the 128 bytes
    s.pc = uint16_t(0x0100 + below(0xE000));
    s.sfr[2] = uint8_t((s.sfr[2] & ~1) | parity(s.sfr[0]));  // P as the chip keeps it
    return s;
  }

  // The instruction's bytes, its operands chosen the way the table's fields say.
  std::vector<uint8_t> instruction(uint8_t op) {
    const i8051::Opcode& info = i8051::kOpcodes[op];
    std::vector<uint8_t> bytes = {op};
    for (unsigned i = 1; i < info.length; ++i) bytes.push_back(byte());
    const std::string text = info.text;
    if (text.find("%d") != std::string::npos) bytes[1] = direct();
    if (text.find("%D") != std::string::npos) bytes[2] = direct();
    if (text.find("%b") != std::string::npos) bytes[1] = bit();
    return bytes;
  }

 private:
  std::mt19937 random_;
};

uint16_t dptrOf(const State& s) { return uint16_t(s.sfr[5] << 8 | s.sfr[4]); }

// The bytes that the instruction at `pc` may read outside itself: MOVC's
// code byte and MOVX's external RAM.
void addReadTargets(Case& c, Generator& gen, uint8_t op, uint16_t next) {
  State& s = c.before;
  // MOVC A,@A+DPTR: Intel adds A to DPTR in sixteen bits, so the address
  // wraps round at 64 KiB; s51 reads 0 beyond it. Such a DPTR is left out.
  if (op == 0x93 && dptrOf(s) + s.sfr[0] > 0xFFFF) c.before.sfr[5] &= 0x7F;
  const unsigned bank = s.sfr[2] & 0x18;
  const uint16_t p2 = uint16_t(s.sfr[8] << 8);
  c.xramWatched[0] = dptrOf(s);
  c.xramWatched[1] = uint16_t(p2 | s.iram[bank]);
  c.xramWatched[2] = uint16_t(p2 | s.iram[bank + 1]);
  for (uint16_t a : c.xramWatched) c.xram.push_back({a, gen.byte()});
  if (op == 0x83 || op == 0x93) {
    const uint16_t target = uint16_t((op == 0x83 ? next : dptrOf(s)) + s.sfr[0]);
    bool inside = false;
    for (const auto& [a, v] : c.code) inside |= a == target;
    if (!inside) c.code.push_back({target, gen.byte()});
  }
}

std::unique_ptr<Core> prepared(const Case& c) {
  MachineSetup setup;
  for (const char* port : {"P0", "P1", "P2", "P3"}) setup.inputs[port] = 0xFF;  // s51's pins float high
  auto core = make8051Core(setup);
  for (unsigned i = 0; i < 128; ++i) core->poke(kIram, i, c.before.iram[i]);
  for (unsigned i = 0; i < 10; ++i) core->poke(kSfr, kCompared[i], c.before.sfr[i]);
  for (const auto& [a, v] : c.code) core->poke(kCode, a, v);
  for (const auto& [a, v] : c.xram) core->poke(kXram, a, v);
  core->setPc(c.before.pc);
  return core;
}

State observe(const Core& core, const Case& c) {
  State s;
  for (unsigned i = 0; i < 128; ++i) s.iram[i] = uint8_t(core.peek(kIram, i));
  for (unsigned i = 0; i < 10; ++i) s.sfr[i] = uint8_t(core.peek(kSfr, kCompared[i]));
  s.pc = uint16_t(core.pc());
  for (unsigned i = 0; i < 3; ++i) s.xram[i] = uint8_t(core.peek(kXram, c.xramWatched[i]));
  return s;
}

// Runs the case on our core; false when it faulted (the case is then not one
// the oracle can judge: s51 has no such stop).
bool runOurs(Case& c) {
  auto core = prepared(c);
  for (unsigned i = 0; i < c.steps; ++i)
    if (!core->step()) return false;
  c.after = observe(*core, c);
  c.cycles = core->cycles();
  return true;
}

std::string hex(unsigned v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", v);
  return text;
}

void writeScript(std::ostream& out, const std::vector<Case>& cases) {
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    out << "set memory iram 0";
    for (uint8_t b : c.before.iram) out << ' ' << hex(b);
    out << '\n';
    for (unsigned i = 0; i < 10; ++i) out << "set memory sfr " << hex(kCompared[i]) << ' ' << hex(c.before.sfr[i]) << '\n';
    for (const auto& [a, v] : c.code) out << "set memory rom " << hex(a) << ' ' << hex(v) << '\n';
    for (const auto& [a, v] : c.xram) out << "set memory xram " << hex(a) << ' ' << hex(v) << '\n';
    out << "pc " << hex(c.before.pc) << "\nstep " << c.steps << "\ndump iram 0 0x7f\n";
    for (uint8_t r : kCompared) out << "dump sfr " << hex(r) << ' ' << hex(r) << '\n';
    for (uint16_t a : c.xramWatched) out << "dump xram " << hex(a) << ' ' << hex(a) << '\n';
    out << "expression " << 900000000 + k << '\n';
  }
  out << "quit\n";
}

// One line of a dump: "0x30   01 02 ..." or "0xe0 ACC:   0b01011010 0x5a ...".
std::vector<unsigned> dumpValues(const std::string& line) {
  std::istringstream in(line);
  std::string address, word;
  in >> address;
  std::vector<unsigned> out;
  while (in >> word) {
    if (out.empty() && word.size() > 1 && word.back() == ':') {  // a named register: the value follows its binary form
      in >> word >> word;
      if (word.rfind("0x", 0) != 0) return {};
      return {unsigned(std::stoul(word, nullptr, 16))};
    }
    if (word.size() != 2 || !std::isxdigit(uint8_t(word[0])) || !std::isxdigit(uint8_t(word[1]))) break;
    out.push_back(unsigned(std::stoul(word, nullptr, 16)));
    if (out.size() == 8) break;
  }
  return out;
}

// A row of a memory dump: its address, then up to eight bytes in the
// columns from 26 on (s51 starts a new row where it marks the stack, so a
// row may hold fewer; the characters after the bytes may look like hex).
std::pair<unsigned, std::vector<unsigned>> dumpRow(const std::string& line) {
  std::vector<unsigned> values;
  if (line.rfind("0x", 0) != 0 || line.size() < 28) return {0, values};
  const unsigned address = unsigned(std::stoul(line.substr(2, 6), nullptr, 16));
  for (size_t at = 26; at + 2 <= line.size() && values.size() < 8 && line[at] != ' '; at += 3)
    values.push_back(unsigned(std::stoul(line.substr(at, 2), nullptr, 16)));
  return {address, values};
}

struct OracleResult {
  State state;
  uint64_t ticks = 0;
  bool parsed = false;
};

std::vector<OracleResult> parseOutput(const std::string& text, size_t count) {
  std::vector<OracleResult> results(count);
  std::istringstream in(text);
  std::string line;
  std::vector<std::string> chunk;
  size_t k = 0;
  while (std::getline(in, line) && k < count) {
    if (line == std::to_string(900000000 + k)) {
      OracleResult& r = results[k++];
      size_t i = 0;
      while (i < chunk.size() && chunk[i].find(" ticks") == std::string::npos) ++i;
      if (i == chunk.size()) goto next;
      if (chunk[i].find("stepped ") == std::string::npos) goto next;
      r.ticks = std::stoull(chunk[i].substr(chunk[i].rfind("stepped ") + 8));
      while (i < chunk.size() && chunk[i].rfind("F 0x", 0) != 0) ++i;
      ++i;
      for (unsigned filled = 0; filled < 128;) {
        if (i + 10 + 3 >= chunk.size()) goto next;
        const auto [address, values] = dumpRow(chunk[i++]);
        if (values.empty() || address + values.size() > 128) goto next;
        for (size_t b = 0; b < values.size(); ++b) r.state.iram[address + b] = uint8_t(values[b]);
        filled += unsigned(values.size());
      }
      for (unsigned s = 0; s < 10; ++s) {
        const auto values = dumpValues(chunk[i++]);
        if (values.empty()) goto next;
        r.state.sfr[s] = uint8_t(values[0]);
      }
      for (unsigned x = 0; x < 3; ++x) {
        const auto values = dumpValues(chunk[i++]);
        if (values.empty()) goto next;
        r.state.xram[x] = uint8_t(values[0]);
      }
      r.parsed = true;
    next:
      chunk.clear();
      continue;
    }
    // s51 echoes each command of its script before the command's output.
    // A run of several steps adds its time and the host's after the stop.
    static constexpr const char* kEchoes[] = {"set ",  "dump ", "pc ",        "step ",
                                              "expression ", "quit", "Simulated ", "Host usage"};
    bool echo = false;
    for (const char* e : kEchoes) echo |= line.rfind(e, 0) == 0;
    if (!echo) chunk.push_back(line);
  }
  return results;
}

// s51 reports the PC it stopped at in the line before the register display.
std::vector<uint16_t> parseStops(const std::string& text) {
  std::vector<uint16_t> pcs;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("Stop at 0x", 0) == 0) pcs.push_back(uint16_t(std::stoul(line.substr(8, 8), nullptr, 16)));
  return pcs;
}

std::string describe(const Case& c, const State& oracle, uint64_t oracleCycles) {
  std::ostringstream out;
  out << c.what << " at " << hex(c.before.pc) << ":";
  for (unsigned i = 0; i < 10; ++i)
    if (c.after.sfr[i] != oracle.sfr[i])
      out << ' ' << kComparedNames[i] << " ours " << hex(c.after.sfr[i]) << " s51 " << hex(oracle.sfr[i])
          << " (before " << hex(c.before.sfr[i]) << ")";
  for (unsigned i = 0; i < 128; ++i)
    if (c.after.iram[i] != oracle.iram[i])
      out << " iram " << hex(i) << " ours " << hex(c.after.iram[i]) << " s51 " << hex(oracle.iram[i]);
  for (unsigned i = 0; i < 3; ++i)
    if (c.after.xram[i] != oracle.xram[i]) out << " xram " << hex(c.xramWatched[i]) << " differs";
  if (c.after.pc != oracle.pc) out << " PC ours " << hex(c.after.pc) << " s51 " << hex(oracle.pc);
  if (c.cycles != oracleCycles) out << " cycles ours " << c.cycles << " s51 " << oracleCycles;
  return out.str();
}

// Where s51 departs from Intel's reading, the comparison follows Intel.
void followTheManufacturer(const Case& c, State& oracle) {
  const uint8_t op = c.code.empty() ? 0 : c.code[0].second;
  // Intel: P is "set/cleared by hardware each instruction cycle" from A; s51
  // keeps a P that an instruction wrote into PSW itself.
  oracle.sfr[2] = uint8_t((oracle.sfr[2] & ~1) | parity(oracle.sfr[0]));
  // POP SP: Intel's operation is "(direct) <- ((SP)); (SP) <- (SP) - 1", so
  // SP ends one below the popped byte; s51 leaves the popped byte.
  if (c.steps == 1 && op == 0xD0 && c.code[1].second == 0x81) oracle.sfr[3] = uint8_t(oracle.sfr[3] - 1);
}

// For each case, "" where our core and s51 agree, else what differs.
struct Oracle {
  std::string s51;
  test::ScratchDirectory scratch;
};

std::vector<std::string> differences(const Oracle& oracle, const std::vector<Case>& cases) {
  std::ostringstream script;
  writeScript(script, cases);
  const std::string output = test::runScript(oracle.s51 + " -b -t 8051 -C", script.str(), oracle.scratch.file("cases.txt"));
  test::writeText(oracle.scratch.file("output.txt"), output);
  const std::vector<OracleResult> results = parseOutput(output, cases.size());
  const std::vector<uint16_t> stops = parseStops(output);
  std::vector<std::string> out(cases.size());
  for (size_t k = 0; k < cases.size(); ++k) {
    if (!results[k].parsed || k >= stops.size()) {
      out[k] = "cannot read s51's answer to " + cases[k].what;
      continue;
    }
    State oracle = results[k].state;
    oracle.pc = stops[k];
    followTheManufacturer(cases[k], oracle);
    const uint64_t oracleCycles = results[k].ticks / 12;  // s51 counts oscillator periods
    const State& ours = cases[k].after;
    const bool same = std::equal(std::begin(ours.iram), std::end(ours.iram), std::begin(oracle.iram)) &&
                      std::equal(std::begin(ours.sfr), std::end(ours.sfr), std::begin(oracle.sfr)) &&
                      std::equal(std::begin(ours.xram), std::end(ours.xram), std::begin(oracle.xram)) &&
                      ours.pc == oracle.pc && cases[k].cycles == oracleCycles;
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
    const uint16_t pc = n ? prefixes[n - 1].after.pc : program.before.pc;
    steps += "\n  " + hex(pc) + " " + core->disassemble(pc).text;
    if (!found[n].empty()) return "first after step " + std::to_string(n + 1) + ": " + found[n] + steps;
  }
  return "no single step differs";
}

void compareWithS51(std::vector<Case>& cases) {
  Oracle oracle;
  oracle.s51 = test::findProgram("s51");
  if (oracle.s51.empty()) GTEST_SKIP() << "s51 is not installed (Debian package sdcc-ucsim)";
  ASSERT_TRUE(oracle.scratch.made());
  const std::vector<std::string> found = differences(oracle, cases);
  unsigned mismatches = 0;
  for (size_t k = 0; k < cases.size(); ++k) {
    if (found[k].empty() || ++mismatches > 20) continue;
    ADD_FAILURE() << found[k] << (cases[k].steps > 1 ? "\n" + firstDifferingStep(oracle, cases[k]) : "");
  }
  EXPECT_EQ(mismatches, 0u) << "cases that differ from s51, of " << cases.size();
}

TEST(I8051Oracle, EveryOpcodeAfterOneStepFromRandomStates) {
  const unsigned perOpcode = 100 * countScale();
  Generator gen(0x8051);
  std::vector<Case> cases;
  for (unsigned op = 0; op < 256; ++op) {
    if (!i8051::kOpcodes[op].text) continue;
    for (unsigned n = 0; n < perOpcode;) {
      Case c;
      c.before = gen.state();
      const std::vector<uint8_t> bytes = gen.instruction(uint8_t(op));
      for (size_t i = 0; i < bytes.size(); ++i) c.code.push_back({uint16_t(c.before.pc + i), bytes[i]});
      addReadTargets(c, gen, uint8_t(op), uint16_t(c.before.pc + bytes.size()));
      c.what = "opcode " + hex(op);
      if (!runOurs(c)) continue;  // a state our model stops on (checked by the core's own tests)
      cases.push_back(std::move(c));
      ++n;
    }
  }
  compareWithS51(cases);
}

// Programs of 50 instructions at 0x0100; every jump goes forward to one of
// the program's instructions, so each runs through to its end.
TEST(I8051Oracle, RandomStraightLinePrograms) {
  const unsigned programs = 1000 * countScale();
  constexpr unsigned kLength = 50;
  constexpr uint16_t kStart = 0x0100;
  Generator gen(0x51);
  std::vector<uint8_t> usable;
  for (unsigned op = 0; op < 256; ++op)
    // Not the returns and JMP @A+DPTR, which leave the program; not MOVC and
    // the MOVX reads, whose addresses wander to bytes s51 keeps from earlier
    // cases (each is compared on its own above).
    if (i8051::kOpcodes[op].text && op != 0x22 && op != 0x32 && op != 0x73 && op != 0x83 && op != 0x93 &&
        op != 0xE0 && op != 0xE2 && op != 0xE3)
      usable.push_back(uint8_t(op));
  std::vector<Case> cases;
  while (cases.size() < programs) {
    std::vector<std::vector<uint8_t>> instructions;
    std::vector<uint16_t> starts;
    uint16_t at = kStart;
    for (unsigned i = 0; i < kLength; ++i) {
      instructions.push_back(gen.instruction(usable[gen.below(unsigned(usable.size()))]));
      starts.push_back(at);
      at = uint16_t(at + instructions.back().size());
    }
    starts.push_back(at);  // the end
    for (unsigned i = 0; i < kLength; ++i) {
      std::vector<uint8_t>& b = instructions[i];
      const uint8_t op = b[0];
      const uint16_t next = starts[i + 1];
      const uint16_t target = starts[i + 1 + gen.below(kLength - i)];
      const std::string text = i8051::kOpcodes[op].text;
      if (op == 0xD0 && b[1] == 0x81) b[1] = 0x30;  // POP SP: s51 departs from Intel, see above
      // RS1 and RS0 select the register bank however they are written
      // (Intel); s51 switches banks only on a write of the whole PSW, so a
      // bit write to them would part the two for the rest of the program.
      const bool writesBit = op == 0x10 || op == 0x92 || op == 0xB2 || op == 0xC2 || op == 0xD2;
      if (writesBit && (b[1] == 0xD3 || b[1] == 0xD4)) b[1] = 0xD5;
      // P: s51 keeps a P set or cleared as a bit where Intel's P follows A
      // (see followTheManufacturer), which a later read of PSW would carry on.
      if (writesBit && b[1] == 0xD0) b[1] = 0xD5;
      if ((op & 0x0F) == 0x01) {
        b[1] = uint8_t(target);  // the program lies in one 2 KiB page
      } else if (op == 0x02 || op == 0x12) {
        b[1] = uint8_t(target >> 8), b[2] = uint8_t(target);
      } else if (text.find("%r") != std::string::npos) {
        b.back() = uint8_t(target - next);  // within 127: fifty instructions of at most 3 bytes
        if (target - next > 127) b.back() = 0;
      }
    }
    Case c;
    c.before = gen.state();
    c.before.pc = kStart;
    for (unsigned i = 0; i < kLength; ++i)
      for (size_t j = 0; j < instructions[i].size(); ++j) c.code.push_back({uint16_t(starts[i] + j), instructions[i][j]});
    addReadTargets(c, gen, 0, 0);
    c.what = "program " + std::to_string(cases.size());
    // Our core tells how many instructions the program runs.
    auto core = prepared(c);
    unsigned steps = 0;
    bool faulted = false;
    while (core->pc() != starts[kLength] && steps <= kLength && !faulted) faulted = !core->step(), ++steps;
    if (faulted || core->pc() != starts[kLength]) continue;
    c.steps = steps;
    if (!runOurs(c)) continue;
    cases.push_back(std::move(c));
  }
  compareWithS51(cases);
}

}  // namespace
}  // namespace zede::sim
