/*
 * Interprets 8051 machine code over four memory spaces: code, internal RAM, special function
 * registers and external RAM. Both step and runBatch lead to execute, which fetches the opcode at
 * pc_, moves operands through the direct, indirect and bit helpers, and stores pc_ and cycles_
 * last. A, B, PSW, SP and DPTR have no fields of their own: they live in the register array, so an
 * instruction that names them by direct address meets the same bytes. An access the core cannot
 * serve throws and ends up in fault(), so operands are resolved before any state changes.
 */
#include "i8051_core.h"

#include <algorithm>
#include <array>
#include <utility>

#include "access_fault.h"
#include "i8051_disassembler.h"
#include "i8051_opcodes.h"
#include "i8051_sfr.h"
#include "memory_image.h"

namespace zede::sim {
namespace {

using namespace i8051;

// RS1 and RS0 sit at bits 4 and 3, so masked out of PSW together they already are the bank's
// offset in internal RAM: RS1 set and RS0 clear gives 0x10, the address of R0 in bank 2. r()
// relies on this and needs no shift.
constexpr uint8_t kCy = 0x80, kAc = 0x40, kF0 = 0x20, kRs1 = 0x10, kRs0 = 0x08, kOv = 0x04, kParity = 0x01;
constexpr uint8_t kPorts[4] = {kP0, kP1, kP2, kP3};
constexpr const char* kPortNames[4] = {"P0", "P1", "P2", "P3"};

// The order must match the list returned by spaces(), because peek, poke and codeSpace use these
// values as space numbers.
enum SpaceIndex : unsigned { kCode, kIram, kSfrSpace, kXram };

// Folds the byte onto its lowest bit by XOR. 0x07 becomes 0x07, 0x06, then 0x05, and bit 0 is 1
// because three bits were set.
bool oddParity(uint8_t value) {
  value ^= value >> 4;
  value ^= value >> 2;
  value ^= value >> 1;
  return value & 1;
}

class I8051Core final : public Core {
 public:
  explicit I8051Core(const MachineSetup& setup) {
    // Addresses that the table does not list stay Reserved and fault when an instruction touches
    // them, unless a plain range claims them below.
    kind_.fill(SfrKind::Reserved);
    for (unsigned i = 0; i < kSfrCount; ++i) kind_[kSfrs[i].address - 0x80] = kSfrs[i].kind;
    for (const PlainRange& range : setup.plain) {
      if (range.space != "sfr") continue;
      // A start below 0x80 is raised and the end is cut at 0xFF, which keeps a - 0x80 inside the
      // table. Ports, PSW and registers that are already stored keep their kind, so a range over
      // the whole space does not stop ports from being logged.
      for (uint32_t a = range.from < 0x80 ? 0x80 : range.from; a <= range.to && a <= 0xFF; ++a)
        if (kind_[a - 0x80] == SfrKind::Reserved || kind_[a - 0x80] == SfrKind::Unmodelled)
          kind_[a - 0x80] = SfrKind::Memory;
    }
    for (unsigned i = 0; i < 4; ++i) {
      // A port without a user value gets 0, which holds its pins low: a pin read then gives 0
      // whatever the latch contains.
      auto input = setup.inputs.find(kPortNames[i]);
      input_[i] = input == setup.inputs.end() ? 0 : uint8_t(input->second);
    }
    // Comes last but does not depend on the tables above: reset() leaves kind_ and input_ alone,
    // so the user's setup also survives later resets.
    reset();
  }

  std::string cpuName() const override { return "8051"; }
  // The sfr space is 0x100 long so that its addresses are the chip's own, 0x80 to 0xFF. Nothing
  // lies behind the lower half, which peeks as 0.
  std::vector<SpaceInfo> spaces() const override {
    return {{"code", 0x10000, 8}, {"iram", 0x80, 8}, {"sfr", 0x100, 8}, {"xram", 0x10000, 8}};
  }
  unsigned codeSpace() const override { return kCode; }

  // Copies over what code memory already holds, without clearing it or resetting the core.
  // Segments are checked one by one, so when one is refused those before it have already been
  // copied.
  bool load(const plugin::MemoryImage& image, std::string& error) override {
    for (const plugin::Segment& segment : image.segments()) {
      if (segment.type != plugin::kSegmentData) continue;
      if (segment.end() > code_.size()) {
        error = "data at " + hexText(segment.address, 1) + " lies outside the 8051's 64 KiB code space";
        return false;
      }
      std::copy(segment.data.begin(), segment.data.end(), code_.begin() + segment.address);
    }
    return true;
  }

  // Code, internal RAM and external RAM keep their contents. The log is emptied along with the
  // cycle count, since its entries are stamped with that count. SP at 0x07 puts the first push at
  // 0x08, just above bank 0, and latches at 0xFF let pin reads show the outside value unchanged.
  void reset() override {
    sfr_.fill(0);
    sfr(kSp) = 0x07;
    for (uint8_t port : kPorts) sfr(port) = 0xFF;
    pc_ = 0;
    cycles_ = 0;
    changes_.clear();
  }

  bool step() override { return !runBatch(Batch{}).faulted; }
  const Fault& fault() const override { return fault_; }
  // The lambda reads pc_ afresh at each call and execute leaves the following address there, so
  // repeated calls walk through the program. An instruction that throws leaves pc_ pointing at
  // itself.
  BatchResult runBatch(const Batch& batch) override {
    return runThrowingSteps(*this, batch, fault_, [this] { execute(pc_); });
  }

  uint32_t pc() const override { return pc_; }
  void setPc(uint32_t address) override { pc_ = uint16_t(address); }
  uint64_t cycles() const override { return cycles_; }

  std::vector<Register> registers() const override {
    // Taken through pswValue() so that P agrees with A; the parity bit in the stored byte may be
    // stale.
    const uint8_t psw = pswValue();
    std::vector<Register> out = {
        {"A", acc(), 8}, {"B", sfr(kB), 8}, {"PSW", psw, 8}};
    for (const auto& [name, mask] : kFlags) out.push_back({name, (psw & mask) ? 1u : 0u, 1});
    out.push_back({"SP", sfr(kSp), 8});
    out.push_back({"DPTR", dptr(), 16});
    out.push_back({"PC", pc_, 16});
    // These come from the bank PSW selects at this moment, so the same names show other RAM bytes
    // once RS1 or RS0 changes.
    for (unsigned n = 0; n < 8; ++n) out.push_back({"R" + std::to_string(n), r(n), 8});
    return out;
  }

  // A value too wide for its register or an unknown name returns false and changes nothing; values
  // are not truncated. PSW can be set whole, but its P bit is recomputed from A whenever it is
  // read.
  bool setRegister(const std::string& name, uint32_t value) override {
    const bool isByte = value <= 0xFF, isBit = value <= 1;
    if (name == "PC" || name == "DPTR") {
      if (value > 0xFFFF) return false;
      if (name == "PC") pc_ = uint16_t(value);
      else sfr(kDph) = uint8_t(value >> 8), sfr(kDpl) = uint8_t(value);
      return true;
    }
    for (const auto& [regName, address] : kByteRegisters)
      if (name == regName) {
        if (!isByte) return false;
        sfr(address) = uint8_t(value);
        return true;
      }
    for (const auto& [flag, mask] : kFlags)
      if (name == flag) {
        if (!isBit || mask == kParity) return false;  // P follows A
        sfr(kPsw) = uint8_t(value ? sfr(kPsw) | mask : sfr(kPsw) & ~mask);
        return true;
      }
    if (name.size() == 2 && name[0] == 'R' && name[1] >= '0' && name[1] <= '7') {
      if (!isByte) return false;
      r(unsigned(name[1] - '0')) = uint8_t(value);
      return true;
    }
    return false;
  }

  // A debugger's view that does not fault: an address outside the space gives 0, a port gives its
  // latch instead of its pins, and a register the core does not model gives its stored byte, since
  // kind_ is not consulted.
  uint32_t peek(unsigned space, uint32_t address) const override {
    switch (space) {
      case kCode: return address < code_.size() ? code_[address] : 0;
      case kIram: return address < iram_.size() ? iram_[address] : 0;
      case kSfrSpace:
        if (address < 0x80 || address > 0xFF) return 0;
        return address == kPsw ? pswValue() : sfr(uint8_t(address));
      case kXram: return address < xram_.size() ? xram_[address] : 0;
    }
    return 0;
  }
  // Goes around writeSfr, so poking a port changes the latch without a log entry. Addresses
  // outside the space are dropped.
  void poke(unsigned space, uint32_t address, uint32_t value) override {
    switch (space) {
      case kCode: if (address < code_.size()) code_[address] = uint8_t(value); break;
      case kIram: if (address < iram_.size()) iram_[address] = uint8_t(value); break;
      case kSfrSpace: if (address >= 0x80 && address <= 0xFF) sfr(uint8_t(address)) = uint8_t(value); break;
      case kXram: if (address < xram_.size()) xram_[address] = uint8_t(value); break;
    }
  }

  Disassembly disassemble(uint32_t address) const override {
    const DecodedText decoded = i8051::disassemble(code_.data(), uint16_t(address));
    const uint8_t op = code_[uint16_t(address)];
    // The last field marks calls. LCALL is 0x12; ACALL has eight opcodes, 0x11, 0x31 and so on up
    // to 0xF1, because its top three bits carry part of the target address.
    return {decoded.length, decoded.text, op == 0x12 || (op & 0x1F) == 0x11};
  }

  const std::vector<PortChange>& portChanges() const override { return changes_; }
  // Reports the latches, not the pins, so the user's input values do not show here.
  std::map<std::string, uint32_t> portValues() const override {
    std::map<std::string, uint32_t> out;
    for (unsigned i = 0; i < 4; ++i) out[kPortNames[i]] = sfr(kPorts[i]);
    return out;
  }

 private:
  static constexpr std::pair<const char*, uint8_t> kFlags[] = {
      {"CY", kCy}, {"AC", kAc}, {"F0", kF0}, {"RS1", kRs1}, {"RS0", kRs0}, {"OV", kOv}, {"P", kParity}};
  static constexpr std::pair<const char*, uint8_t> kByteRegisters[] = {
      {"A", kAcc}, {"ACC", kAcc}, {"B", kB}, {"PSW", kPsw}, {"SP", kSp}, {"DPL", kDpl}, {"DPH", kDph}};

  // The address must be 0x80 or above. Nothing is checked here, so callers test it first or pass a
  // register constant.
  uint8_t& sfr(uint8_t address) { return sfr_[address - 0x80]; }
  uint8_t sfr(uint8_t address) const { return sfr_[address - 0x80]; }
  uint8_t& acc() { return sfr_[kAcc - 0x80]; }
  uint8_t acc() const { return sfr_[kAcc - 0x80]; }
  uint8_t& psw() { return sfr_[kPsw - 0x80]; }
  // P is derived on reading instead of being updated by each instruction that changes A. Code that
  // needs a true P must come through here, not through psw().
  uint8_t pswValue() const { return uint8_t((sfr(kPsw) & ~kParity) | (oddParity(acc()) ? kParity : 0)); }
  // With RS1 and RS0 both set, R2 is internal RAM 0x18 + 2 = 0x1A. Registers are ordinary RAM
  // bytes, so direct and indirect accesses can alias them.
  uint8_t& r(unsigned n) { return iram_[(sfr_[kPsw - 0x80] & (kRs1 | kRs0)) + n]; }
  uint8_t r(unsigned n) const { return iram_[(sfr(kPsw) & (kRs1 | kRs0)) + n]; }
  uint16_t dptr() const { return uint16_t(sfr(kDph) << 8 | sfr(kDpl)); }
  void setDptr(uint16_t value) { sfr(kDph) = uint8_t(value >> 8), sfr(kDpl) = uint8_t(value); }
  bool carry() const { return sfr(kPsw) & kCy; }
  void setFlag(uint8_t mask, bool on) { psw() = uint8_t(on ? psw() | mask : psw() & ~mask); }

  [[noreturn]] void unmodelled(uint8_t address) const {
    if (const char* name = sfrName(address))
      throwAccessFault(std::string("unmodelled register ") + name + " at " + hexText(address, 2));
    throwAccessFault("no special function register at " + hexText(address, 2));
  }

  // `latch`: a read-modify-write instruction reads a port's latch, any other
  // instruction its pins, which an external 0 pulls low.
  uint8_t readSfr(uint8_t address, bool latch) const {
    switch (kind_[address - 0x80]) {
      case SfrKind::Memory: return sfr(address);
      case SfrKind::Psw: return pswValue();
      // Bits 4 and 5 of a port's address are its number: P3 at 0xB0 gives 0x0B & 3 = 3. A pin
      // reads 1 only if latch and outside value both are 1, so latch 0xF0 with input 0x3C reads
      // 0x30.
      case SfrKind::Port: return latch ? sfr(address) : uint8_t(sfr(address) & input_[(address >> 4) & 3]);
      default: unmodelled(address);
    }
  }
  // A port write is logged only if it alters the latch, so storing the same byte twice leaves one
  // entry. The stamp is the count before the running instruction's own cycles, which execute adds
  // at its end.
  void writeSfr(uint8_t address, uint8_t value) {
    switch (kind_[address - 0x80]) {
      case SfrKind::Memory:
      case SfrKind::Psw: sfr(address) = value; return;
      case SfrKind::Port:
        if (sfr(address) != value)
          changes_.push_back({cycles_, kPortNames[(address >> 4) & 3], value});
        sfr(address) = value;
        return;
      default: unmodelled(address);
    }
  }

  uint8_t readDirect(uint8_t address, bool latch = false) const {
    return address < 0x80 ? iram_[address] : readSfr(address, latch);
  }
  void writeDirect(uint8_t address, uint8_t value) {
    if (address < 0x80) iram_[address] = value;
    else writeSfr(address, value);
  }
  // Indirect and stack accesses reach only the 128 bytes of internal RAM; from 0x80 up they fault,
  // whereas a direct address there selects a special function register. Taking the reference is
  // also the range check, so callers take it before they change anything.
  uint8_t& indirect(uint8_t address) {
    if (address >= 0x80) throwAccessFault("no internal RAM at " + hexText(address, 2));
    return iram_[address];
  }
  // Bits 0x00-0x7F lie in RAM bytes 0x20-0x2F, the rest in registers whose address is a multiple
  // of 8. Bit 0x0F is bit 7 of 0x21, and bit 0xD7 is bit 7 of PSW at 0xD0.
  bool readBit(uint8_t bit, bool latch = false) const {
    const uint8_t byte = bit < 0x80 ? uint8_t(0x20 + (bit >> 3)) : uint8_t(bit & 0xF8);
    return (readDirect(byte, latch) >> (bit & 7)) & 1;
  }
  void writeBit(uint8_t bit, bool value) {
    const uint8_t byte = bit < 0x80 ? uint8_t(0x20 + (bit >> 3)) : uint8_t(bit & 0xF8);
    const uint8_t mask = uint8_t(1u << (bit & 7));
    // The latch is read, not the pins: otherwise a neighbouring pin held low from outside would be
    // written back as a 0 in the latch.
    const uint8_t old = readDirect(byte, true);
    writeDirect(byte, uint8_t(value ? old | mask : old & ~mask));
  }

  // Both targets are resolved before either byte is stored: with SP at 0x7E the fault on 0x80
  // leaves 0x7F and SP untouched. Calls pass the low byte of the return address as `first`, the
  // order pop16 expects. With a count of 1, `second` is ignored.
  void push(uint8_t first, uint8_t second, unsigned count) {
    const uint8_t sp = sfr(kSp);
    uint8_t& low = indirect(uint8_t(sp + 1));
    if (count == 2) {
      uint8_t& high = indirect(uint8_t(sp + 2));
      low = first, high = second;
    } else {
      low = first;
    }
    sfr(kSp) = uint8_t(sp + count);
  }
  uint16_t pop16() {
    const uint8_t sp = sfr(kSp);
    const uint8_t high = indirect(sp), low = indirect(uint8_t(sp - 1));
    // SP moves only after both reads have succeeded, so a faulting return leaves the stack as it
    // was.
    sfr(kSp) = uint8_t(sp - 2);
    return uint16_t(high << 8 | low);
  }

  // The second operand of the arithmetic and logic rows (low nibble 4-F).
  uint8_t source(uint8_t op, uint16_t at) {
    switch (op & 0x0F) {
      case 4: return code_[uint16_t(at + 1)];
      case 5: return readDirect(code_[uint16_t(at + 1)]);
      case 6:
      case 7: return indirect(r(op & 1));
      default: return r(op & 7);
    }
  }
  // The operand of INC, DEC, MOV A,... and the like (low nibble 5-F): for a
  // direct address a read-modify-write reads a port's latch.
  uint8_t& place(uint8_t op, uint16_t at, uint8_t& scratch, bool latch) {
    switch (op & 0x0F) {
      case 5: scratch = readDirect(code_[uint16_t(at + 1)], latch); return scratch;
      case 6:
      case 7: return indirect(r(op & 1));
      default: return r(op & 7);
    }
  }
  void store(uint8_t op, uint16_t at, uint8_t& where, uint8_t value) {
    if ((op & 0x0F) == 5) writeDirect(code_[uint16_t(at + 1)], value);
    else where = value;
  }

  // The sum is kept wider than a byte so that the carry out stays visible. OV means that both
  // operands had the same sign and the result has the other: 0x7F + 0x01 = 0x80 sets OV and AC and
  // leaves CY clear.
  void add(uint8_t value, unsigned carryIn) {
    const unsigned a = acc(), sum = a + value + carryIn;
    setFlag(kCy, sum > 0xFF);
    setFlag(kAc, (a & 0x0F) + (value & 0x0F) + carryIn > 0x0F);
    setFlag(kOv, (~(a ^ value) & (a ^ sum) & 0x80) != 0);
    acc() = uint8_t(sum);
  }
  // The borrow is added to the operand before comparing, in a type wider than a byte: 0xFF - 0xFF
  // with CY set compares 0xFF with 0x100, so CY stays set and A becomes 0xFF.
  void subtractWithBorrow(uint8_t value) {
    const unsigned a = acc(), borrow = carry() ? 1 : 0, difference = a - value - borrow;
    setFlag(kCy, a < value + borrow);
    setFlag(kAc, (a & 0x0F) < (value & 0x0F) + borrow);
    setFlag(kOv, ((a ^ value) & (a ^ difference) & 0x80) != 0);
    acc() = uint8_t(difference);
  }
  // Corrects A after adding packed decimals. 0x56 + 0x67 leaves 0xBD; the low digit is above 9,
  // giving 0xC3, then the high digit is, giving 0x123, so A is 0x23 with CY set for 123. CY is
  // only ever set here, never cleared, so a carry from the addition survives.
  void decimalAdjust() {
    unsigned a = acc();
    if ((a & 0x0F) > 9 || (psw() & kAc)) a += 0x06;
    if (a > 0xFF) setFlag(kCy, true);
    if (((a >> 4) & 0x1F) > 9 || carry()) a += 0x60;
    if (a > 0xFF) setFlag(kCy, true);
    acc() = uint8_t(a);
  }

  void execute(uint16_t at);

  // Code and external RAM span the full 16-bit range, so an address cast to uint16_t needs no
  // bounds check and wraps from 0xFFFF to 0.
  std::array<uint8_t, 0x10000> code_{};
  std::array<uint8_t, 0x10000> xram_{};
  std::array<uint8_t, 0x80> iram_{};
  // sfr_ and kind_ are both indexed by address - 0x80. kind_ is fixed by the constructor and
  // decides whether an instruction may touch the byte in sfr_.
  std::array<uint8_t, 0x80> sfr_{};
  std::array<SfrKind, 0x80> kind_{};
  uint8_t input_[4] = {};
  uint16_t pc_ = 0;
  uint64_t cycles_ = 0;
  Fault fault_;
  std::vector<PortChange> changes_;
};

// Runs one instruction. Operand accesses that can throw come before the first lasting change, so a
// fault needs no undo; a new case has to keep that order.
void I8051Core::execute(uint16_t at) {
  const uint8_t op = code_[at];
  const Opcode& info = kOpcodes[op];
  if (!info.text) throwAccessFault("undefined opcode " + hexText(op, 2) + " at " + hexText(at, 4));
  const uint8_t b1 = code_[uint16_t(at + 1)], b2 = code_[uint16_t(at + 2)];
  uint16_t next = uint16_t(at + info.length);
  // The offset is the instruction's last byte, signed, and counts from the next instruction. For
  // 80 FE at 0x16, next is 0x18 and the offset -2, so the jump returns to 0x16.
  const auto jumpIf = [&](bool condition) {
    if (condition) next = uint16_t(next + int8_t(code_[uint16_t(at + info.length - 1)]));
  };
  uint8_t scratch = 0;

  if ((op & 0x0F) == 0x01) {  // AJMP, ACALL: within the 2 KiB page of the next instruction
    // The opcode's top three bits become address bits 8-10. For 71 20 at 0x0FFE, next is 0x1000,
    // and the target is 0x1000 | 0x300 | 0x20 = 0x1320, in the page after the one that holds the
    // opcode.
    const uint16_t target = uint16_t((next & 0xF800) | (op & 0xE0) << 3 | b1);
    if (op & 0x10) push(uint8_t(next), uint8_t(next >> 8), 2);
    next = target;
  } else {
    switch (op) {
      case 0x00: break;
      case 0x02: next = uint16_t(b1 << 8 | b2); break;
      case 0x03: acc() = uint8_t(acc() >> 1 | acc() << 7); break;
      case 0x04: ++acc(); break;
      case 0x05: case 0x06: case 0x07: case 0x08: case 0x09: case 0x0A: case 0x0B:
      case 0x0C: case 0x0D: case 0x0E: case 0x0F: {
        uint8_t& where = place(op, at, scratch, true);
        store(op, at, where, uint8_t(where + 1));
        break;
      }
      case 0x10:
        // Tests the latch because the same bit is then cleared and written back; a pin held low
        // outside does not hide a set latch bit.
        if (readBit(b1, true)) {
          writeBit(b1, false);
          jumpIf(true);
        }
        break;
      case 0x12:
        push(uint8_t(next), uint8_t(next >> 8), 2);
        next = uint16_t(b1 << 8 | b2);
        break;
      case 0x13: {
        // The old A is kept because its lowest bit becomes the new CY, while the old CY has to
        // enter at bit 7 first.
        const uint8_t a = acc();
        acc() = uint8_t(a >> 1 | (carry() ? 0x80 : 0));
        setFlag(kCy, a & 1);
        break;
      }
      case 0x14: --acc(); break;
      case 0x15: case 0x16: case 0x17: case 0x18: case 0x19: case 0x1A: case 0x1B:
      case 0x1C: case 0x1D: case 0x1E: case 0x1F: {
        uint8_t& where = place(op, at, scratch, true);
        store(op, at, where, uint8_t(where - 1));
        break;
      }
      case 0x20: jumpIf(readBit(b1)); break;
      case 0x22:
      case 0x32: next = pop16(); break;  // no interrupt is modelled, so RETI has no level to end
      case 0x23: acc() = uint8_t(acc() << 1 | acc() >> 7); break;
      case 0x24: case 0x25: case 0x26: case 0x27: case 0x28: case 0x29: case 0x2A: case 0x2B:
      case 0x2C: case 0x2D: case 0x2E: case 0x2F: add(source(op, at), 0); break;
      case 0x30: jumpIf(!readBit(b1)); break;
      case 0x33: {
        const uint8_t a = acc();
        acc() = uint8_t(a << 1 | (carry() ? 1 : 0));
        setFlag(kCy, a & 0x80);
        break;
      }
      case 0x34: case 0x35: case 0x36: case 0x37: case 0x38: case 0x39: case 0x3A: case 0x3B:
      case 0x3C: case 0x3D: case 0x3E: case 0x3F: add(source(op, at), carry() ? 1 : 0); break;
      case 0x40: jumpIf(carry()); break;
      case 0x42: writeDirect(b1, readDirect(b1, true) | acc()); break;
      case 0x43: writeDirect(b1, readDirect(b1, true) | b2); break;
      case 0x44: case 0x45: case 0x46: case 0x47: case 0x48: case 0x49: case 0x4A: case 0x4B:
      case 0x4C: case 0x4D: case 0x4E: case 0x4F: acc() |= source(op, at); break;
      case 0x50: jumpIf(!carry()); break;
      case 0x52: writeDirect(b1, readDirect(b1, true) & acc()); break;
      case 0x53: writeDirect(b1, readDirect(b1, true) & b2); break;
      case 0x54: case 0x55: case 0x56: case 0x57: case 0x58: case 0x59: case 0x5A: case 0x5B:
      case 0x5C: case 0x5D: case 0x5E: case 0x5F: acc() &= source(op, at); break;
      case 0x60: jumpIf(acc() == 0); break;
      case 0x62: writeDirect(b1, readDirect(b1, true) ^ acc()); break;
      case 0x63: writeDirect(b1, readDirect(b1, true) ^ b2); break;
      case 0x64: case 0x65: case 0x66: case 0x67: case 0x68: case 0x69: case 0x6A: case 0x6B:
      case 0x6C: case 0x6D: case 0x6E: case 0x6F: acc() ^= source(op, at); break;
      case 0x70: jumpIf(acc() != 0); break;
      case 0x72: setFlag(kCy, carry() || readBit(b1)); break;
      case 0x73: next = uint16_t(dptr() + acc()); break;
      case 0x74: acc() = b1; break;
      case 0x75: writeDirect(b1, b2); break;
      case 0x76: case 0x77: indirect(r(op & 1)) = b1; break;
      case 0x78: case 0x79: case 0x7A: case 0x7B: case 0x7C: case 0x7D: case 0x7E: case 0x7F: r(op & 7) = b1; break;
      case 0x80: jumpIf(true); break;
      case 0x82: setFlag(kCy, carry() && readBit(b1)); break;
      // Counts from the following instruction, since next already lies past this one-byte opcode.
      case 0x83: acc() = code_[uint16_t(next + acc())]; break;
      case 0x84: {
        const uint8_t divisor = sfr(kB);
        setFlag(kCy, false);
        setFlag(kOv, divisor == 0);
        if (divisor) {  // A and B are left alone: the manufacturer leaves them undefined
          const uint8_t a = acc();
          acc() = uint8_t(a / divisor);
          sfr(kB) = uint8_t(a % divisor);
        }
        break;
      }
      case 0x85: writeDirect(b2, readDirect(b1)); break;  // source first in the code
      case 0x86: case 0x87: writeDirect(b1, indirect(r(op & 1))); break;
      case 0x88: case 0x89: case 0x8A: case 0x8B: case 0x8C: case 0x8D: case 0x8E: case 0x8F:
        writeDirect(b1, r(op & 7));
        break;
      case 0x90: setDptr(uint16_t(b1 << 8 | b2)); break;
      case 0x92: writeBit(b1, carry()); break;
      case 0x93: acc() = code_[uint16_t(dptr() + acc())]; break;
      case 0x94: case 0x95: case 0x96: case 0x97: case 0x98: case 0x99: case 0x9A: case 0x9B:
      case 0x9C: case 0x9D: case 0x9E: case 0x9F: subtractWithBorrow(source(op, at)); break;
      case 0xA0: setFlag(kCy, carry() || !readBit(b1)); break;
      case 0xA2: setFlag(kCy, readBit(b1)); break;
      case 0xA3: setDptr(uint16_t(dptr() + 1)); break;
      case 0xA4: {
        // The 16-bit product is split with its low byte in A. 0x50 * 0xA0 = 0x3200 leaves A = 0x00
        // and B = 0x32, and sets OV because B is not zero.
        const unsigned product = unsigned(acc()) * sfr(kB);
        setFlag(kCy, false);
        setFlag(kOv, product > 0xFF);
        acc() = uint8_t(product);
        sfr(kB) = uint8_t(product >> 8);
        break;
      }
      case 0xA6: case 0xA7: {
        const uint8_t value = readDirect(b1);
        indirect(r(op & 1)) = value;
        break;
      }
      case 0xA8: case 0xA9: case 0xAA: case 0xAB: case 0xAC: case 0xAD: case 0xAE: case 0xAF:
        r(op & 7) = readDirect(b1);
        break;
      case 0xB0: setFlag(kCy, carry() && !readBit(b1)); break;
      case 0xB2: writeBit(b1, !readBit(b1, true)); break;
      case 0xB3: psw() ^= kCy; break;
      case 0xB4: case 0xB5: case 0xB6: case 0xB7: case 0xB8: case 0xB9: case 0xBA: case 0xBB:
      case 0xBC: case 0xBD: case 0xBE: case 0xBF: {
        const bool withA = op < 0xB6;
        // 0xB4 and 0xB5 compare A, 0xB6 and 0xB7 the RAM byte that R0 or R1 points to, and 0xB8
        // upwards a register. CY reports an unsigned "below": 0x10 against 0x20 sets it.
        const uint8_t first = withA ? acc() : (op & 0x08) ? r(op & 7) : indirect(r(op & 1));
        const uint8_t second = op == 0xB5 ? readDirect(b1) : b1;
        setFlag(kCy, first < second);
        jumpIf(first != second);
        break;
      }
      // Intel increments SP before it reads the operand: PUSH SP pushes SP + 1.
      case 0xC0: push(b1 == kSp ? uint8_t(sfr(kSp) + 1) : readDirect(b1), 0, 1); break;
      case 0xC2: writeBit(b1, false); break;
      case 0xC3: setFlag(kCy, false); break;
      case 0xC4: acc() = uint8_t(acc() << 4 | acc() >> 4); break;
      case 0xC5: case 0xC6: case 0xC7: case 0xC8: case 0xC9: case 0xCA: case 0xCB:
      case 0xCC: case 0xCD: case 0xCE: case 0xCF: {
        uint8_t& where = place(op, at, scratch, false);
        // Copied before the store, because `where` may be the very RAM byte that store()
        // overwrites with A.
        const uint8_t value = where;
        store(op, at, where, acc());
        acc() = value;
        break;
      }
      case 0xD0: {
        const uint8_t value = indirect(sfr(kSp));
        writeDirect(b1, value);
        --sfr(kSp);  // after the write: POP SP leaves the popped value less one
        break;
      }
      case 0xD2: writeBit(b1, true); break;
      case 0xD3: setFlag(kCy, true); break;
      case 0xD4: decimalAdjust(); break;
      case 0xD5: {
        const uint8_t value = uint8_t(readDirect(b1, true) - 1);
        writeDirect(b1, value);
        jumpIf(value != 0);
        break;
      }
      case 0xD6: case 0xD7: {
        uint8_t& where = indirect(r(op & 1));
        // Only the low digits change places: A = 0x12 and a RAM byte of 0x34 become 0x14 and 0x32.
        const uint8_t low = where & 0x0F;
        where = uint8_t((where & 0xF0) | (acc() & 0x0F));
        acc() = uint8_t((acc() & 0xF0) | low);
        break;
      }
      case 0xD8: case 0xD9: case 0xDA: case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF:
        // The decrement comes before the test, so a register that starts at 0 wraps to 0xFF and
        // the loop runs 256 times.
        jumpIf(--r(op & 7) != 0);
        break;
      // MOVX @Ri puts P2 on the high address lines, as the bus does.
      case 0xE0: acc() = xram_[dptr()]; break;
      // Uses P2's latch, not its pins: with 0x12 in P2 and 0x34 in the register the address is
      // 0x1234, whatever the user's input for P2 is.
      case 0xE2: case 0xE3: acc() = xram_[sfr(kP2) << 8 | r(op & 1)]; break;
      case 0xE4: acc() = 0; break;
      case 0xE5: acc() = readDirect(b1); break;
      case 0xE6: case 0xE7: acc() = indirect(r(op & 1)); break;
      case 0xE8: case 0xE9: case 0xEA: case 0xEB: case 0xEC: case 0xED: case 0xEE: case 0xEF: acc() = r(op & 7); break;
      case 0xF0: xram_[dptr()] = acc(); break;
      case 0xF2: case 0xF3: xram_[sfr(kP2) << 8 | r(op & 1)] = acc(); break;
      case 0xF4: acc() = uint8_t(~acc()); break;
      case 0xF5: writeDirect(b1, acc()); break;
      case 0xF6: case 0xF7: indirect(r(op & 1)) = acc(); break;
      case 0xF8: case 0xF9: case 0xFA: case 0xFB: case 0xFC: case 0xFD: case 0xFE: case 0xFF: r(op & 7) = acc(); break;
    }
  }
  // Reached only if nothing threw, so a faulting instruction neither advances pc_ nor costs
  // cycles.
  pc_ = next;
  cycles_ += info.cycles;
}

}  // namespace

// The core comes back already reset, with code memory all zero until load() or poke fills it. It
// is built on the heap, since its two 64 KiB arrays are members. The setup is not referred to
// after construction.
std::unique_ptr<Core> make8051Core(const MachineSetup& setup) { return std::make_unique<I8051Core>(setup); }

}  // namespace zede::sim
