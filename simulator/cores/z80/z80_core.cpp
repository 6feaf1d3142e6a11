#include "z80_core.h"

#include <array>
#include <cstdio>

#include "memory_image.h"
#include "z80_disassembler.h"
#include "z80_flags.h"
#include "z80_timing.h"

namespace zede::sim {
namespace {

using namespace z80;

// Register file: the byte registers in the order of the opcodes' register
// fields where that helps (B C D E H L), A and F as the pair AF, then the
// index registers' halves.
enum Reg8 : uint8_t { RB, RC, RD, RE, RH, RL, RA, RF, RIXH, RIXL, RIYH, RIYL, kReg8Count };

// Which register pair stands where an instruction names HL.
enum class Index : uint8_t { HL, IX, IY };

struct Port {
  std::string name;
  uint8_t output = 0;
  bool written = false;
};

class Z80Core : public Core {
 public:
  explicit Z80Core(const MachineSetup& setup) : undocumented_(setup.undocumented) {
    for (const NamedPort& named : setup.ports) {
      if (named.space == "io" && named.address <= 0xFF) ports_[named.address].name = named.name;
    }
    for (unsigned n = 0; n < 256; ++n) {
      if (ports_[n].name.empty()) {
        char name[16];
        std::snprintf(name, sizeof name, "OUT 0x%02X", n);
        ports_[n].name = name;
        std::snprintf(name, sizeof name, "IN 0x%02X", n);
        auto input = setup.inputs.find(name);
        if (input != setup.inputs.end()) inputs_[n] = uint8_t(input->second);
      } else {
        auto input = setup.inputs.find(ports_[n].name);
        if (input != setup.inputs.end()) inputs_[n] = uint8_t(input->second);
      }
    }
    memory_.fill(0);
    reset();
  }

  std::string cpuName() const override { return "Z80"; }
  std::vector<SpaceInfo> spaces() const override { return {{"memory", 0x10000, 8}, {"io", 0x100, 8}}; }
  unsigned codeSpace() const override { return 0; }

  bool load(const plugin::MemoryImage& image, std::string& error) override {
    for (const plugin::Segment& segment : image.segments()) {
      if (segment.type == plugin::kSegmentData && segment.end() > 0x10000) {
        char text[96];
        std::snprintf(text, sizeof text, "a record at 0x%X lies outside the Z80's 64 KiB", segment.address);
        error = text;
        return false;
      }
    }
    for (const plugin::Segment& segment : image.segments()) {
      if (segment.type != plugin::kSegmentData) continue;
      std::copy(segment.data.begin(), segment.data.end(), memory_.begin() + segment.address);
    }
    return true;
  }

  // Zilog: PC, I and R cleared, interrupts disabled, mode 0; the other
  // registers keep no defined value, here all ones as the chip usually shows.
  void reset() override {
    r_.fill(0xFF);
    alt_.fill(0xFF);
    sp_ = 0xFFFF;
    pc_ = 0;
    i_ = rr_ = 0;
    iff1_ = iff2_ = false;
    im_ = 0;
    cycles_ = 0;
    changes_.clear();
    for (Port& port : ports_) {
      port.output = 0;
      port.written = false;
    }
    fault_ = Fault();
  }

  bool step() override;
  const Fault& fault() const override { return fault_; }
  uint32_t pc() const override { return pc_; }
  void setPc(uint32_t address) override { pc_ = uint16_t(address); }
  uint64_t cycles() const override { return cycles_; }

  std::vector<Register> registers() const override;
  bool setRegister(const std::string& name, uint32_t value) override;

  uint32_t peek(unsigned space, uint32_t address) const override {
    if (space == 0 && address <= 0xFFFF) return memory_[address];
    if (space == 1 && address <= 0xFF) return ports_[address].output;
    return 0;
  }
  void poke(unsigned space, uint32_t address, uint32_t value) override {
    if (space == 0 && address <= 0xFFFF) memory_[address] = uint8_t(value);
    if (space == 1 && address <= 0xFF) ports_[address].output = uint8_t(value);
  }

  Disassembly disassemble(uint32_t address) const override {
    uint8_t bytes[4];
    for (unsigned i = 0; i < 4; ++i) bytes[i] = memory_[uint16_t(address + i)];
    return z80::disassemble(bytes, uint16_t(address));
  }

  const std::vector<PortChange>& portChanges() const override { return changes_; }
  std::map<std::string, uint32_t> portValues() const override {
    std::map<std::string, uint32_t> values;
    for (const Port& port : ports_)
      if (port.written) values[port.name] = port.output;
    return values;
  }

 private:
  // --- registers
  uint16_t pair(Reg8 high) const { return uint16_t(r_[high] << 8 | r_[high + 1]); }
  void setPair(Reg8 high, uint16_t value) {
    r_[high] = uint8_t(value >> 8);
    r_[high + 1] = uint8_t(value);
  }
  uint8_t& a() { return r_[RA]; }
  uint8_t& f() { return r_[RF]; }
  uint16_t hl() const { return pair(RH); }
  uint16_t indexRegister() const { return pair(indexHigh_); }
  void setIndexRegister(uint16_t value) { setPair(indexHigh_, value); }

  // A register field of an opcode (0-7 without 6); H and L are the index
  // register's halves under a DD or FD prefix.
  uint8_t& reg(unsigned code) { return r_[code == 4 || code == 5 ? unsigned(indexHigh_) + (code - 4) : plain(code)]; }
  // The same without the index halves: beside (IX+d), H and L are H and L.
  static unsigned plain(unsigned code) { return code == 7 ? unsigned(RA) : code; }
  // Register pairs by the opcodes' p field: BC DE HL SP.
  uint16_t rp(unsigned p) const { return p == 3 ? sp_ : p == 2 ? pair(indexHigh_) : pair(Reg8(p * 2)); }
  void setRp(unsigned p, uint16_t value) {
    if (p == 3) sp_ = value;
    else if (p == 2) setPair(indexHigh_, value);
    else setPair(Reg8(p * 2), value);
  }
  // The pairs PUSH and POP name: BC DE HL AF.
  uint16_t rp2(unsigned p) const { return p == 3 ? pair(RA) : rp(p); }
  void setRp2(unsigned p, uint16_t value) {
    if (p == 3) setPair(RA, value);
    else setRp(p, value);
  }

  // --- memory and I/O
  uint8_t fetch() { return memory_[pc_++]; }
  uint16_t fetchWord() {
    uint8_t low = fetch();
    return uint16_t(low | fetch() << 8);
  }
  uint16_t readWord(uint16_t at) const { return uint16_t(memory_[at] | memory_[uint16_t(at + 1)] << 8); }
  void writeWord(uint16_t at, uint16_t value) {
    memory_[at] = uint8_t(value);
    memory_[uint16_t(at + 1)] = uint8_t(value >> 8);
  }
  void push(uint16_t value) {
    sp_ = uint16_t(sp_ - 2);
    writeWord(sp_, value);
  }
  uint16_t pop() {
    uint16_t value = readWord(sp_);
    sp_ = uint16_t(sp_ + 2);
    return value;
  }
  // The Z80 puts a port number on the low half of the address bus.
  uint8_t in(uint16_t port) const { return inputs_[uint8_t(port)]; }
  void out(uint16_t port, uint8_t value) {
    Port& p = ports_[uint8_t(port)];
    if (p.written && p.output == value) return;
    p.output = value;
    p.written = true;
    // The I/O write cycle is the instruction's last.
    changes_.push_back({cycles_ - 1, p.name, value});
  }
  void refresh(unsigned fetches) { rr_ = uint8_t((rr_ & 0x80) | ((rr_ + fetches) & 0x7F)); }

  // --- operations
  void alu(unsigned operation, uint8_t value);
  uint8_t inc8(uint8_t v);
  uint8_t dec8(uint8_t v);
  uint8_t rotate(unsigned operation, uint8_t v);
  void add16(uint16_t value);
  void adc16(uint16_t value);
  void sbc16(uint16_t value);
  void daa();
  bool condition(unsigned cc) const;

  bool executeMain(uint8_t opcode);
  bool executeCB();
  bool executeIndexedCB(uint16_t address, uint8_t opcode);
  bool executeED(uint8_t opcode);
  void blockTransfer(int direction, bool repeat);
  void blockCompare(int direction, bool repeat);
  void blockIn(int direction, bool repeat);
  void blockOut(int direction, bool repeat);
  bool undefined(uint16_t start, unsigned length);

  bool undocumented_;
  std::array<uint8_t, 0x10000> memory_;
  std::array<Port, 256> ports_;
  std::array<uint8_t, 256> inputs_{};
  std::vector<PortChange> changes_;
  std::array<uint8_t, kReg8Count> r_{};
  std::array<uint8_t, 8> alt_{};  // B' C' D' E' H' L' A' F'
  uint16_t sp_ = 0, pc_ = 0;
  uint8_t i_ = 0, rr_ = 0, im_ = 0;
  bool iff1_ = false, iff2_ = false;
  uint64_t cycles_ = 0;
  Fault fault_;

  // Per instruction: what HL means, and where the instruction began.
  Reg8 indexHigh_ = RH;
  Index index_ = Index::HL;
  uint16_t start_ = 0;
};

bool Z80Core::undefined(uint16_t start, unsigned length) {
  char text[64];
  int n = std::snprintf(text, sizeof text, "undefined opcode 0x");
  for (unsigned i = 0; i < length; ++i) n += std::snprintf(text + n, sizeof text - n, "%02X", memory_[uint16_t(start + i)]);
  std::snprintf(text + n, sizeof text - n, " at 0x%04X", start);
  fault_ = {text, start};
  return false;
}

bool Z80Core::condition(unsigned cc) const {
  static constexpr uint8_t kFlag[] = {kZ, kC, kPV, kS};
  bool set = r_[RF] & kFlag[cc >> 1];
  return (cc & 1) ? set : !set;
}

void Z80Core::alu(unsigned operation, uint8_t value) {
  uint8_t& acc = r_[RA];
  uint8_t& flags = r_[RF];
  switch (operation) {
    case 0:  // ADD
    case 1: {  // ADC
      unsigned carry = operation == 1 ? (flags & kC) : 0;
      unsigned sum = acc + value + carry;
      flags = uint8_t(szxy(uint8_t(sum)) | ((acc ^ value ^ sum) & kH) | (sum > 0xFF ? kC : 0) |
                      (((acc ^ ~value) & (acc ^ sum) & 0x80) ? kPV : 0));
      acc = uint8_t(sum);
      break;
    }
    case 2:  // SUB
    case 3:  // SBC
    case 7: {  // CP
      unsigned carry = operation == 3 ? (flags & kC) : 0;
      unsigned difference = unsigned(acc) - value - carry;
      uint8_t result = uint8_t(difference);
      flags = uint8_t((szxy(result) & ~kXY) | kN | ((acc ^ value ^ difference) & kH) | (difference > 0xFF ? kC : 0) |
                      (((acc ^ value) & (acc ^ result) & 0x80) ? kPV : 0));
      // CP takes its undocumented bits 3 and 5 from the operand, the others from the result.
      flags |= (operation == 7 ? value : result) & kXY;
      if (operation != 7) acc = result;
      break;
    }
    case 4: acc &= value; flags = uint8_t(szpxy(acc) | kH); break;
    case 5: acc ^= value; flags = szpxy(acc); break;
    case 6: acc |= value; flags = szpxy(acc); break;
  }
}

uint8_t Z80Core::inc8(uint8_t v) {
  uint8_t r = uint8_t(v + 1);
  r_[RF] = uint8_t((r_[RF] & kC) | szxy(r) | ((v & 0x0F) == 0x0F ? kH : 0) | (r == 0x80 ? kPV : 0));
  return r;
}

uint8_t Z80Core::dec8(uint8_t v) {
  uint8_t r = uint8_t(v - 1);
  r_[RF] = uint8_t((r_[RF] & kC) | szxy(r) | kN | ((v & 0x0F) == 0 ? kH : 0) | (r == 0x7F ? kPV : 0));
  return r;
}

// RLC RRC RL RR SLA SRA SLL SRL, by the CB opcodes' y field.
uint8_t Z80Core::rotate(unsigned operation, uint8_t v) {
  unsigned carryIn = r_[RF] & kC;
  uint8_t r = 0;
  bool carryOut = false;
  switch (operation) {
    case 0: carryOut = v & 0x80; r = uint8_t(v << 1 | v >> 7); break;
    case 1: carryOut = v & 1; r = uint8_t(v >> 1 | v << 7); break;
    case 2: carryOut = v & 0x80; r = uint8_t(v << 1 | carryIn); break;
    case 3: carryOut = v & 1; r = uint8_t(v >> 1 | carryIn << 7); break;
    case 4: carryOut = v & 0x80; r = uint8_t(v << 1); break;
    case 5: carryOut = v & 1; r = uint8_t((v >> 1) | (v & 0x80)); break;
    case 6: carryOut = v & 0x80; r = uint8_t(v << 1 | 1); break;
    case 7: carryOut = v & 1; r = uint8_t(v >> 1); break;
  }
  r_[RF] = uint8_t(szpxy(r) | (carryOut ? kC : 0));
  return r;
}

void Z80Core::add16(uint16_t value) {
  uint16_t target = indexRegister();
  unsigned sum = target + value;
  r_[RF] = uint8_t((r_[RF] & (kS | kZ | kPV)) | ((target ^ value ^ sum) >> 8 & kH) | (sum >> 8 & kXY) |
                   (sum > 0xFFFF ? kC : 0));
  setIndexRegister(uint16_t(sum));
}

void Z80Core::adc16(uint16_t value) {
  uint16_t target = hl();
  unsigned sum = target + value + (r_[RF] & kC);
  uint16_t result = uint16_t(sum);
  r_[RF] = uint8_t((result >> 8 & (kS | kXY)) | (result ? 0 : kZ) | ((target ^ value ^ sum) >> 8 & kH) |
                   (((target ^ ~value) & (target ^ sum) & 0x8000) ? kPV : 0) | (sum > 0xFFFF ? kC : 0));
  setPair(RH, result);
}

void Z80Core::sbc16(uint16_t value) {
  uint16_t target = hl();
  unsigned difference = unsigned(target) - value - (r_[RF] & kC);
  uint16_t result = uint16_t(difference);
  r_[RF] = uint8_t((result >> 8 & (kS | kXY)) | (result ? 0 : kZ) | ((target ^ value ^ difference) >> 8 & kH) |
                   (((target ^ value) & (target ^ result) & 0x8000) ? kPV : 0) | (difference > 0xFFFF ? kC : 0) | kN);
  setPair(RH, result);
}

void Z80Core::daa() {
  uint8_t acc = r_[RA], flags = r_[RF];
  uint8_t correction = 0;
  bool carry = flags & kC;
  if ((flags & kH) || (acc & 0x0F) > 9) correction |= 0x06;
  if (carry || acc > 0x99) {
    correction |= 0x60;
    carry = true;
  }
  bool subtract = flags & kN;
  bool halfCarry = subtract ? (flags & kH) && (acc & 0x0F) < 6 : (acc & 0x0F) > 9;
  acc = subtract ? uint8_t(acc - correction) : uint8_t(acc + correction);
  r_[RA] = acc;
  r_[RF] = uint8_t(szpxy(acc) | (subtract ? kN : 0) | (halfCarry ? kH : 0) | (carry ? kC : 0));
}

bool Z80Core::step() {
  start_ = pc_;
  indexHigh_ = RH;
  index_ = Index::HL;
  const uint16_t savedPc = pc_;
  const uint8_t savedR = rr_;
  uint8_t opcode = fetch();
  refresh(1);
  bool ok;
  if (opcode == 0xDD || opcode == 0xFD) {
    uint8_t next = memory_[pc_];
    if (next == 0xDD || next == 0xFD || next == 0xED || !indexedDocumented(next)) {
      // A prefix that changes nothing acts as a four-T-state NOP on the
      // chip; Zilog does not document it.
      if (!undocumented_ || (next != 0xDD && next != 0xFD && next != 0xED && next != 0xCB && !indexedUndocumented(next))) {
        if (!undocumented_) {
          pc_ = savedPc;
          rr_ = savedR;
          return undefined(start_, 2);
        }
        cycles_ += 4;
        return true;
      }
      if (next == 0xDD || next == 0xFD || next == 0xED) {
        cycles_ += 4;
        return true;
      }
    }
    index_ = opcode == 0xDD ? Index::IX : Index::IY;
    indexHigh_ = opcode == 0xDD ? RIXH : RIYH;
    opcode = fetch();
    refresh(1);
    if (opcode == 0xCB) {
      int8_t displacement = int8_t(fetch());
      uint8_t operation = fetch();
      ok = executeIndexedCB(uint16_t(indexRegister() + displacement), operation);
    } else {
      ok = executeMain(opcode);
    }
  } else if (opcode == 0xCB) {
    refresh(1);
    ok = executeCB();
  } else if (opcode == 0xED) {
    refresh(1);
    ok = executeED(fetch());
  } else {
    ok = executeMain(opcode);
  }
  if (!ok) {
    pc_ = savedPc;
    rr_ = savedR;
  }
  return ok;
}

bool Z80Core::executeMain(uint8_t opcode) {
  const bool indexed = index_ != Index::HL;
  const unsigned x = opcode >> 6, y = (opcode >> 3) & 7, z = opcode & 7, p = y >> 1, q = y & 1;
  cycles_ += indexed ? indexedTStates(opcode) : mainTStates(opcode);
  // Where the instruction names (HL): (IX+d) under a prefix, the
  // displacement following the opcode.
  auto memoryOperand = [&]() -> uint16_t {
    if (!indexed) return hl();
    return uint16_t(indexRegister() + int8_t(fetch()));
  };

  switch (x) {
    case 1: {
      if (opcode == 0x76) {  // HALT: the chip repeats NOPs at the same address until an interrupt
        pc_ = start_;
        return true;
      }
      if (z == 6) {  // LD r,(HL): r itself is never an index half
        uint16_t at = memoryOperand();
        r_[plain(y)] = memory_[at];
      } else if (y == 6) {
        uint16_t at = memoryOperand();
        memory_[at] = r_[plain(z)];
      } else {
        reg(y) = reg(z);
      }
      return true;
    }
    case 2: {
      uint8_t value = z == 6 ? memory_[memoryOperand()] : reg(z);
      alu(y, value);
      return true;
    }
    case 0:
      switch (z) {
        case 0:
          switch (y) {
            case 0: return true;  // NOP
            case 1: {  // EX AF,AF'
              std::swap(r_[RA], alt_[6]);
              std::swap(r_[RF], alt_[7]);
              return true;
            }
            case 2: {  // DJNZ
              int8_t e = int8_t(fetch());
              if (--r_[RB]) {
                pc_ = uint16_t(pc_ + e);
                cycles_ += 5;
              }
              return true;
            }
            default: {  // JR, JR cc
              int8_t e = int8_t(fetch());
              if (y == 3 || condition(y - 4)) {
                pc_ = uint16_t(pc_ + e);
                if (y != 3) cycles_ += 5;
              }
              return true;
            }
          }
        case 1:
          if (q == 0) setRp(p, fetchWord());
          else add16(rp(p));
          return true;
        case 2: {
          switch (y) {
            case 0: memory_[pair(RB)] = r_[RA]; break;
            case 1: r_[RA] = memory_[pair(RB)]; break;
            case 2: memory_[pair(RD)] = r_[RA]; break;
            case 3: r_[RA] = memory_[pair(RD)]; break;
            case 4: writeWord(fetchWord(), indexRegister()); break;
            case 5: setIndexRegister(readWord(fetchWord())); break;
            case 6: memory_[fetchWord()] = r_[RA]; break;
            case 7: r_[RA] = memory_[fetchWord()]; break;
          }
          return true;
        }
        case 3:
          setRp(p, uint16_t(rp(p) + (q ? -1 : 1)));
          return true;
        case 4:
        case 5:
          if (y == 6) {
            uint16_t at = memoryOperand();
            memory_[at] = z == 4 ? inc8(memory_[at]) : dec8(memory_[at]);
          } else {
            reg(y) = z == 4 ? inc8(reg(y)) : dec8(reg(y));
          }
          return true;
        case 6:
          if (y == 6) {
            uint16_t at = memoryOperand();
            memory_[at] = fetch();
          } else {
            reg(y) = fetch();
          }
          return true;
        case 7: {
          uint8_t& acc = r_[RA];
          uint8_t& flags = r_[RF];
          const uint8_t kept = flags & (kS | kZ | kPV);
          switch (y) {
            case 0: flags = uint8_t(kept | (acc >> 7)); acc = uint8_t(acc << 1 | acc >> 7); break;  // RLCA
            case 1: flags = uint8_t(kept | (acc & 1)); acc = uint8_t(acc >> 1 | acc << 7); break;  // RRCA
            case 2: {  // RLA
              uint8_t carry = flags & kC;
              flags = uint8_t(kept | (acc >> 7));
              acc = uint8_t(acc << 1 | carry);
              break;
            }
            case 3: {  // RRA
              uint8_t carry = flags & kC;
              flags = uint8_t(kept | (acc & 1));
              acc = uint8_t(acc >> 1 | carry << 7);
              break;
            }
            case 4: daa(); return true;
            case 5: acc = uint8_t(~acc); flags = uint8_t((flags & (kS | kZ | kPV | kC)) | kH | kN); break;  // CPL
            case 6: flags = uint8_t((flags & (kS | kZ | kPV)) | kC); break;  // SCF
            case 7: flags = uint8_t((flags & (kS | kZ | kPV)) | ((flags & kC) ? kH : kC)); break;  // CCF
          }
          flags = uint8_t((flags & ~kXY) | (acc & kXY));
          return true;
        }
      }
      break;
    case 3:
      switch (z) {
        case 0:  // RET cc
          if (condition(y)) {
            pc_ = pop();
            cycles_ += 6;
          }
          return true;
        case 1:
          if (q == 0) {
            setRp2(p, pop());
            return true;
          }
          switch (p) {
            case 0: pc_ = pop(); return true;  // RET
            case 1:  // EXX
              for (unsigned n = 0; n < 6; ++n) std::swap(r_[n], alt_[n]);
              return true;
            case 2: pc_ = indexRegister(); return true;  // JP (HL)
            case 3: sp_ = indexRegister(); return true;  // LD SP,HL
          }
          break;
        case 2: {  // JP cc,nn
          uint16_t target = fetchWord();
          if (condition(y)) pc_ = target;
          return true;
        }
        case 3:
          switch (y) {
            case 0: pc_ = fetchWord(); return true;  // JP nn
            case 2: {  // OUT (n),A
              uint8_t n = fetch();
              out(uint16_t(r_[RA] << 8 | n), r_[RA]);
              return true;
            }
            case 3: {  // IN A,(n): no flags
              uint8_t n = fetch();
              r_[RA] = in(uint16_t(r_[RA] << 8 | n));
              return true;
            }
            case 4: {  // EX (SP),HL
              uint16_t value = readWord(sp_);
              writeWord(sp_, indexRegister());
              setIndexRegister(value);
              return true;
            }
            case 5: {  // EX DE,HL: never IX or IY
              uint16_t de = pair(RD);
              setPair(RD, pair(RH));
              setPair(RH, de);
              return true;
            }
            case 6: iff1_ = iff2_ = false; return true;  // DI
            case 7: iff1_ = iff2_ = true; return true;   // EI
          }
          break;
        case 4: {  // CALL cc,nn
          uint16_t target = fetchWord();
          if (condition(y)) {
            push(pc_);
            pc_ = target;
            cycles_ += 7;
          }
          return true;
        }
        case 5:
          if (q == 0) {
            push(rp2(p));
            return true;
          }
          if (p == 0) {  // CALL nn
            uint16_t target = fetchWord();
            push(pc_);
            pc_ = target;
            return true;
          }
          break;  // the prefixes, handled before
        case 6:
          alu(y, fetch());
          return true;
        case 7:  // RST
          push(pc_);
          pc_ = uint16_t(y * 8);
          return true;
      }
      break;
  }
  return undefined(start_, 1);
}

bool Z80Core::executeCB() {
  const uint8_t opcode = fetch();
  const unsigned x = opcode >> 6, y = (opcode >> 3) & 7, z = opcode & 7;
  if (x == 0 && y == 6 && !undocumented_) return undefined(start_, 2);  // SLL
  cycles_ += z == 6 ? (x == 1 ? 12 : 15) : 8;
  uint8_t value = z == 6 ? memory_[hl()] : reg(z);
  switch (x) {
    case 0: value = rotate(y, value); break;
    case 1: {
      // BIT: Zilog leaves S and P/V unknown; the chip sets P/V as Z, S for bit 7.
      bool set = value & (1u << y);
      uint8_t xy = z == 6 ? 0 : (value & kXY);
      r_[RF] = uint8_t((r_[RF] & kC) | kH | xy | (set ? 0 : (kZ | kPV)) | (y == 7 && set ? kS : 0));
      return true;
    }
    case 2: value &= uint8_t(~(1u << y)); break;
    case 3: value |= uint8_t(1u << y); break;
  }
  if (z == 6) memory_[hl()] = value;
  else reg(z) = value;
  return true;
}

bool Z80Core::executeIndexedCB(uint16_t address, uint8_t opcode) {
  const unsigned x = opcode >> 6, y = (opcode >> 3) & 7, z = opcode & 7;
  // Zilog documents only the forms on (IX+d) itself (z = 6), SLL aside.
  if (!undocumented_ && (z != 6 || (x == 0 && y == 6))) return undefined(start_, 4);
  cycles_ += x == 1 ? 20 : 23;
  uint8_t value = memory_[address];
  switch (x) {
    case 0: value = rotate(y, value); break;
    case 1: {
      bool set = value & (1u << y);
      r_[RF] = uint8_t((r_[RF] & kC) | kH | (address >> 8 & kXY) | (set ? 0 : (kZ | kPV)) | (y == 7 && set ? kS : 0));
      return true;
    }
    case 2: value &= uint8_t(~(1u << y)); break;
    case 3: value |= uint8_t(1u << y); break;
  }
  memory_[address] = value;
  // The undocumented forms also copy the result into a register (never an index half).
  if (z != 6) r_[plain(z)] = value;
  return true;
}

void Z80Core::blockTransfer(int direction, bool repeat) {
  uint8_t value = memory_[hl()];
  memory_[pair(RD)] = value;
  setPair(RH, uint16_t(hl() + direction));
  setPair(RD, uint16_t(pair(RD) + direction));
  uint16_t count = uint16_t(pair(RB) - 1);
  setPair(RB, count);
  uint8_t n = uint8_t(value + r_[RA]);
  r_[RF] = uint8_t((r_[RF] & (kS | kZ | kC)) | (count ? kPV : 0) | (n & 0x08) | ((n << 4) & 0x20));
  if (repeat && count) {
    pc_ = start_;
    cycles_ += 5;
  }
}

void Z80Core::blockCompare(int direction, bool repeat) {
  uint8_t value = memory_[hl()];
  uint8_t result = uint8_t(r_[RA] - value);
  bool half = (r_[RA] ^ value ^ result) & kH;
  setPair(RH, uint16_t(hl() + direction));
  uint16_t count = uint16_t(pair(RB) - 1);
  setPair(RB, count);
  uint8_t n = uint8_t(result - (half ? 1 : 0));
  r_[RF] = uint8_t((r_[RF] & kC) | (szxy(result) & ~kXY) | (half ? kH : 0) | (count ? kPV : 0) | kN | (n & 0x08) |
                   ((n << 4) & 0x20));
  if (repeat && count && result != 0) {
    pc_ = start_;
    cycles_ += 5;
  }
}

// INI, IND, OUTI, OUTD: Zilog gives Z (B reached 0) and N; the others are
// left as the chip's usual outcome from B.
void Z80Core::blockIn(int direction, bool repeat) {
  uint8_t value = in(pair(RB));
  memory_[hl()] = value;
  setPair(RH, uint16_t(hl() + direction));
  uint8_t count = --r_[RB];
  r_[RF] = uint8_t(szxy(count) | kN | (r_[RF] & kC));
  if (repeat && count) {
    pc_ = start_;
    cycles_ += 5;
  }
}

void Z80Core::blockOut(int direction, bool repeat) {
  uint8_t value = memory_[hl()];
  uint8_t count = --r_[RB];
  out(pair(RB), value);
  setPair(RH, uint16_t(hl() + direction));
  r_[RF] = uint8_t(szxy(count) | kN | (r_[RF] & kC));
  if (repeat && count) {
    pc_ = start_;
    cycles_ += 5;
  }
}

bool Z80Core::executeED(uint8_t opcode) {
  const unsigned x = opcode >> 6, y = (opcode >> 3) & 7, z = opcode & 7, p = y >> 1, q = y & 1;
  const uint8_t tStates = edTStates(opcode);
  if (!undocumented_ && !edDocumented(opcode)) return undefined(start_, 2);
  if (tStates == 0) {
    cycles_ += 8;  // the chip runs an opcode it does not define as two NOPs
    return true;
  }
  cycles_ += tStates;
  if (x == 1) {
    switch (z) {
      case 0: {  // IN r,(C); y = 6 only sets the flags
        uint8_t value = in(pair(RB));
        if (y != 6) r_[plain(y)] = value;
        r_[RF] = uint8_t((r_[RF] & kC) | szpxy(value));
        return true;
      }
      case 1:  // OUT (C),r; y = 6 puts out 0
        out(pair(RB), y == 6 ? 0 : r_[plain(y)]);
        return true;
      case 2:
        if (q == 0) sbc16(rp(p));
        else adc16(rp(p));
        return true;
      case 3: {
        uint16_t at = fetchWord();
        if (q == 0) writeWord(at, rp(p));
        else setRp(p, readWord(at));
        return true;
      }
      case 4: {  // NEG
        uint8_t value = r_[RA];
        r_[RA] = 0;
        alu(2, value);
        return true;
      }
      case 5:  // RETN, RETI
        iff1_ = iff2_;
        pc_ = pop();
        return true;
      case 6: {
        static constexpr uint8_t kMode[] = {0, 0, 1, 2, 0, 0, 1, 2};
        im_ = kMode[y];
        return true;
      }
      case 7:
        switch (y) {
          case 0: i_ = r_[RA]; return true;   // LD I,A
          case 1: rr_ = r_[RA]; return true;  // LD R,A
          case 2:
          case 3: {  // LD A,I / LD A,R
            r_[RA] = y == 2 ? i_ : rr_;
            r_[RF] = uint8_t((r_[RF] & kC) | szxy(r_[RA]) | (iff2_ ? kPV : 0));
            return true;
          }
          case 4: {  // RRD
            uint8_t m = memory_[hl()];
            memory_[hl()] = uint8_t(r_[RA] << 4 | m >> 4);
            r_[RA] = uint8_t((r_[RA] & 0xF0) | (m & 0x0F));
            r_[RF] = uint8_t((r_[RF] & kC) | szpxy(r_[RA]));
            return true;
          }
          case 5: {  // RLD
            uint8_t m = memory_[hl()];
            memory_[hl()] = uint8_t(m << 4 | (r_[RA] & 0x0F));
            r_[RA] = uint8_t((r_[RA] & 0xF0) | m >> 4);
            r_[RF] = uint8_t((r_[RF] & kC) | szpxy(r_[RA]));
            return true;
          }
        }
        break;
    }
  }
  // x == 2: the block instructions, y 4-7 (I, D, IR, DR), z the kind.
  const int direction = (y & 1) ? -1 : 1;
  const bool repeat = y >= 6;
  switch (z) {
    case 0: blockTransfer(direction, repeat); break;
    case 1: blockCompare(direction, repeat); break;
    case 2: blockIn(direction, repeat); break;
    case 3: blockOut(direction, repeat); break;
  }
  return true;
}

struct NamedByte {
  const char* name;
  uint8_t index;
};
constexpr NamedByte kBytes[] = {{"A", RA}, {"F", RF}, {"B", RB}, {"C", RC}, {"D", RD},
                                {"E", RE}, {"H", RH}, {"L", RL}};
constexpr struct {
  const char* name;
  uint8_t bit;
} kFlags[] = {{"S", kS}, {"Z", kZ}, {"H", kH}, {"P/V", kPV}, {"N", kN}, {"C", kC}};

std::vector<Register> Z80Core::registers() const {
  std::vector<Register> list;
  for (const NamedByte& b : kBytes) {
    list.push_back({b.name, r_[b.index], 8});
    if (b.index == RF) {
      // The flags, named after the register they live in; "H" and "C" as
      // flags would clash with the registers, so they carry F's name.
      for (const auto& flag : kFlags) list.push_back({std::string("F.") + flag.name, (r_[RF] & flag.bit) ? 1u : 0u, 1});
    }
  }
  list.push_back({"IX", pair(RIXH), 16});
  list.push_back({"IY", pair(RIYH), 16});
  list.push_back({"SP", sp_, 16});
  list.push_back({"PC", pc_, 16});
  static constexpr const char* kAlternates[] = {"B'", "C'", "D'", "E'", "H'", "L'", "A'", "F'"};
  for (unsigned n = 0; n < 8; ++n) list.push_back({kAlternates[n], alt_[n], 8});
  list.push_back({"I", i_, 8});
  list.push_back({"R", rr_, 8});
  list.push_back({"IFF1", iff1_ ? 1u : 0u, 1});
  list.push_back({"IFF2", iff2_ ? 1u : 0u, 1});
  list.push_back({"IM", im_, 2});
  return list;
}

bool Z80Core::setRegister(const std::string& name, uint32_t value) {
  auto fits = [&](unsigned bits) { return value < (1u << bits); };
  for (const NamedByte& b : kBytes) {
    if (name != b.name) continue;
    if (!fits(8)) return false;
    r_[b.index] = uint8_t(value);
    return true;
  }
  for (const auto& flag : kFlags) {
    if (name != std::string("F.") + flag.name) continue;
    if (!fits(1)) return false;
    r_[RF] = value ? uint8_t(r_[RF] | flag.bit) : uint8_t(r_[RF] & ~flag.bit);
    return true;
  }
  static constexpr const char* kAlternates[] = {"B'", "C'", "D'", "E'", "H'", "L'", "A'", "F'"};
  for (unsigned n = 0; n < 8; ++n) {
    if (name != kAlternates[n]) continue;
    if (!fits(8)) return false;
    alt_[n] = uint8_t(value);
    return true;
  }
  struct Wide {
    const char* name;
    Reg8 high;
  };
  static constexpr Wide kPairs[] = {{"AF", RA}, {"BC", RB}, {"DE", RD}, {"HL", RH}, {"IX", RIXH}, {"IY", RIYH}};
  for (const Wide& w : kPairs) {
    if (name != w.name) continue;
    if (!fits(16)) return false;
    setPair(w.high, uint16_t(value));
    return true;
  }
  if (name == "SP" || name == "PC") {
    if (!fits(16)) return false;
    (name == "SP" ? sp_ : pc_) = uint16_t(value);
    return true;
  }
  if (name == "I" || name == "R") {
    if (!fits(8)) return false;
    (name == "I" ? i_ : rr_) = uint8_t(value);
    return true;
  }
  if (name == "IFF1" || name == "IFF2") {
    if (!fits(1)) return false;
    (name == "IFF1" ? iff1_ : iff2_) = value != 0;
    return true;
  }
  if (name == "IM") {
    if (value > 2) return false;
    im_ = uint8_t(value);
    return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<Core> makeZ80Core(const MachineSetup& setup) { return std::make_unique<Z80Core>(setup); }

}  // namespace zede::sim
