// The Z80 core against sz80 (sdcc-ucsim). sz80 takes its commands from a
// file: each case sets memory and registers, steps, and prints registers,
// the memory the instruction may have written, and the port it may have
// written; a number after each case marks its end. The cases run in
// batches, one sz80 per batch, several batches at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <random>
#include <set>
#include <sstream>

#include "core_test_support.h"
#include "z80_core.h"
#include "z80_timing.h"

namespace zede::sim {
namespace {

// The register pairs sz80 shows, in the order of its regs16 space.
constexpr const char* kPairs[] = {"AF", "BC", "DE", "HL", "IX", "IY", "SP", "ALT_AF", "ALT_BC", "ALT_DE", "ALT_HL"};
constexpr unsigned kPairCount = 11;

// Bits 5 and 3 of F are undocumented; sz80 leaves them alone.
constexpr uint8_t kUndocumentedFlags = 0x28;
constexpr uint8_t kS = 0x80, kZ = 0x40, kH = 0x10, kPV = 0x04, kN = 0x02, kC = 0x01;

// Where sz80 departs from Zilog's tables. The cases follow Zilog; what
// sz80 does differently is not compared, and the hand-worked cases of
// z80_instruction_test.cpp check Zilog's reading there.
//
// T-states sz80 counts otherwise: Zilog's count and sz80's.
struct TStateDeparture {
  std::vector<uint8_t> prefix;
  uint8_t opcode;
  unsigned zilog, sz80;
};
const TStateDeparture kTStateDepartures[] = {
    {{}, 0x0B, 6, 7}, {{}, 0x1B, 6, 7}, {{}, 0x2B, 6, 7},  // DEC BC, DE, HL
    {{}, 0x34, 11, 7}, {{}, 0x35, 11, 7},                                     // INC (HL), DEC (HL)
    {{0xED}, 0x4B, 20, 15},                                                   // LD BC,(nn)
    {{0xED}, 0xA2, 16, 17}, {{0xED}, 0xA3, 16, 17},                           // INI, OUTI
};
// CB on (HL): 15 T-states, BIT 12; sz80 counts 8 as for a register. The
// repeating block instructions: 21 T-states for every turn but the last,
// sz80 counts 20; a CPIR's last turn on a match, 16, sz80 counts 21
// (both added where the case is compared).
int sz80Shortfall(const std::vector<uint8_t>& prefix, uint8_t opcode) {
  if (prefix == std::vector<uint8_t>{0xCB} && (opcode & 7) == 6) return (opcode >> 6) == 1 ? 4 : 7;
  for (const TStateDeparture& d : kTStateDepartures)
    if (d.prefix == prefix && d.opcode == opcode) return int(d.zilog) - int(d.sz80);
  return 0;
}
// Flags sz80 sets otherwise than Zilog:
// - DEC r, (HL), (IX+d): H clear where the low digit borrows (0xD0 - 1);
// - ADC and SBC, A and HL: the carry in left out of H;
// - AND: H clear, Zilog sets it;
// - RLA and RRA: S, Z and P/V changed, Zilog leaves them;
// - the CB rotates and shifts: P/V not the parity of the result;
// - IN r,(C): S, Z, H and P/V not set from the byte read;
// - RRD and RLD: F all ones or otherwise unrelated to the result;
// - CPI, CPD: C changed, Zilog leaves it; CPIR: H not that of the last
//   comparison;
// - INI, IND, OUTI, OUTD: N clear, Zilog sets it.
// sz80 also increments HL in CPD and CPDR and never ends INIR, INDR, OTIR
// or OTDR: those are not compared at all.

struct Case {
  std::string what;
  size_t encoding = 0;  // index into the list of encodings
  uint16_t at = 0;
  std::vector<uint8_t> code;
  uint16_t pairs[kPairCount] = {};
  std::vector<std::pair<uint16_t, uint8_t>> memory;  // set before, in order
  std::vector<uint16_t> watch;                       // compared after
  int outPort = -1;                                  // compared after when set
  uint8_t flagsIgnored = kUndocumentedFlags;
  int sz80Shortfall = 0;  // T-states sz80 counts fewer than Zilog
  bool repeats = false;   // a repeating block instruction, stepped to its end
  uint8_t input = 0;      // what every input port reads, the same for a whole batch
  unsigned steps = 1;       // sz80 steps; ours step until `end` where it is set
  int end = -1;
};

struct Result {
  uint16_t pc = 0;
  uint64_t cycles = 0;
  unsigned steps = 0;
  uint16_t pairs[kPairCount] = {};
  std::vector<uint8_t> watched;
  int out = -1;
  std::string error;
};

std::string hex(unsigned v) {
  char text[12];
  std::snprintf(text, sizeof text, "0x%X", v);
  return text;
}

void writeCommands(std::ostringstream& script, const Case& c, size_t index) {
  script << "set memory rom " << hex(c.at);
  for (uint8_t b : c.code) script << ' ' << hex(b);
  script << '\n';
  // Runs of consecutive addresses in one command.
  for (size_t i = 0; i < c.memory.size();) {
    script << "set memory rom " << hex(c.memory[i].first) << ' ' << hex(c.memory[i].second);
    for (++i; i < c.memory.size() && c.memory[i].first == c.memory[i - 1].first + 1; ++i)
      script << ' ' << hex(c.memory[i].second);
    script << '\n';
  }
  for (unsigned n = 0; n < kPairCount; ++n) script << "expression " << kPairs[n] << '=' << hex(c.pairs[n]) << '\n';
  if (c.outPort >= 0) script << "set memory outputs " << hex(unsigned(c.outPort)) << " 0x5A\n";
  script << "pc " << hex(c.at) << '\n';
  script << "step " << c.steps << '\n';
  script << "dump regs16 0 10\n";
  for (uint16_t address : c.watch) script << "expression rom[" << hex(address) << "]\n";
  if (c.outPort >= 0) script << "expression outputs[" << hex(unsigned(c.outPort)) << "]\n";
  script << "expression " << 900000000 + index << '\n';
  // sz80 takes interrupts of its own; none may come into a later case.
  if (c.code == std::vector<uint8_t>{0xFB}) script << "set memory rom 0 0xF3\npc 0\nstep\n";
}

std::vector<Result> runOracle(const std::vector<Case>& cases, uint8_t input) {
  std::ostringstream script;
  // No code analysis in dumps, and no stop where SP falls below sz80's default limit.
  script << "set option analyzer 0\n";
  script << "expression sp_limit=0\n";
  script << "fill inputs 0 0xFFFF " << hex(input) << '\n';
  // sz80 starts with random bytes, our core with zeros: what a case reads
  // without setting is the same on both.
  script << "fill rom 0 0xFFFF 0\n";
  for (size_t i = 0; i < cases.size(); ++i) writeCommands(script, cases[i], i);
  script << "quit\n";
  test::ScratchFile commands(".cmd");
  commands.write(script.str());
  int status = 0;
  std::string out = test::runCommand("timeout 300 sz80 -C " + commands.path() + " 2>&1", "", status);

  std::vector<Result> results(cases.size());
  std::istringstream lines(out);
  std::string line;
  size_t index = 0;
  std::vector<int> pending;  // what the next bare number answers: -1 memory, -2 port
  Result current;
  while (std::getline(lines, line) && index < cases.size()) {
    unsigned pc = 0, value16 = 0;
    unsigned long long ticks = 0;
    char name[16];
    // "Stop at 0x000102: (109) stepped 7 ticks", "0x1 BC:  0b0001... 0x1234 ..."
    if (std::sscanf(line.c_str(), "Stop at 0x%x: (%*d) stepped %llu ticks", &pc, &ticks) == 2) {
      current.pc = uint16_t(pc);
      current.cycles = ticks;
    } else if (std::sscanf(line.c_str(), "0x%*x %15[A-Z_]: 0b%*[01] 0x%x", name, &value16) == 2) {
      for (unsigned n = 0; n < kPairCount; ++n)
        if (std::string(name) == kPairs[n]) current.pairs[n] = uint16_t(value16);
    } else if (line.rfind("expression rom[", 0) == 0) {
      pending.push_back(-1);
    } else if (line.rfind("expression outputs[", 0) == 0) {
      pending.push_back(-2);
    } else if (line.rfind("expression 9", 0) == 0) {
      pending.push_back(-3);
    } else if (!line.empty() && std::all_of(line.begin(), line.end(), ::isdigit) && !pending.empty()) {
      int kind = pending.front();
      pending.erase(pending.begin());
      unsigned long value = std::stoul(line);
      if (kind == -1) current.watched.push_back(uint8_t(value));
      if (kind == -2) current.out = int(value);
      if (kind == -3) {
        if (value != 900000000 + index) current.error = "sz80 output out of step";
        results[index++] = current;
        current = Result();
      }
    }
  }
  for (; index < cases.size(); ++index) results[index].error = "no answer from sz80 (exit " + std::to_string(status) + ")";
  return results;
}

std::unique_ptr<Core> coreReading(uint8_t input) {
  MachineSetup setup;
  for (unsigned port = 0; port < 256; ++port) {
    char name[16];
    std::snprintf(name, sizeof name, "IN 0x%02X", port);
    setup.inputs[name] = input;
  }
  return makeZ80Core(setup);
}

// The case's code, memory and registers, and the PC at its start.
void setUp(Core& core, const Case& c) {
  for (size_t i = 0; i < c.code.size(); ++i) core.poke(0, uint32_t(c.at + i), c.code[i]);
  for (const auto& [address, value] : c.memory) core.poke(0, address, value);
  static constexpr const char* kAlternates[][2] = {{"A'", "F'"}, {"B'", "C'"}, {"D'", "E'"}, {"H'", "L'"}};
  for (unsigned n = 0; n < 7; ++n) core.setRegister(kPairs[n], c.pairs[n]);
  for (unsigned n = 0; n < 4; ++n) {
    core.setRegister(kAlternates[n][0], c.pairs[7 + n] >> 8);
    core.setRegister(kAlternates[n][1], c.pairs[7 + n] & 0xFF);
  }
  core.setPc(c.at);
  if (c.outPort >= 0) core.poke(1, uint32_t(c.outPort), 0x5A);
}

Result runCore(Core& core, const Case& c) {
  setUp(core, c);
  uint64_t cyclesBefore = core.cycles();
  Result r;
  unsigned n = 0;
  for (; c.end >= 0 ? core.pc() != unsigned(c.end) : n < c.steps; ++n) {
    if (n > 100000 || !core.step()) {
      r.error = n > 100000 ? "no end" : core.fault().message;
      return r;
    }
  }
  r.pc = uint16_t(core.pc());
  r.cycles = core.cycles() - cyclesBefore;
  r.steps = n;
  std::map<std::string, uint32_t> regs;
  for (const Register& reg : core.registers()) regs[reg.name] = reg.value;
  auto pairOf = [&](const char* high, const char* low) { return uint16_t(regs[high] << 8 | regs[low]); };
  const uint16_t values[kPairCount] = {pairOf("A", "F"), pairOf("B", "C"), pairOf("D", "E"), pairOf("H", "L"),
                                       uint16_t(regs["IX"]), uint16_t(regs["IY"]), uint16_t(regs["SP"]),
                                       pairOf("A'", "F'"), pairOf("B'", "C'"), pairOf("D'", "E'"), pairOf("H'", "L'")};
  std::copy(std::begin(values), std::end(values), r.pairs);
  for (uint16_t address : c.watch) r.watched.push_back(uint8_t(core.peek(0, address)));
  if (c.outPort >= 0) r.out = int(core.peek(1, uint32_t(c.outPort)));
  return r;
}

// Which bytes an instruction is: the prefixes, the opcode, where its
// displacement and operands go.
struct Encoding {
  std::vector<uint8_t> prefix;  // DD, FD, ED, CB, or DD CB
  uint8_t opcode = 0;
  bool displacement = false;
  unsigned operands = 0;  // bytes of n or nn after the opcode
};

unsigned mainOperands(uint8_t op) {
  const unsigned x = op >> 6, z = op & 7, q = (op >> 3) & 1, y = (op >> 3) & 7;
  if (x == 0 && z == 0 && y >= 2) return 1;           // DJNZ, JR
  if (x == 0 && z == 1 && q == 0) return 2;           // LD rr,nn
  if (x == 0 && z == 2 && y >= 4) return 2;           // LD (nn),HL/A ...
  if (x == 0 && z == 6) return 1;                     // LD r,n
  if (x == 3 && (z == 2 || z == 4)) return 2;         // JP cc, CALL cc
  if (x == 3 && z == 3 && y == 0) return 2;           // JP nn
  if (x == 3 && z == 3 && (y == 2 || y == 3)) return 1;  // OUT (n),A / IN A,(n)
  if (x == 3 && z == 5 && y == 1) return 2;           // CALL nn
  if (x == 3 && z == 6) return 1;                     // ALU n
  return 0;
}

bool usesMemoryOperand(uint8_t op) {
  const unsigned x = op >> 6, y = (op >> 3) & 7, z = op & 7;
  return (x == 1 && (y == 6 || z == 6) && op != 0x76) || (x == 2 && z == 6) || (x == 0 && y == 6 && z >= 4 && z <= 6);
}

std::vector<Encoding> documentedEncodings() {
  std::vector<Encoding> list;
  for (unsigned op = 0; op < 256; ++op) {
    if (op == 0xCB || op == 0xDD || op == 0xED || op == 0xFD || op == 0x76) continue;
    list.push_back({{}, uint8_t(op), false, mainOperands(uint8_t(op))});
  }
  for (unsigned op = 0; op < 256; ++op)
    if (op < 0x30 || op > 0x37) list.push_back({{0xCB}, uint8_t(op), false, 0});
  for (unsigned op = 0; op < 256; ++op) {
    // sz80 shows neither I nor R, nor the interrupt flip-flops LD A,I copies.
    if (!z80::edDocumented(uint8_t(op)) || op == 0x57 || op == 0x5F) continue;
    unsigned operands = (op & 0xC7) == 0x43 ? 2 : 0;
    list.push_back({{0xED}, uint8_t(op), false, operands});
  }
  for (uint8_t prefix : {uint8_t(0xDD), uint8_t(0xFD)}) {
    for (unsigned op = 0; op < 256; ++op) {
      if (!z80::indexedDocumented(uint8_t(op)) || op == 0xCB) continue;
      list.push_back({{prefix}, uint8_t(op), usesMemoryOperand(uint8_t(op)), mainOperands(uint8_t(op))});
    }
    for (unsigned op = 0; op < 256; ++op)
      if ((op & 7) == 6 && op != 0x36) list.push_back({{prefix, 0xCB}, uint8_t(op), true, 0});
  }
  return list;
}

bool isBlockRepeat(const Encoding& e) { return e.prefix == std::vector<uint8_t>{0xED} && e.opcode >= 0xB0; }

uint8_t flagsIgnored(const Encoding& e) {
  const bool cb = !e.prefix.empty() && e.prefix.back() == 0xCB;
  const bool ed = e.prefix == std::vector<uint8_t>{0xED};
  const unsigned x = e.opcode >> 6, y = (e.opcode >> 3) & 7, z = e.opcode & 7;
  uint8_t ignored = kUndocumentedFlags;
  if (cb) {
    if (x == 1) ignored |= kS | kPV;  // BIT: Zilog gives S and P/V as unknown
    if (x == 0) ignored |= kPV;       // sz80's parity
    return ignored;
  }
  if (ed) {
    if ((e.opcode & 0xC6) == 0x82) ignored |= kS | kH | kPV | kN;  // block I/O: Zilog: S, H, P/V unknown
    if (x == 1 && z == 0) ignored |= kS | kZ | kH | kPV;
    if (x == 1 && z == 2) ignored |= kH;  // ADC HL and SBC HL, as ADC and SBC A
    if (e.opcode == 0x67 || e.opcode == 0x6F) ignored = 0xFF;
    if ((e.opcode & 0xF7) == 0xA1) ignored |= kC;
    if (e.opcode == 0xB1) ignored |= kH;
    return ignored;
  }
  const bool alu = x == 2 || (x == 3 && z == 6);
  if (x == 0 && z == 5) ignored |= kH;                   // DEC
  if (alu && (y == 1 || y == 3)) ignored |= kH;          // ADC, SBC
  if (alu && y == 4) ignored |= kH;                      // AND
  if (e.opcode == 0x17 || e.opcode == 0x1F) ignored |= kS | kZ | kPV;
  return ignored;
}

// DAA as Zilog's table defines it: the rows of inputs it has a result for,
// after an addition (N clear) or a subtraction (N set). Other inputs are
// not BCD results and have no defined outcome.
struct DaaRow {
  bool n, c, h;
  uint8_t highFrom, highTo, lowFrom, lowTo;
};
constexpr DaaRow kDaaRows[] = {
    {false, false, false, 0x0, 0x9, 0x0, 0x9}, {false, false, false, 0x0, 0x8, 0xA, 0xF},
    {false, false, true, 0x0, 0x9, 0x0, 0x3},  {false, false, false, 0xA, 0xF, 0x0, 0x9},
    {false, false, false, 0x9, 0xF, 0xA, 0xF}, {false, false, true, 0xA, 0xF, 0x0, 0x3},
    {false, true, false, 0x0, 0x2, 0x0, 0x9},  {false, true, false, 0x0, 0x2, 0xA, 0xF},
    {false, true, true, 0x0, 0x3, 0x0, 0x3},   {true, false, false, 0x0, 0x9, 0x0, 0x9},
    {true, false, true, 0x0, 0x8, 0x6, 0xF},   {true, true, false, 0x7, 0xF, 0x0, 0x9},
    {true, true, true, 0x6, 0xF, 0x6, 0xF},
};

uint16_t daaInput(std::mt19937& random) {
  const DaaRow& row = kDaaRows[random() % (sizeof kDaaRows / sizeof kDaaRows[0])];
  auto in = [&](unsigned from, unsigned to) { return from + random() % (to - from + 1); };
  uint8_t a = uint8_t(in(row.highFrom, row.highTo) << 4 | in(row.lowFrom, row.lowTo));
  uint8_t f = uint8_t((random() & ~(kN | kC | kH)) | (row.n ? kN : 0) | (row.c ? kC : 0) | (row.h ? kH : 0));
  return uint16_t(a << 8 | f);
}

bool sz80Misses(const Encoding& e) {
  const bool ed = e.prefix == std::vector<uint8_t>{0xED};
  return ed && ((e.opcode & 0xF6) == 0xB2 || e.opcode == 0xA9 || e.opcode == 0xB9);
}

Case makeCase(const Encoding& e, std::mt19937& random) {
  auto pick = [&](unsigned low, unsigned high) {
    return uint16_t(std::uniform_int_distribution<unsigned>(low, high)(random));
  };
  Case c;
  c.at = pick(0x0000, 0x0F00);
  c.code = e.prefix;
  int8_t displacement = int8_t(random());
  if (e.prefix.size() == 2) {  // DD CB d op
    c.code.push_back(uint8_t(displacement));
    c.code.push_back(e.opcode);
  } else {
    c.code.push_back(e.opcode);
    if (e.displacement) c.code.push_back(uint8_t(displacement));
  }
  uint16_t nn = pick(0x1000, 0xFFFE);
  if (e.operands == 1) c.code.push_back(uint8_t(random()));
  if (e.operands == 2) {
    c.code.push_back(uint8_t(nn));
    c.code.push_back(uint8_t(nn >> 8));
  }
  // AF and the alternates anything; the pointers clear of the code.
  c.pairs[0] = uint16_t(random());
  for (unsigned n = 1; n < 7; ++n) c.pairs[n] = pick(0x1100, 0xFEF0);
  for (unsigned n = 7; n < kPairCount; ++n) c.pairs[n] = uint16_t(random());
  // The repeating block instructions a few turns: BC counts LDIR and CPIR,
  // B counts INIR and OTIR.
  if (isBlockRepeat(e)) {
    c.pairs[1] = pick(1, 6);
    c.end = c.at + 2;  // sz80 runs all turns in one step
    c.repeats = true;
  }
  if (e.prefix.empty() && e.opcode == 0x27) c.pairs[0] = daaInput(random);

  std::set<uint16_t> watch = {c.pairs[2], c.pairs[3], uint16_t(c.pairs[3] + 1),
                              uint16_t(c.pairs[6] - 2), uint16_t(c.pairs[6] - 1), c.pairs[6], uint16_t(c.pairs[6] + 1),
                              nn, uint16_t(nn + 1)};
  if (!isBlockRepeat(e)) watch.insert(c.pairs[1]);
  if (e.displacement) {
    uint16_t base = c.pairs[e.prefix[0] == 0xDD ? 4 : 5];
    watch.insert(uint16_t(base + displacement));
  }
  if (e.prefix == std::vector<uint8_t>{0xED} && e.opcode >= 0xA0) {
    for (int k = -7; k <= 7; ++k) {
      watch.insert(uint16_t(c.pairs[2] + k));
      watch.insert(uint16_t(c.pairs[3] + k));
    }
  }
  for (uint16_t address : watch) c.memory.push_back({address, uint8_t(random())});
  c.watch.assign(watch.begin(), watch.end());

  // OUT (n),A and OUT (C),r: the port the instruction names (sz80 keeps
  // its outputs by the low address byte, as the chip's decoding usually does).
  const bool ed = e.prefix == std::vector<uint8_t>{0xED};
  if (e.prefix.empty() && e.opcode == 0xD3) c.outPort = c.code[1];
  if (ed && (e.opcode & 0xC7) == 0x41) c.outPort = c.pairs[1] & 0xFF;
  c.flagsIgnored = flagsIgnored(e);
  c.sz80Shortfall = sz80Shortfall(e.prefix, e.opcode);

  std::ostringstream what;
  what << "code";
  for (uint8_t b : c.code) what << ' ' << hex(b);
  what << " at " << hex(c.at) << " AF=" << hex(c.pairs[0]) << " BC=" << hex(c.pairs[1]) << " DE=" << hex(c.pairs[2])
       << " HL=" << hex(c.pairs[3]) << " IX=" << hex(c.pairs[4]) << " IY=" << hex(c.pairs[5])
       << " SP=" << hex(c.pairs[6]);
  c.what = what.str();
  return c;
}

std::string differences(const Case& c, const Result& oracle, const Result& ours) {
  std::ostringstream text;
  if (!oracle.error.empty() || !ours.error.empty()) return "sz80: " + oracle.error + " ours: " + ours.error;
  if (oracle.pc != ours.pc) text << " PC sz80 " << hex(oracle.pc) << " ours " << hex(ours.pc) << ';';
  int64_t shortfall = c.sz80Shortfall + (c.repeats ? int64_t(ours.steps) - 1 : 0);
  // A CPIR that ends on a match before BC runs out: Zilog 16 for that
  // turn, sz80 21.
  if (c.code.size() == 2 && c.code[0] == 0xED && c.code[1] == 0xB1 && ours.pairs[1] != 0 && (ours.pairs[0] & kZ))
    shortfall -= 5;
  const int64_t zilog = int64_t(oracle.cycles) + shortfall;
  if (zilog != int64_t(ours.cycles))
    text << " T-states sz80 " << oracle.cycles << " (Zilog " << zilog << ") ours " << ours.cycles << ';';
  for (unsigned n = 0; n < kPairCount; ++n) {
    uint16_t mask = n == 0 ? uint16_t(0xFF00 | uint8_t(~c.flagsIgnored)) : n == 7 ? 0xFFD7 : 0xFFFF;
    if ((oracle.pairs[n] & mask) != (ours.pairs[n] & mask))
      text << ' ' << kPairs[n] << " sz80 " << hex(oracle.pairs[n]) << " ours " << hex(ours.pairs[n]) << ';';
  }
  for (size_t i = 0; i < c.watch.size() && i < oracle.watched.size() && i < ours.watched.size(); ++i) {
    if (oracle.watched[i] != ours.watched[i])
      text << " [" << hex(c.watch[i]) << "] sz80 " << hex(oracle.watched[i]) << " ours " << hex(ours.watched[i]) << ';';
  }
  if (oracle.watched.size() != ours.watched.size()) text << " memory answers missing;";
  if (oracle.out != ours.out) text << " port sz80 " << oracle.out << " ours " << ours.out << ';';
  return text.str();
}

struct Tally {
  unsigned compared = 0, differing = 0;
  // Per encoding: how many cases differed, and the first of them.
  std::map<size_t, std::pair<unsigned, std::string>> byEncoding;
};

// The cases run in batches of a few thousand, four sz80 at a time; the
// input ports read one value in a batch, given with each case.
constexpr size_t kBatch = 2500;

uint8_t batchInput(size_t caseIndex, std::mt19937& random, std::vector<uint8_t>& inputs) {
  while (inputs.size() <= caseIndex / kBatch) inputs.push_back(uint8_t(random()));
  return inputs[caseIndex / kBatch];
}

Tally compareAll(std::vector<Case>& cases) {
  std::vector<std::future<Tally>> running;
  Tally total;
  auto collect = [&](Tally t) {
    total.compared += t.compared;
    total.differing += t.differing;
    for (auto& [encoding, report] : t.byEncoding) {
      auto& mine = total.byEncoding[encoding];
      if (mine.first == 0) mine.second = report.second;
      mine.first += report.first;
    }
  };
  for (size_t from = 0; from < cases.size(); from += kBatch) {
    const uint8_t input = cases[from].input;
    running.push_back(std::async(std::launch::async, [&cases, from, input]() {
      Tally t;
      std::vector<Case> batch(cases.begin() + from, cases.begin() + std::min(cases.size(), from + kBatch));
      std::vector<Result> oracle = runOracle(batch, input);
      auto core = coreReading(input);
      for (size_t i = 0; i < batch.size(); ++i) {
        Result ours = runCore(*core, batch[i]);
        std::string diff = differences(batch[i], oracle[i], ours);
        ++t.compared;
        if (!diff.empty()) {
          ++t.differing;
          auto& report = t.byEncoding[batch[i].encoding];
          if (report.first++ == 0) report.second = batch[i].what + ":" + diff;
        }
      }
      return t;
    }));
    if (running.size() == 4) {
      collect(running.front().get());
      running.erase(running.begin());
    }
  }
  for (auto& r : running) collect(r.get());
  return total;
}

class Z80Oracle : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveProgram("sz80")) GTEST_SKIP() << "sz80 (Debian package sdcc-ucsim) is not installed";
  }
  std::mt19937 random_{80};
};

TEST_F(Z80Oracle, EveryDocumentedOpcodeFromRandomStates) {
  const unsigned perOpcode = test::caseCount(100, 1000);
  std::vector<Case> cases;
  const std::vector<Encoding> encodings = documentedEncodings();
  std::vector<uint8_t> inputs;
  for (size_t e = 0; e < encodings.size(); ++e) {
    if (sz80Misses(encodings[e])) continue;
    for (unsigned n = 0; n < perOpcode; ++n) {
      cases.push_back(makeCase(encodings[e], random_));
      cases.back().encoding = e;
      cases.back().input = batchInput(cases.size() - 1, random_, inputs);
    }
  }
  Tally t = compareAll(cases);
  for (const auto& [encoding, report] : t.byEncoding)
    ADD_FAILURE() << report.first << " of " << perOpcode << " differ, first " << report.second;
  EXPECT_EQ(t.differing, 0u);
  std::printf("Z80 against sz80: %u single-instruction cases, %u differing\n", t.compared, t.differing);
}

// Instructions a straight-line program may hold: none that leaves it (the
// jumps forward inside it are placed apart), none that moves SP, IX or IY,
// none that writes through HL, BC or DE, and none that reads a flag sz80
// sets otherwise (DAA, PUSH AF, EX AF,AF') or sets Z or C otherwise (RLA,
// RRA, IN r,(C)), so that a departure cannot spread; no EI, as sz80 takes
// interrupts of its own.
bool fitsAProgram(const Encoding& e) {
  const unsigned x = e.opcode >> 6, z = e.opcode & 7;
  if (e.prefix.empty()) {
    static constexpr uint8_t kLeftOut[] = {0x02, 0x12, 0x10, 0x18, 0x20, 0x28, 0x30, 0x38, 0x31, 0x33, 0x3B,
                                           0x34, 0x35, 0x36, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x77, 0x27,
                                           0x17, 0x1F, 0xF5, 0x08, 0xC3, 0xC9, 0xCD, 0xE9, 0xF9, 0xFB};
    if (std::find(std::begin(kLeftOut), std::end(kLeftOut), e.opcode) != std::end(kLeftOut)) return false;
    return !(x == 3 && (z == 0 || z == 2 || z == 4 || z == 7));  // RET cc, JP cc, CALL cc, RST
  }
  if (e.prefix == std::vector<uint8_t>{0xCB}) return z != 6 || x == 1;
  if (e.prefix == std::vector<uint8_t>{0xED}) {
    if (x == 2) return false;                          // the block instructions
    if (x == 1 && (z == 0 || z == 5)) return false;    // IN r,(C), RETN, RETI
    return e.opcode != 0x67 && e.opcode != 0x6F && e.opcode != 0x7B;  // RRD, RLD, LD SP,(nn)
  }
  static constexpr uint8_t kIndexLeftOut[] = {0x09, 0x19, 0x21, 0x23, 0x29, 0x2A, 0x2B, 0x39, 0xE1, 0xE3, 0xE9, 0xF9};
  return std::find(std::begin(kIndexLeftOut), std::end(kIndexLeftOut), e.opcode) == std::end(kIndexLeftOut);
}

constexpr uint16_t kData = 0x8000, kDataEnd = 0x81FF;  // what the programs read and write
constexpr uint16_t kIx = 0x8040, kIy = 0x80C0, kStack = 0x8180;

// The T-states sz80 counts fewer than Zilog for the instruction at `pc`.
int sz80ShortfallAt(const Core& core, uint32_t pc) {
  uint8_t first = uint8_t(core.peek(0, pc)), second = uint8_t(core.peek(0, pc + 1));
  if (first == 0xCB || first == 0xED) return sz80Shortfall({first}, second);
  if (first == 0xDD || first == 0xFD) return 0;
  return sz80Shortfall({}, first);
}

Case programCase(const std::vector<Encoding>& pool, uint8_t input, std::mt19937& random) {
  auto pick = [&](unsigned low, unsigned high) {
    return uint16_t(std::uniform_int_distribution<unsigned>(low, high)(random));
  };
  Case c;
  c.at = pick(0x0000, 0x0D00);
  struct Placed {
    uint16_t address;
    size_t offset;  // of the instruction in c.code
    bool branch;
  };
  std::vector<Placed> placed;
  for (unsigned i = 0; i < 50; ++i) {
    Placed p{uint16_t(c.at + c.code.size()), c.code.size(), false};
    if (random() % 10 == 0) {
      // JR, JR cc or DJNZ; the displacement once every address is known.
      static constexpr uint8_t kBranches[] = {0x18, 0x20, 0x28, 0x30, 0x38, 0x10};
      c.code.push_back(kBranches[random() % 6]);
      c.code.push_back(0);
      p.branch = true;
      placed.push_back(p);
      continue;
    }
    const Encoding& e = pool[random() % pool.size()];
    std::vector<uint8_t> bytes = e.prefix;
    int8_t d = int8_t(pick(0, 0x7F) - 0x40);  // (IX+d) and (IY+d) inside the data
    if (e.prefix.size() == 2) {
      bytes.push_back(uint8_t(d));
      bytes.push_back(e.opcode);
    } else {
      bytes.push_back(e.opcode);
      if (e.displacement) bytes.push_back(uint8_t(d));
    }
    uint16_t nn = pick(kData, kDataEnd - 1);
    if (e.operands == 1) bytes.push_back(uint8_t(random()));
    if (e.operands == 2) {
      bytes.push_back(uint8_t(nn));
      bytes.push_back(uint8_t(nn >> 8));
    }
    c.code.insert(c.code.end(), bytes.begin(), bytes.end());
    placed.push_back(p);
  }
  const uint16_t end = uint16_t(c.at + c.code.size());
  for (size_t i = 0; i < placed.size(); ++i) {
    if (!placed[i].branch) continue;
    std::vector<uint16_t> targets = {end};
    for (size_t j = i + 1; j < placed.size(); ++j) targets.push_back(placed[j].address);
    uint16_t target;
    do target = targets[random() % targets.size()];
    while (target - (placed[i].address + 2) > 127);
    c.code[placed[i].offset + 1] = uint8_t(target - (placed[i].address + 2));
  }
  c.pairs[0] = uint16_t(random());
  for (unsigned n = 1; n < 4; ++n) c.pairs[n] = uint16_t(random());
  c.pairs[4] = kIx;
  c.pairs[5] = kIy;
  c.pairs[6] = kStack;
  for (unsigned n = 7; n < kPairCount; ++n) c.pairs[n] = uint16_t(random());
  for (unsigned address = kData; address <= kDataEnd; ++address) {
    c.memory.push_back({uint16_t(address), uint8_t(random())});
    c.watch.push_back(uint16_t(address));
  }
  // Flags sz80 sets otherwise and nothing in the program reads; Zilog's
  // unknown S of BIT.
  c.flagsIgnored = kUndocumentedFlags | kS | kH | kPV;
  c.end = end;
  c.input = input;

  // How many instructions sz80 has to step, and what it counts fewer.
  auto core = coreReading(input);
  setUp(*core, c);
  unsigned steps = 0;
  while (core->pc() != end && steps < 1000 && core->peek(0, core->pc()) != 0x76) {
    c.sz80Shortfall += sz80ShortfallAt(*core, core->pc());
    if (!core->step()) break;
    ++steps;
  }
  c.steps = steps;
  std::ostringstream what;
  what << "program at " << hex(c.at) << ":";
  for (uint8_t b : c.code) what << ' ' << hex(b);
  c.what = what.str();
  return c;
}

// Where a program that ends differently first differs: the same program
// stepped 1, 2, ... instructions on both.
std::string firstDifference(const Case& program) {
  std::vector<Case> prefixes;
  for (unsigned n = 1; n <= program.steps; ++n) {
    Case c = program;
    c.end = -1;
    c.steps = n;
    c.sz80Shortfall = 0;
    prefixes.push_back(c);
  }
  std::vector<Result> oracle = runOracle(prefixes, program.input);
  for (size_t i = 0; i < prefixes.size(); ++i) {
    auto core = coreReading(program.input);
    Result ours = runCore(*core, prefixes[i]);
    oracle[i].cycles = ours.cycles;  // the counts of sz80's departures are no concern here
    std::string diff = differences(prefixes[i], oracle[i], ours);
    if (diff.empty()) continue;
    auto before = coreReading(program.input);
    Case previous = prefixes[i];
    previous.steps = unsigned(i);
    Result at = runCore(*before, previous);
    return "\n  first after instruction " + std::to_string(i + 1) + ", " + before->disassemble(at.pc).text + " at " +
           hex(at.pc) + ":" + diff;
  }
  return "\n  no single step differs";
}

TEST_F(Z80Oracle, RandomStraightLinePrograms) {
  std::vector<Encoding> pool;
  for (const Encoding& e : documentedEncodings())
    if (fitsAProgram(e)) pool.push_back(e);
  const unsigned programs = test::caseCount(1000, 10000);
  std::vector<Case> cases;
  std::vector<uint8_t> inputs;
  for (unsigned n = 0; n < programs; ++n) {
    cases.push_back(programCase(pool, batchInput(n, random_, inputs), random_));
    cases.back().encoding = n;
  }
  Tally t = compareAll(cases);
  // Now and then a program differs in a long sz80 run and not in a fresh
  // sz80: something sz80 keeps from programs before it that it does not
  // show and our core does not model. Those are run again alone; what
  // differs there too counts.
  unsigned rechecked = 0, differing = 0;
  for (const auto& [index, report] : t.byEncoding) {
    ++rechecked;
    std::vector<Case> fresh = {cases[index]};
    if (compareAll(fresh).byEncoding.count(index) == 0) continue;
    if (++differing <= 10) ADD_FAILURE() << report.second << firstDifference(cases[index]);
  }
  t.differing = differing;
  EXPECT_EQ(t.differing, 0u);
  std::printf("Z80 against sz80: %u programs of 50 instructions, %u run again in a fresh sz80, %u differing\n",
              t.compared, rechecked, t.differing);
}

}  // namespace
}  // namespace zede::sim
