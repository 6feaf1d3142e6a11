/*
 * Interprets 6502 programs one instruction at a time over a flat 64 KiB memory, with named ports
 * laid over chosen addresses. step() looks the opcode up in a table, moves the program counter and
 * cycle count on, forms an effective address from the mode, then runs the operation through read()
 * and write(), which bring in the ports. Registers, flags, cycles and the list of port changes are
 * shared by those helpers, so the order within step() matters. load() leaves the registers alone:
 * a reset() must follow it for execution to start at the loaded image's reset vector.
 */
#include "m6502_core.h"

#include <array>

#include "flat_memory_load.h"
#include "m6502_disassembler.h"
#include "m6502_opcodes.h"
#include "memory_image.h"
#include "number_text.h"

namespace zede::sim {
namespace {

using m6502::Mode;
using m6502::Op;
using m6502::OpInfo;

// Bits of P. B is not held in p_: it is added to the copies PHP and BRK push and stripped when P
// is pulled or set. U may be either way in p_, since registers() and the pushes set it themselves.
enum Flag : uint8_t { C = 0x01, Z = 0x02, I = 0x04, D = 0x08, B = 0x10, U = 0x20, V = 0x40, N = 0x80 };

constexpr uint16_t kResetVector = 0xFFFC;
constexpr uint16_t kBreakVector = 0xFFFE;

// `input` is what the program reads at the address, cut to eight bits by read(); `output` is the
// last value written, kept to tell a change from a repeat.
struct Port {
  std::string name;
  uint16_t address = 0;
  uint32_t input = 0;
  uint8_t output = 0;
};

class M6502Core : public Core {
 public:
  // The table is copied into the core, so marking the undocumented opcodes Undefined here leaves
  // other machines' tables as they were.
  explicit M6502Core(const MachineSetup& setup) : opcodes_(m6502::opcodeTable()) {
    // What this machine runs: the undocumented opcodes only when asked for.
    if (!setup.undocumented)
      for (OpInfo& info : opcodes_)
        if (!info.documented) info.op = Op::Undefined;
    // The array has no initial value of its own, so it must be cleared before the loop sets bits
    // in it.
    portBits_.fill(0);
    for (const NamedPort& named : setup.ports) {
      if (named.space != "memory" || named.address > 0xFFFF) continue;
      Port port;
      port.name = named.name;
      port.address = uint16_t(named.address);
      // A port without an entry in the inputs reads as 0.
      auto input = setup.inputs.find(named.name);
      if (input != setup.inputs.end()) port.input = input->second;
      ports_.push_back(port);
      // Address 0xD012 is 53266, so it lands in word 832, bit 18.
      portBits_[named.address / 64] |= uint64_t(1) << (named.address % 64);
    }
    memory_.fill(0);
    // Comes last because it reads the reset vector from memory_ and walks ports_. With memory
    // still zero, the program counter starts at 0.
    reset();
  }

  std::string cpuName() const override { return "6502"; }
  std::vector<SpaceInfo> spaces() const override { return {{"memory", 0x10000, 8}}; }
  unsigned codeSpace() const override { return 0; }

  bool load(const plugin::MemoryImage& image, std::string& error) override {
    return loadIntoFlatMemory(image, memory_, "6502", error);
  }

  // Memory and the ports' inputs survive a reset; registers, cycles, recorded changes, outputs and
  // the fault do not.
  void reset() override {
    a_ = x_ = y_ = 0;
    s_ = 0xFD;  // the three stack cycles of the reset sequence, without their writes
    p_ = I | U;
    pc_ = word(kResetVector);
    cycles_ = 0;
    changes_.clear();
    for (Port& port : ports_) port.output = 0;
    fault_ = Fault();
  }

  bool step() override;
  const Fault& fault() const override { return fault_; }
  BatchResult runBatch(const Batch& batch) override;

  uint32_t pc() const override { return pc_; }
  void setPc(uint32_t address) override { pc_ = uint16_t(address); }
  uint64_t cycles() const override { return cycles_; }

  std::vector<Register> registers() const override {
    std::vector<Register> list = {
        {"A", a_, 8}, {"X", x_, 8}, {"Y", y_, 8}, {"S", s_, 8}, {"PC", pc_, 16}, {"P", uint32_t(p_ | U), 8}};
    static constexpr struct { const char* name; uint8_t bit; } kFlags[] = {
        {"N", N}, {"V", V}, {"D", D}, {"I", I}, {"Z", Z}, {"C", C}};
    for (const auto& flag : kFlags) list.push_back({flag.name, (p_ & flag.bit) ? 1u : 0u, 1});
    return list;
  }

  bool setRegister(const std::string& name, uint32_t value) override;

  // Looks at memory_ and not at the ports: at a port's address it gives the byte last stored
  // there, not the port's input.
  uint32_t peek(unsigned space, uint32_t address) const override {
    return space == 0 && address <= 0xFFFF ? memory_[address] : 0;
  }
  // Bypasses portWrite(), so a poke at a port's address records no change and leaves the port's
  // output alone.
  void poke(unsigned space, uint32_t address, uint32_t value) override {
    if (space == 0 && address <= 0xFFFF) memory_[address] = uint8_t(value);
  }

  Disassembly disassemble(uint32_t address) const override {
    const uint8_t bytes[3] = {memory_[uint16_t(address)], memory_[uint16_t(address + 1)],
                              memory_[uint16_t(address + 2)]};
    return m6502::disassemble(bytes, uint16_t(address));
  }

  const std::vector<PortChange>& portChanges() const override { return changes_; }
  bool takesNamedPort(const NamedPort& port) const override {
    return port.space == "memory" && port.address <= 0xFFFF;
  }
  std::map<std::string, uint32_t> portValues() const override {
    std::map<std::string, uint32_t> values;
    for (const Port& port : ports_) values[port.name] = port.output;
    return values;
  }

 private:
  // Low byte first: 0x34 then 0x12 gives 0x1234. The second address wraps from 0xFFFF to 0.
  uint16_t word(uint16_t at) const { return uint16_t(memory_[at] | memory_[uint16_t(at + 1)] << 8); }
  // The 6502 never carries into the high byte of a zero-page pointer.
  uint16_t zeroPageWord(uint8_t at) const { return uint16_t(memory_[at] | memory_[uint8_t(at + 1)] << 8); }

  bool isPort(uint16_t address) const { return (portBits_[address / 64] >> (address % 64)) & 1; }
  // The port at an address isPort() names; of two named at one address, the later.
  size_t portIndex(uint16_t address) const {
    // Searching from the end makes the later port win. The search stops only at a match, so
    // isPort() must have held for this address.
    size_t index = ports_.size() - 1;
    while (ports_[index].address != address) --index;
    return index;
  }
  // Serves data operands. step() takes the opcode and address bytes, and pull() the stack,
  // straight from memory_.
  uint8_t read(uint16_t address) const {
    return isPort(address) ? uint8_t(ports_[portIndex(address)].input) : memory_[address];
  }
  void write(uint16_t address, uint8_t value) {
    memory_[address] = value;
    if (isPort(address)) portWrite(ports_[portIndex(address)], value);
  }
  // step() has added the instruction's cycles before it stores, hence the minus one: a four-cycle
  // store begun at cycle 100 is stamped 103. Writing the value already there records nothing, and
  // that includes a first 0 after reset.
  void portWrite(Port& port, uint8_t value) {
    if (port.output == value) return;
    port.output = value;
    // Stores and read-modify-writes put their data on the bus in their last cycle.
    changes_.push_back({cycles_ - 1, port.name, value});
  }

  // Called before step() has changed anything, so pc_ still points at the opcode and another step
  // faults again.
  [[gnu::cold, gnu::noinline]] bool undefinedOpcode(uint8_t opcode, uint16_t at) {
    fault_ = {"undefined opcode " + hexText(opcode, 2) + " at " + hexText(at, 4), at};
    return false;
  }

  // s_ names the next free byte. Being eight bits wide it wraps inside page one: with s_ at 0 the
  // byte goes to 0x100 and s_ becomes 0xFF.
  void push(uint8_t value) { memory_[0x100 | s_--] = value; }
  uint8_t pull() { return memory_[0x100 | ++s_]; }

  void setNZ(uint8_t value) { p_ = uint8_t((p_ & ~(N | Z)) | (value & N) | (value ? 0 : Z)); }
  void setFlag(uint8_t flag, bool on) { p_ = on ? uint8_t(p_ | flag) : uint8_t(p_ & ~flag); }

  void adc(uint8_t m);
  void sbc(uint8_t m);
  // C means no borrow: 0x10 against 0x20 clears C and leaves 0xF0, which sets N.
  void compare(uint8_t reg, uint8_t m) {
    setFlag(C, reg >= m);
    setNZ(uint8_t(reg - m));
  }
  // `in` is passed by value, so a rotate's old carry is already taken when C is overwritten with
  // the bit shifted out.
  uint8_t shiftLeft(uint8_t m, bool in) {
    setFlag(C, m & 0x80);
    uint8_t r = uint8_t(m << 1 | (in ? 1 : 0));
    setNZ(r);
    return r;
  }
  uint8_t shiftRight(uint8_t m, bool in) {
    setFlag(C, m & 1);
    uint8_t r = uint8_t(m >> 1 | (in ? 0x80 : 0));
    setNZ(r);
    return r;
  }
  // pc_ must already be the next instruction's address, as the page test compares against it. From
  // 0x10FE to 0x1105 costs two extra cycles, within one page only one.
  void branch(bool taken, uint16_t target) {
    if (!taken) return;
    cycles_ += (target & 0xFF00) == (pc_ & 0xFF00) ? 1 : 2;
    pc_ = target;
  }

  std::array<OpInfo, 256> opcodes_;
  std::array<uint8_t, 0x10000> memory_;
  std::array<uint64_t, 0x10000 / 64> portBits_;  // a bit an address: a port is there
  std::vector<Port> ports_;
  // Grows with each recorded change until reset() clears it.
  std::vector<PortChange> changes_;
  uint8_t a_ = 0, x_ = 0, y_ = 0, s_ = 0, p_ = 0;
  uint16_t pc_ = 0;
  uint64_t cycles_ = 0;
  Fault fault_;
};

void M6502Core::adc(uint8_t m) {
  unsigned carry = p_ & C;
  if (p_ & D) {
    // NMOS: Z follows the binary sum, N and V the sum after the low digit's
    // adjustment, C the decimal result.
    unsigned lo = (a_ & 0x0F) + (m & 0x0F) + carry;
    // Adding 6 pushes a digit above 9 into the next one. For 0x19 + 0x28, lo is 17 and becomes
    // 0x17, hi is 1 + 2 + 1 = 4, and A ends as 0x47.
    if (lo > 9) lo += 6;
    unsigned hi = (a_ >> 4) + (m >> 4) + (lo > 0x0F ? 1 : 0);
    // 0x99 + 0x01 leaves A at 0x00 with C set, yet Z is clear because the binary sum is 0x9A. N
    // and V are taken before hi is corrected, and all three before a_ is replaced.
    setFlag(Z, uint8_t(a_ + m + carry) == 0);
    setFlag(N, hi & 0x08);
    setFlag(V, ~(a_ ^ m) & (a_ ^ (hi << 4)) & 0x80);
    if (hi > 9) hi += 6;
    setFlag(C, hi > 0x0F);
    a_ = uint8_t(hi << 4 | (lo & 0x0F));
    return;
  }
  unsigned sum = a_ + m + carry;
  setFlag(C, sum > 0xFF);
  // Overflow is when both operands have one sign and the sum the other: 0x50 + 0x50 = 0xA0 sets V.
  // It needs the old a_.
  setFlag(V, ~(a_ ^ m) & (a_ ^ sum) & 0x80);
  a_ = uint8_t(sum);
  setNZ(a_);
}

void M6502Core::sbc(uint8_t m) {
  unsigned borrow = (p_ & C) ? 0 : 1;
  // Unsigned on purpose: 0x10 - 0x20 wraps to a huge number, so the test against 0x100 below finds
  // the borrow, while the low byte is still the right 0xF0.
  unsigned difference = unsigned(a_) - m - borrow;
  uint8_t binary = uint8_t(difference);
  // NMOS: every flag follows the binary difference, in decimal mode too.
  setFlag(C, difference < 0x100);
  setFlag(V, (a_ ^ m) & (a_ ^ binary) & 0x80);
  setNZ(binary);
  if (p_ & D) {
    // Signed, so a digit's borrow shows as a negative. For 0x42 - 0x17 with C set, lo is -5, then
    // -11, whose low four bits are 5; hi drops from 3 to 2, giving 0x25.
    int lo = (a_ & 0x0F) - (m & 0x0F) - int(borrow);
    int hi = (a_ >> 4) - (m >> 4);
    if (lo < 0) {
      lo -= 6;
      --hi;
    }
    if (hi < 0) hi -= 6;
    a_ = uint8_t((unsigned(hi) << 4) | (unsigned(lo) & 0x0F));
  } else {
    a_ = binary;
  }
}

BatchResult M6502Core::runBatch(const Batch& batch) { return runSteps(*this, batch); }

bool M6502Core::step() {
  const uint16_t start = pc_;
  const uint8_t opcode = memory_[start];
  const OpInfo& info = opcodes_[opcode];
  if (info.op == Op::Undefined) return undefinedOpcode(opcode, start);

  // Both bytes are fetched whatever the instruction's length; this has no side effect, as they
  // bypass the ports.
  const uint8_t lo = memory_[uint16_t(start + 1)];
  const uint16_t operand16 = uint16_t(lo | memory_[uint16_t(start + 2)] << 8);
  // Moved on before execution because relative targets, branch() and JSR count from the next
  // instruction.
  pc_ = uint16_t(start + m6502::instructionLength(info.mode));
  cycles_ += info.cycles;

  uint16_t ea = 0;
  // Some opcodes pay a cycle when indexing leaves the base's page: 0x12F0 + 0x20 = 0x1310 does.
  // The others have a fixed cost.
  auto indexed = [&](uint16_t base, uint8_t index) {
    ea = uint16_t(base + index);
    if (info.pagePenalty && (ea & 0xFF00) != (base & 0xFF00)) ++cycles_;
  };
  switch (info.mode) {
    case Mode::Implied:
    case Mode::Accumulator: break;
    // The operand's own address, so immediate forms share the read(ea) path below.
    case Mode::Immediate: ea = uint16_t(start + 1); break;
    case Mode::ZeroPage: ea = lo; break;
    // The sum stays in page zero: 0xF0 + 0x20 gives 0x10.
    case Mode::ZeroPageX: ea = uint8_t(lo + x_); break;
    case Mode::ZeroPageY: ea = uint8_t(lo + y_); break;
    case Mode::Absolute: ea = operand16; break;
    case Mode::AbsoluteX: indexed(operand16, x_); break;
    case Mode::AbsoluteY: indexed(operand16, y_); break;
    case Mode::Indirect:
      // The pointer's high byte comes from the same page: JMP ($12FF) reads $1200.
      ea = uint16_t(memory_[operand16] | memory_[uint16_t((operand16 & 0xFF00) | uint8_t(lo + 1))] << 8);
      break;
    // X is added before the pointer is fetched, and wraps in page zero; in the next mode Y is
    // added to the fetched pointer and may cross a page.
    case Mode::IndexedIndirect: ea = zeroPageWord(uint8_t(lo + x_)); break;
    case Mode::IndirectIndexed: indexed(zeroPageWord(lo), y_); break;
    // The offset is signed: 0xFE is -2, a branch to itself.
    case Mode::Relative: ea = uint16_t(pc_ + int8_t(lo)); break;
  }

  // Read-modify-write on memory or, in the accumulator forms, on A.
  auto modify = [&](auto operation) {
    if (info.mode == Mode::Accumulator) {
      a_ = operation(a_);
    } else {
      // At a port the operation works on the input, and its result becomes the output.
      write(ea, operation(read(ea)));
    }
  };

  switch (info.op) {
    case Op::ADC: adc(read(ea)); break;
    case Op::SBC: sbc(read(ea)); break;
    case Op::AND: a_ &= read(ea); setNZ(a_); break;
    case Op::ORA: a_ |= read(ea); setNZ(a_); break;
    case Op::EOR: a_ ^= read(ea); setNZ(a_); break;
    case Op::CMP: compare(a_, read(ea)); break;
    case Op::CPX: compare(x_, read(ea)); break;
    case Op::CPY: compare(y_, read(ea)); break;
    case Op::BIT: {
      // N and V are bits 7 and 6 of P, so the operand's same bits copy straight in; A affects only
      // Z.
      uint8_t m = read(ea);
      p_ = uint8_t((p_ & ~(N | V | Z)) | (m & (N | V)) | ((a_ & m) ? 0 : Z));
      break;
    }
    case Op::LDA: a_ = read(ea); setNZ(a_); break;
    case Op::LDX: x_ = read(ea); setNZ(x_); break;
    case Op::LDY: y_ = read(ea); setNZ(y_); break;
    case Op::STA: write(ea, a_); break;
    case Op::STX: write(ea, x_); break;
    case Op::STY: write(ea, y_); break;
    case Op::ASL: modify([&](uint8_t m) { return shiftLeft(m, false); }); break;
    case Op::ROL: modify([&](uint8_t m) { return shiftLeft(m, p_ & C); }); break;
    case Op::LSR: modify([&](uint8_t m) { return shiftRight(m, false); }); break;
    case Op::ROR: modify([&](uint8_t m) { return shiftRight(m, p_ & C); }); break;
    case Op::INC: modify([&](uint8_t m) { setNZ(++m); return m; }); break;
    case Op::DEC: modify([&](uint8_t m) { setNZ(--m); return m; }); break;
    case Op::INX: setNZ(++x_); break;
    case Op::INY: setNZ(++y_); break;
    case Op::DEX: setNZ(--x_); break;
    case Op::DEY: setNZ(--y_); break;
    case Op::TAX: x_ = a_; setNZ(x_); break;
    case Op::TAY: y_ = a_; setNZ(y_); break;
    case Op::TXA: a_ = x_; setNZ(a_); break;
    case Op::TYA: a_ = y_; setNZ(a_); break;
    case Op::TSX: x_ = s_; setNZ(x_); break;
    // Unlike TSX, sets no flags.
    case Op::TXS: s_ = x_; break;
    case Op::PHA: push(a_); break;
    case Op::PHP: push(p_ | B | U); break;
    case Op::PLA: a_ = pull(); setNZ(a_); break;
    case Op::PLP: p_ = pull() & ~(B | U); break;
    case Op::CLC: p_ &= ~C; break;
    case Op::CLD: p_ &= ~D; break;
    case Op::CLI: p_ &= ~I; break;
    case Op::CLV: p_ &= ~V; break;
    case Op::SEC: p_ |= C; break;
    case Op::SED: p_ |= D; break;
    case Op::SEI: p_ |= I; break;
    case Op::BCC: branch(!(p_ & C), ea); break;
    case Op::BCS: branch(p_ & C, ea); break;
    case Op::BNE: branch(!(p_ & Z), ea); break;
    case Op::BEQ: branch(p_ & Z, ea); break;
    case Op::BPL: branch(!(p_ & N), ea); break;
    case Op::BMI: branch(p_ & N, ea); break;
    case Op::BVC: branch(!(p_ & V), ea); break;
    case Op::BVS: branch(p_ & V, ea); break;
    case Op::JMP: pc_ = ea; break;
    case Op::JSR: {
      // Pushes the address of JSR's last byte: from 0x1000 that is 0x1002, and RTS adds the one
      // back.
      uint16_t back = uint16_t(pc_ - 1);
      push(uint8_t(back >> 8));
      push(uint8_t(back));
      pc_ = ea;
      break;
    }
    case Op::RTS: {
      // Pulled in a statement of its own, since C++ does not fix which side of | is evaluated
      // first.
      uint8_t low = pull();
      pc_ = uint16_t((low | pull() << 8) + 1);
      break;
    }
    case Op::BRK: {
      // The byte after BRK is skipped: the return address is the opcode's plus two.
      uint16_t back = uint16_t(start + 2);
      push(uint8_t(back >> 8));
      push(uint8_t(back));
      push(p_ | B | U);
      p_ |= I;
      pc_ = word(kBreakVector);
      break;
    }
    case Op::RTI: {
      // Undoes BRK's pushes in reverse, and takes the address as it stands, without RTS's plus
      // one.
      p_ = pull() & ~(B | U);
      uint8_t low = pull();
      pc_ = uint16_t(low | pull() << 8);
      break;
    }
    case Op::NOP: break;

    // In this and the next two, the shifted byte goes back to memory while A takes the
    // combination. N and Z end up describing A; C stays from the shift.
    case Op::SLO: modify([&](uint8_t m) { m = shiftLeft(m, false); a_ |= m; setNZ(a_); return m; }); break;
    case Op::RLA: modify([&](uint8_t m) { m = shiftLeft(m, p_ & C); a_ &= m; setNZ(a_); return m; }); break;
    case Op::SRE: modify([&](uint8_t m) { m = shiftRight(m, false); a_ ^= m; setNZ(a_); return m; }); break;
    // The bit rotated out becomes the carry that adc() adds in.
    case Op::RRA: modify([&](uint8_t m) { m = shiftRight(m, p_ & C); adc(m); return m; }); break;
    case Op::DCP: modify([&](uint8_t m) { compare(a_, --m); return m; }); break;
    case Op::ISC: modify([&](uint8_t m) { sbc(++m); return m; }); break;
    case Op::SAX: write(ea, a_ & x_); break;
    case Op::LAX: a_ = x_ = read(ea); setNZ(a_); break;
    case Op::ANC: a_ &= read(ea); setNZ(a_); setFlag(C, a_ & 0x80); break;
    case Op::ALR: a_ = shiftRight(a_ & read(ea), false); break;
    case Op::ARR: {
      a_ &= read(ea);
      // The old carry enters bit 7, so it must be read before C is replaced. With 0xFF left by the
      // AND and C clear, A becomes 0x7F; bit 6 sets C, and bits 6 and 5 being equal clears V.
      a_ = uint8_t(a_ >> 1 | ((p_ & C) ? 0x80 : 0));
      setNZ(a_);
      setFlag(C, a_ & 0x40);
      setFlag(V, ((a_ >> 6) ^ (a_ >> 5)) & 1);
      break;
    }
    case Op::SBX: {
      // The incoming carry takes no part in this subtraction; C only reports that there was no
      // borrow.
      unsigned both = a_ & x_, m = read(ea);
      setFlag(C, both >= m);
      x_ = uint8_t(both - m);
      setNZ(x_);
      break;
    }
    // Already turned away at the top of step().
    case Op::Undefined: break;
  }
  return true;
}

// An unknown name or a value too wide for the register returns false and changes nothing.
bool M6502Core::setRegister(const std::string& name, uint32_t value) {
  struct Named8 { const char* name; uint8_t M6502Core::*field; };
  static constexpr Named8 kBytes[] = {
      {"A", &M6502Core::a_}, {"X", &M6502Core::x_}, {"Y", &M6502Core::y_}, {"S", &M6502Core::s_}};
  for (const Named8& reg : kBytes) {
    if (name != reg.name) continue;
    if (value > 0xFF) return false;
    this->*reg.field = uint8_t(value);
    return true;
  }
  if (name == "PC") {
    if (value > 0xFFFF) return false;
    pc_ = uint16_t(value);
    return true;
  }
  if (name == "P") {
    if (value > 0xFF) return false;
    p_ = uint8_t(value & ~(B | U));
    return true;
  }
  static constexpr struct { const char* name; uint8_t bit; } kFlags[] = {
      {"N", N}, {"V", V}, {"D", D}, {"I", I}, {"Z", Z}, {"C", C}};
  for (const auto& flag : kFlags) {
    if (name != flag.name) continue;
    if (value > 1) return false;
    setFlag(flag.bit, value);
    return true;
  }
  return false;
}

}  // namespace

// The core holds its 64 KiB memory inside the object, so it is made on the heap.
std::unique_ptr<Core> make6502Core(const MachineSetup& setup) { return std::make_unique<M6502Core>(setup); }

}  // namespace zede::sim
