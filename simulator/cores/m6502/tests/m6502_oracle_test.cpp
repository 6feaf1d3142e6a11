// The 6502 core against sim65 (cc65). sim65 runs a program until it exits
// and shows nothing of the processor, so every case is a program of its own:
// it sets the state, executes the instruction under test, stores the state
// and writes it out through sim65's write call. Our core runs the same
// program; both must store the same bytes, and sim65's cycle count at exit
// must be ours plus what its write and exit calls cost (measured once on a
// program without an instruction under test).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>

#include "core_test_support.h"
#include "m6502_core.h"
#include "m6502_opcodes.h"

namespace zede::sim {
namespace {

using m6502::Mode;
using m6502::Op;
using m6502::OpInfo;

constexpr uint16_t kLoad = 0x0200;
constexpr uint16_t kSave = 0x2F00;      // stores the state, then writes it out
constexpr uint16_t kWriteOut = 0x2F80;
constexpr uint16_t kBuffer = 0x3000;    // A X Y P S, then $0000-$01FF, $4000-$41FF
constexpr uint16_t kBufferSize = 5 + 0x400;
constexpr uint16_t kCallArgs = 0x2FF0;  // the C stack of the write call
constexpr uint16_t kCodeLow = 0x0A00, kCodeHigh = 0x2E00;  // where instructions under test go
constexpr uint16_t kDataLow = 0x4000, kDataHigh = 0x41FF;  // memory they read and write
constexpr uint16_t kWriteCall = 0xFFF7, kExitCall = 0xFFF9;

class Program {
 public:
  Program() : image_(kCallArgs + 4 - kLoad, 0) {}
  void at(uint16_t address) { pc_ = address; }
  uint16_t here() const { return pc_; }
  void byte(uint8_t b) {
    image_.at(pc_ - kLoad) = b;
    ++pc_;
  }
  void op(uint8_t code, std::initializer_list<uint8_t> operands = {}) {
    byte(code);
    for (uint8_t b : operands) byte(b);
  }
  void op16(uint8_t code, uint16_t operand) { op(code, {uint8_t(operand), uint8_t(operand >> 8)}); }
  void jumpToSave(uint16_t address) {
    at(address);
    op16(0x4C, kSave);
  }
  // The file sim65 loads: its header, then the image from kLoad on.
  std::vector<uint8_t> file() const {
    // "sim65", version 2, the 6502, no C stack pointer, load and reset address.
    const uint8_t header[] = {'s', 'i', 'm', '6', '5', 2, 0, 0, uint8_t(kLoad), uint8_t(kLoad >> 8),
                              uint8_t(kLoad), uint8_t(kLoad >> 8)};
    std::vector<uint8_t> out(sizeof header + image_.size());
    std::copy(std::begin(header), std::end(header), out.begin());
    std::copy(image_.begin(), image_.end(), out.begin() + sizeof header);
    return out;
  }
  const std::vector<uint8_t>& image() const { return image_; }

 private:
  std::vector<uint8_t> image_;
  uint16_t pc_ = kLoad;
};

// The fixed tail: the state into the buffer, then out through sim65.
void writeSaveAndExit(Program& p) {
  p.at(kSave);
  p.op16(0x8D, kBuffer + 0);  // STA
  p.op(0x08);                 // PHP
  p.op(0x68);                 // PLA
  p.op16(0x8D, kBuffer + 3);
  p.op16(0x8E, kBuffer + 1);  // STX
  p.op16(0x8C, kBuffer + 2);  // STY
  p.op(0xBA);                 // TSX
  p.op16(0x8E, kBuffer + 4);
  p.op(0xA2, {0x00});         // LDX #0
  uint16_t loop = p.here();
  const uint16_t sources[] = {0x0000, 0x0100, kDataLow, kDataLow + 0x100};
  for (unsigned i = 0; i < 4; ++i) {
    p.op16(0xBD, sources[i]);                          // LDA abs,X
    p.op16(0x9D, uint16_t(kBuffer + 5 + i * 0x100));   // STA abs,X
  }
  p.op(0xE8);                                          // INX
  p.op(0xD0, {uint8_t(loop - (p.here() + 2))});        // BNE loop
  p.op16(0x4C, kWriteOut);

  p.at(kWriteOut);
  // sim65's calls take their return address from the stack without
  // wrapping inside page one.
  p.op(0xA2, {0xFF});
  p.op(0x9A);
  p.op(0xA9, {uint8_t(kCallArgs)});
  p.op(0x85, {0x00});
  p.op(0xA9, {uint8_t(kCallArgs >> 8)});
  p.op(0x85, {0x01});
  p.op(0xA9, {uint8_t(kBufferSize)});
  p.op(0xA2, {uint8_t(kBufferSize >> 8)});
  p.op16(0x20, kWriteCall);
  p.op(0xA9, {0x00});
  p.op16(0x4C, kExitCall);
  p.at(kCallArgs);
  for (uint8_t b : {uint8_t(kBuffer), uint8_t(kBuffer >> 8), uint8_t(1), uint8_t(0)}) p.byte(b);
}

struct CaseState {
  uint8_t a = 0, x = 0, y = 0, p = 0, s = 0xFF;
  int sim65Shortfall = 0;  // cycles sim65 counts fewer than MOS's tables
  std::vector<std::pair<uint16_t, uint8_t>> memory;
};

// The setup code at kLoad: memory first (LDA/STA spoil the flags), then the
// registers, P last through the stack.
void writeSetup(Program& p, const CaseState& s, uint16_t entry) {
  p.at(kLoad);
  p.op(0xA2, {uint8_t(s.s - 1)});
  p.op(0x9A);
  for (const auto& [address, value] : s.memory) {
    p.op(0xA9, {value});
    p.op16(0x8D, address);
  }
  p.op(0xA9, {s.p});
  p.op16(0x8D, uint16_t(0x0100 | s.s));
  p.op(0xA2, {s.x});
  p.op(0xA0, {s.y});
  p.op(0xA9, {s.a});
  p.op(0x28);  // PLP: S is s.s again
  p.op16(0x4C, entry);
  if (p.here() > kCodeLow) throw std::logic_error("the setup code runs into the instructions under test");
}

struct Outcome {
  std::vector<uint8_t> buffer;
  uint64_t cycles = 0;
  std::string error;
};

Outcome runOracle(const Program& program) {
  test::ScratchFile file(".bin"), errors(".err");
  file.write(program.file());
  int status = 0;
  // sim65 warns on standard error where the indirect jump's page wrap
  // happens; the cases' output is on standard output alone.
  std::string out = test::runCommand("sim65 -c -x 2000000 " + file.path() + " 2>" + errors.path(), "", status);
  Outcome o;
  size_t cut = out.size() >= kBufferSize ? kBufferSize : 0;
  unsigned long long cycles = 0;
  if (status != 0 || cut == 0 || std::sscanf(out.c_str() + cut, "%llu cycles", &cycles) != 1) {
    std::ifstream messages(errors.path());
    std::string message((std::istreambuf_iterator<char>(messages)), std::istreambuf_iterator<char>());
    o.error = "sim65 exit " + std::to_string(status) + ": " + message + out.substr(cut);
    return o;
  }
  o.buffer.assign(out.begin(), out.begin() + kBufferSize);
  o.cycles = cycles;
  return o;
}

Outcome runCore(const Program& program, bool undocumented) {
  MachineSetup setup;
  setup.undocumented = undocumented;
  auto core = make6502Core(setup);
  // sim65 starts with every byte it did not load at 0xFF.
  for (uint32_t i = 0; i < 0x10000; ++i) core->poke(0, i, 0xFF);
  const auto& image = program.image();
  for (size_t i = 0; i < image.size(); ++i) core->poke(0, uint32_t(kLoad + i), image[i]);
  core->setPc(kLoad);
  Outcome o;
  for (unsigned steps = 0; core->pc() != kWriteOut; ++steps) {
    if (steps > 100000 || !core->step()) {
      o.error = steps > 100000 ? "no end" : core->fault().message;
      return o;
    }
  }
  for (uint16_t i = 0; i < kBufferSize; ++i) o.buffer.push_back(uint8_t(core->peek(0, kBuffer + i)));
  o.cycles = core->cycles();
  return o;
}

std::string describe(const std::vector<uint8_t>& oracle, const std::vector<uint8_t>& ours) {
  static const char* kNames[] = {"A", "X", "Y", "P", "S"};
  std::ostringstream text;
  unsigned shown = 0;
  for (size_t i = 0; i < oracle.size() && i < ours.size() && shown < 8; ++i) {
    if (oracle[i] == ours[i]) continue;
    ++shown;
    char line[96];
    if (i < 5) {
      std::snprintf(line, sizeof line, " %s sim65 %02X ours %02X;", kNames[i], oracle[i], ours[i]);
    } else {
      unsigned region = unsigned(i - 5) / 0x100, offset = unsigned(i - 5) % 0x100;
      unsigned address = (region < 2 ? region * 0x100 : kDataLow + (region - 2) * 0x100) + offset;
      std::snprintf(line, sizeof line, " [%04X] sim65 %02X ours %02X;", address, oracle[i], ours[i]);
    }
    text << line;
  }
  return text.str();
}

// Where sim65 departs from MOS's tables, the cases keep clear of it and a
// table of our own covers the manufacturer's reading:
// - decimal mode: the NMOS chip's N, V and Z are not valid after ADC
//   (MOS's programming manual), and only BCD operands have a defined
//   result; the ADC cases use BCD operands there and compare A and C only.
//   sim65's decimal SBC is wrong wherever a digit borrows (0x90 - 0x07
//   gives 0x23, 0x00 - 0x01 leaves C set): SBC is compared in binary mode;
// - sim65 stops with an illegal-opcode error on ROL abs,X (0x3E): not
//   compared;
// - sim65 wraps neither the stack pointer inside page one, nor an indexed
//   address past 0xFFFF, nor a pointer at 0xFF inside the zero page: the
//   stack stays clear of the page's ends, indexed addresses clear of the
//   top, pointers off 0xFF; the programs, whose stores may change any
//   pointer, leave both indirect modes out;
// - a taken branch costs one cycle more when it lands in another page than
//   the instruction after it (MOS's tables); sim65 measures from the
//   branch's own address, which differs for a branch at $xxFE or $xxFF.
bool decimalArithmetic(const OpInfo& info, uint8_t p) {
  return (p & 0x08) && (info.op == Op::ADC || info.op == Op::SBC);
}

constexpr uint8_t kDecimalUndefinedFlags = 0xC2;

constexpr uint8_t kSim65BrokenOpcode = 0x3E;

class M6502Oracle : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveProgram("sim65")) GTEST_SKIP() << "sim65 (Debian package cc65) is not installed";
    Program baseline;
    writeSaveAndExit(baseline);
    CaseState s;
    writeSetup(baseline, s, kSave);
    Outcome oracle = runOracle(baseline), ours = runCore(baseline, false);
    ASSERT_TRUE(oracle.error.empty()) << oracle.error;
    ASSERT_TRUE(ours.error.empty()) << ours.error;
    callCost_ = oracle.cycles - ours.cycles;
  }

  // Compares one program; false (with a failure) when the two differ.
  bool compare(const Program& program, const std::string& what, uint8_t ignoreFlags, int sim65Shortfall = 0) {
    Outcome oracle = runOracle(program), ours = runCore(program, false);
    if (!oracle.error.empty() || !ours.error.empty()) {
      ADD_FAILURE() << what << ": sim65 " << oracle.error << " / ours " << ours.error;
      return false;
    }
    // P, and its copy that the save code's PHP left on the stack.
    for (size_t at : {size_t(3), size_t(5 + 0x100 + ours.buffer[4])}) {
      oracle.buffer[at] &= uint8_t(~ignoreFlags);
      ours.buffer[at] &= uint8_t(~ignoreFlags);
    }
    oracle.cycles += sim65Shortfall;
    bool same = oracle.buffer == ours.buffer && oracle.cycles == ours.cycles + callCost_;
    if (!same) {
      ADD_FAILURE() << what << ":" << describe(oracle.buffer, ours.buffer) << " cycles sim65 "
                    << oracle.cycles - callCost_ << " ours " << ours.cycles;
    }
    return same;
  }

  uint64_t callCost_ = 0;
  std::mt19937 random_{6502};
};

uint16_t randomIn(std::mt19937& random, unsigned low, unsigned high) {
  return uint16_t(std::uniform_int_distribution<unsigned>(low, high)(random));
}

// A random effective address where the instruction may read and write:
// the zero page or the data area.
uint16_t dataAddress(std::mt19937& random) {
  return random() % 4 == 0 ? randomIn(random, 0x00, 0xFF) : randomIn(random, kDataLow, kDataHigh);
}

// One case for `opcode`: a random state, the operand's memory, and stubs
// that send every way out of the instruction to the save code.
Program instructionCase(uint8_t opcode, std::mt19937& random, CaseState& s, std::string& what) {
  const OpInfo& info = m6502::opcodeTable()[opcode];
  Program p;
  writeSaveAndExit(p);
  s = CaseState();
  s.a = uint8_t(random());
  s.x = uint8_t(random());
  s.y = uint8_t(random());
  s.p = uint8_t(random());
  if (info.op == Op::SBC) s.p &= uint8_t(~0x08);
  s.s = uint8_t(randomIn(random, 0x04, 0xFB));
  const bool decimal = decimalArithmetic(info, s.p);
  auto bcd = [&]() { return uint8_t((random() % 10) << 4 | random() % 10); };
  if (decimal) s.a = bcd();
  const uint16_t at = randomIn(random, kCodeLow, kCodeHigh);
  const unsigned length = m6502::instructionLength(info.mode);
  uint8_t operand[2] = {uint8_t(random()), uint8_t(random())};
  if (decimal && info.mode == Mode::Immediate) operand[0] = bcd();
  auto setWord = [&](uint16_t value) {
    operand[0] = uint8_t(value);
    operand[1] = uint8_t(value >> 8);
  };
  auto memory = [&](uint16_t address, uint8_t value) { s.memory.push_back({address, value}); };
  // A stub away from the instruction and its fall-through stub.
  auto farStub = [&]() {
    uint16_t stub;
    do stub = randomIn(random, kCodeLow, kCodeHigh);
    while (stub + 3 > at && stub < at + length + 3);
    p.jumpToSave(stub);
    return stub;
  };

  uint16_t ea = dataAddress(random);
  auto noWrap = [&](uint8_t index) {
    if (ea < index) ea = randomIn(random, kDataLow, kDataHigh);
  };
  switch (info.mode) {
    case Mode::ZeroPage: ea = operand[0]; break;
    case Mode::ZeroPageX: ea = uint8_t(operand[0] + s.x); break;
    case Mode::ZeroPageY: ea = uint8_t(operand[0] + s.y); break;
    case Mode::Absolute: setWord(ea); break;
    case Mode::AbsoluteX: noWrap(s.x); setWord(uint16_t(ea - s.x)); break;
    case Mode::AbsoluteY: noWrap(s.y); setWord(uint16_t(ea - s.y)); break;
    case Mode::IndexedIndirect: {
      if (uint8_t(operand[0] + s.x) == 0xFF) --operand[0];
      uint8_t pointer = uint8_t(operand[0] + s.x);
      memory(pointer, uint8_t(ea));
      memory(uint8_t(pointer + 1), uint8_t(ea >> 8));
      break;
    }
    case Mode::IndirectIndexed: {
      if (operand[0] == 0xFF) operand[0] = 0xFE;
      noWrap(s.y);
      uint16_t base = uint16_t(ea - s.y);
      memory(operand[0], uint8_t(base));
      memory(uint8_t(operand[0] + 1), uint8_t(base >> 8));
      break;
    }
    case Mode::Relative: {
      int offset;
      do offset = int8_t(random());
      while (offset != 0 && offset >= -5 && offset <= 2);
      operand[0] = uint8_t(offset);
      if (offset != 0) p.jumpToSave(uint16_t(at + 2 + offset));
      // Bit 7 of the opcode picks the flag (N V C Z), bit 5 the state that branches.
      static constexpr uint8_t kFlagOf[] = {0x80, 0x40, 0x01, 0x02};
      bool taken = bool(s.p & kFlagOf[opcode >> 6]) == bool(opcode & 0x20);
      if (taken) {
        uint16_t target = uint16_t(at + 2 + offset);
        auto crosses = [&](uint16_t from) { return (from & 0xFF00) != (target & 0xFF00) ? 1 : 0; };
        s.sim65Shortfall = crosses(uint16_t(at + 2)) - crosses(at);
      }
      break;
    }
    default: break;
  }
  const bool readsMemory = info.mode != Mode::Implied && info.mode != Mode::Accumulator &&
                           info.mode != Mode::Immediate && info.mode != Mode::Relative;
  // A pointer byte may be the operand itself ((zp,X) reading its own pointer): the last setting wins.
  if (readsMemory && info.op != Op::JMP && info.op != Op::JSR) memory(ea, decimal ? bcd() : uint8_t(random()));

  switch (info.op) {
    case Op::JMP:
      if (info.mode == Mode::Absolute) {
        setWord(farStub());
      } else {
        uint16_t stub = farStub();
        uint16_t pointer = randomIn(random, kDataLow, kDataHigh);
        if (random() % 4 == 0) pointer = uint16_t(pointer | 0xFF);  // the page-wrap case
        setWord(pointer);
        memory(pointer, uint8_t(stub));
        memory(uint16_t((pointer & 0xFF00) | uint8_t(pointer + 1)), uint8_t(stub >> 8));
        // The NMOS chip's page wrap: the next page's byte must not be the one taken.
        if (uint8_t(pointer) == 0xFF) memory(uint16_t(pointer + 1), uint8_t(~(stub >> 8)));
      }
      break;
    case Op::JSR: setWord(farStub()); break;
    case Op::RTS: {
      uint16_t back = uint16_t(farStub() - 1);
      memory(uint16_t(0x100 | uint8_t(s.s + 1)), uint8_t(back));
      memory(uint16_t(0x100 | uint8_t(s.s + 2)), uint8_t(back >> 8));
      break;
    }
    case Op::RTI: {
      uint16_t back = farStub();
      memory(uint16_t(0x100 | uint8_t(s.s + 1)), uint8_t(random()));
      memory(uint16_t(0x100 | uint8_t(s.s + 2)), uint8_t(back));
      memory(uint16_t(0x100 | uint8_t(s.s + 3)), uint8_t(back >> 8));
      break;
    }
    case Op::BRK: {
      uint16_t handler = farStub();
      memory(0xFFFE, uint8_t(handler));
      memory(0xFFFF, uint8_t(handler >> 8));
      break;
    }
    case Op::PLA:
    case Op::PLP: memory(uint16_t(0x100 | uint8_t(s.s + 1)), uint8_t(random())); break;
    default: break;
  }

  p.at(at);
  p.op(opcode);
  for (unsigned i = 1; i < length; ++i) p.byte(operand[i - 1]);
  if (info.op != Op::BRK) p.jumpToSave(uint16_t(at + length));
  else p.jumpToSave(uint16_t(at + 2));
  writeSetup(p, s, at);

  char text[160];
  std::snprintf(text, sizeof text, "opcode %02X at %04X operand %02X %02X A=%02X X=%02X Y=%02X P=%02X S=%02X",
                opcode, at, operand[0], operand[1], s.a, s.x, s.y, s.p, s.s);
  what = text;
  return p;
}

TEST_F(M6502Oracle, EveryDocumentedOpcodeFromRandomStates) {
  const unsigned perOpcode = test::caseCount(100, 1000);
  unsigned compared = 0, differing = 0;
  for (unsigned opcode = 0; opcode < 256; ++opcode) {
    const OpInfo& info = m6502::opcodeTable()[opcode];
    if (!info.documented || opcode == kSim65BrokenOpcode) continue;
    unsigned failedHere = 0;
    for (unsigned n = 0; n < perOpcode && failedHere < 3; ++n) {
      CaseState s;
      std::string what;
      Program p = instructionCase(uint8_t(opcode), random_, s, what);
      ++compared;
      if (!compare(p, what, decimalArithmetic(info, s.p) ? kDecimalUndefinedFlags : 0, s.sim65Shortfall)) {
        ++failedHere;
        ++differing;
      }
    }
  }
  std::printf("6502 against sim65: %u single-instruction cases, %u differing\n", compared, differing);
}

// 50 random documented instructions without a way out of the program;
// branches go forward to an instruction of the program or to its end.
Program straightLineProgram(std::mt19937& random, std::string& what) {
  struct Instruction {
    uint8_t opcode;
    uint8_t operand[2];
    uint16_t address;
  };
  std::vector<uint8_t> usable;
  for (unsigned opcode = 0; opcode < 256; ++opcode) {
    const OpInfo& info = m6502::opcodeTable()[opcode];
    if (!info.documented || opcode == kSim65BrokenOpcode) continue;
    // No way out of the program; no TXS, which would take the stack to the
    // ends of page one; neither SED nor PLP, which may set D: decimal
    // results of non-BCD values are not defined.
    if (info.op == Op::JMP || info.op == Op::JSR || info.op == Op::RTS || info.op == Op::RTI ||
        info.op == Op::BRK || info.op == Op::TXS || info.op == Op::SED || info.op == Op::PLP) {
      continue;
    }
    if (info.mode == Mode::IndexedIndirect || info.mode == Mode::IndirectIndexed) continue;
    usable.push_back(uint8_t(opcode));
  }
  Program p;
  writeSaveAndExit(p);
  CaseState s;
  s.a = uint8_t(random());
  s.x = uint8_t(random());
  s.y = uint8_t(random());
  s.p = uint8_t(random() & ~0x08);  // decimal mode's undefined flags would spread through the program
  s.s = uint8_t(randomIn(random, 0x40, 0xBF));
  // Every zero-page byte and the data area random.
  for (unsigned i = 0; i < 0x100; ++i) s.memory.push_back({uint16_t(i), uint8_t(random())});
  for (unsigned i = kDataLow; i <= kDataHigh; i += 7) s.memory.push_back({uint16_t(i), uint8_t(random())});

  std::vector<Instruction> program;
  uint16_t at = randomIn(random, kCodeLow, kCodeHigh - 200);
  const uint16_t entry = at;
  for (unsigned i = 0; i < 50; ++i) {
    uint8_t opcode = usable[random() % usable.size()];
    // A branch at the end of a page is where sim65 counts differently.
    if (m6502::opcodeTable()[opcode].mode == Mode::Relative && (at & 0xFF) >= 0xFE) opcode = 0xEA;
    const OpInfo& info = m6502::opcodeTable()[opcode];
    Instruction ins{opcode, {uint8_t(random()), uint8_t(random())}, at};
    if (info.mode == Mode::Absolute || info.mode == Mode::AbsoluteX || info.mode == Mode::AbsoluteY) {
      uint16_t base = randomIn(random, kDataLow, kDataHigh - 0xFF);
      ins.operand[0] = uint8_t(base);
      ins.operand[1] = uint8_t(base >> 8);
    }
    program.push_back(ins);
    at = uint16_t(at + m6502::instructionLength(info.mode));
  }
  const uint16_t end = at;
  for (size_t i = 0; i < program.size(); ++i) {
    Instruction& ins = program[i];
    if (m6502::opcodeTable()[ins.opcode].mode != Mode::Relative) continue;
    std::vector<uint16_t> targets = {end};
    for (size_t j = i + 1; j < program.size(); ++j) targets.push_back(program[j].address);
    uint16_t target;
    do target = targets[random() % targets.size()];
    while (target - (ins.address + 2) > 127);
    ins.operand[0] = uint8_t(target - (ins.address + 2));
  }
  for (const Instruction& ins : program) {
    p.at(ins.address);
    unsigned length = m6502::instructionLength(m6502::opcodeTable()[ins.opcode].mode);
    p.byte(ins.opcode);
    for (unsigned k = 1; k < length; ++k) p.byte(ins.operand[k - 1]);
  }
  p.jumpToSave(end);
  writeSetup(p, s, entry);
  std::ostringstream text;
  text << "program at " << std::hex << entry << ":";
  for (const Instruction& ins : program) text << ' ' << unsigned(ins.opcode);
  what = text.str();
  return p;
}

TEST_F(M6502Oracle, RandomStraightLinePrograms) {
  const unsigned programs = test::caseCount(1000, 10000);
  unsigned differing = 0;
  for (unsigned n = 0; n < programs && differing < 5; ++n) {
    std::string what;
    Program p = straightLineProgram(random_, what);
    if (!compare(p, what, 0)) ++differing;
  }
  std::printf("6502 against sim65: %u programs of 50 instructions, %u differing\n", programs, differing);
}

}  // namespace
}  // namespace zede::sim
