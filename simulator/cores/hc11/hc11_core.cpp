/*
 * Simulates an HC11 one instruction at a time; an instruction that cannot be carried out is undone
 * and reported as a fault. step fetches and decodes, execute does the work, and data accesses go
 * through read8 and write8, which divert the register block's addresses to block_. A problem met
 * on the way just sets failed_: the instruction runs on to its end, and step then rolls back CPU,
 * memory and block. The inspection methods work on the same state but raise no fault. After load,
 * reset has to run before stepping, because it takes PC from the reset vector.
 */
#include "hc11_core.h"

#include <cctype>
#include <cstdio>

#include "hc11_cpu.h"
#include "memory_image.h"
#include "number_text.h"

namespace zede::sim {

std::unique_ptr<Core> makeHc11Core(const MachineSetup& setup) {
  return std::make_unique<hc11::Hc11Core>(setup);
}

namespace hc11 {
namespace {

// Each vector is the address of a two-byte entry, high byte first: the reset entry is at $FFFE and
// $FFFF.
constexpr uint16_t kResetVector = 0xFFFE;
constexpr uint16_t kSwiVector = 0xFFF6;
// The condition code register's bits, from bit 7 down.
constexpr const char* kFlagNames = "SXHINZVC";

}  // namespace

// Ports in other spaces or above $FFFF are skipped, as they could not index the 64 KiB tables. The
// flag per address lets write8 test for a named port with one lookup and search the list on a hit.
Hc11Core::Hc11Core(const MachineSetup& setup) : block_(setup) {
  for (const NamedPort& port : setup.ports)
    if (port.space == "memory" && port.address <= 0xFFFF) {
      namedPorts_.push_back(port);
      isNamedPort_[port.address] = true;
    }
  reset();
}

// Copies straight into memory_, past the register block and the port log, and leaves the CPU as it
// was. When a segment is refused, the segments before it have already been copied and stay.
bool Hc11Core::load(const plugin::MemoryImage& image, std::string& error) {
  for (const plugin::Segment& segment : image.segments()) {
    if (segment.type != plugin::kSegmentData) continue;
    if (segment.end() > memory_.size()) {
      error = "data at " + hexText(segment.address, 4) + " lies beyond the 64 KiB of the HC11";
      return false;
    }
    std::copy(segment.data.begin(), segment.data.end(), memory_.begin() + segment.address);
  }
  return true;
}

// Memory survives a reset, so a loaded program can be started again, though with whatever it has
// changed in its data. The vector is read from memory_ directly, not through read8, so this cannot
// fail.
void Hc11Core::reset() {
  cpu_ = Cpu{};
  // S, X and I set; the other bits are undefined after reset and start at 0.
  cpu_.ccr = kS | kX | kI;
  cpu_.pc = uint16_t(memory_[kResetVector] << 8 | memory_[kResetVector + 1]);
  cycles_ = 0;
  block_.reset();
  fault_ = Fault{};
}

BatchResult Hc11Core::runBatch(const Batch& batch) { return runSteps(*this, batch); }

// Runs one instruction. On false, PC is back on the instruction that failed, its cycles are not
// counted, and fault_ holds its address and the reason.
bool Hc11Core::step() {
  const Cpu before = cpu_;
  // The undo state belongs to one instruction. Leftovers from the one before would make a rollback
  // reach back too far.
  writtenCount_ = 0;
  blockSaved_ = false;
  failed_ = false;

  const uint16_t start = cpu_.pc;
  uint8_t byte = fetch8();
  const unsigned page = pageOfPrebyte(byte);
  // A prebyte selects another opcode page, and the byte after it is the opcode proper. Page 0
  // means there was no prebyte.
  if (page) byte = fetch8();
  const Opcode& code = opcodeAt(page, byte);
  // The fetches themselves can fail; the opcode is then meaningless and must not be executed.
  if (code.op == Op::Undefined && !failed_) {
    std::string opcode = page ? hexText(kPrebytes[page], 2) + " " + hexText(byte, 2) : hexText(byte, 2);
    failInstruction("undefined opcode " + opcode + " at " + hexText(start, 4));
  }
  if (!failed_) {
    // Writes are stamped with the cycle at which the instruction ends: one of 4 cycles begun at
    // cycle 100 stamps 104, the value cycles_ takes once it succeeds.
    writeCycle_ = cycles_ + code.cycles;
    execute(code, start);
  }
  if (failed_) {
    // Undone newest first. If an instruction wrote one address twice, the second entry holds the
    // first written value, so the oldest entry must be restored last.
    for (unsigned i = writtenCount_; i-- > 0;) memory_[written_[i].address] = written_[i].old;
    if (blockSaved_) block_.restore(blockBefore_);
    // Brings back PC, SP, the flags and the other registers together, so execute may change them
    // freely before a failure is known.
    cpu_ = before;
    fault_.address = start;
    return false;
  }
  cycles_ += code.cycles;
  return true;
}

void Hc11Core::failInstruction(const std::string& message) {
  if (failed_) return;  // the first reason is the one the user needs
  failed_ = true;
  fault_.message = message;
}

// The subtraction is cut to 16 bits to give the offset within the block. The name in the message
// comes from that offset, the number from the full address.
void Hc11Core::unmodelled(uint16_t address) {
  const unsigned offset = uint16_t(address - block_.base());
  failInstruction(std::string("unmodelled register ") + RegisterBlock::name(offset) + " at " + hexText(address, 4));
}

// Inside the block, plain offsets are ordinary memory and modelled ones are answered by block_.
// Any other offset fails the instruction; the 0 returned then merely lets it run to its end, where
// step discards the result.
uint8_t Hc11Core::read8(uint16_t address) {
  if (!block_.contains(address)) return memory_[address];
  const unsigned offset = uint16_t(address - block_.base());
  if (block_.plainAt(offset)) return memory_[address];
  if (!block_.modelled(offset)) {
    unmodelled(address);
    return 0;
  }
  return block_.read(offset);
}

void Hc11Core::write8(uint16_t address, uint8_t value) {
  if (block_.contains(address)) {
    const unsigned offset = uint16_t(address - block_.base());
    if (!block_.plainAt(offset)) {
      if (!block_.modelled(offset)) return unmodelled(address);
      // A register write may have effects, so none is begun once the instruction has failed. Plain
      // memory below needs no such test, since its old byte is logged.
      if (failed_) return;
      // Must come before the write: the copy has to show the block as it was before this
      // instruction, even if the write is then refused.
      saveBlock();
      if (!block_.write(offset, value, writeCycle_)) unmodelled(address);
      return;
    }
  }
  // The old byte must be logged before it is overwritten. Once the log is full a write still
  // happens but cannot be undone, so kMaxWrites has to cover the instruction that stores the most
  // bytes; stackAll alone pushes nine.
  if (writtenCount_ < kMaxWrites) written_[writtenCount_++] = {address, memory_[address]};
  memory_[address] = value;
  // Reached for plain memory alone: a modelled register has returned above, so naming its address
  // as a port logs nothing here.
  if (isNamedPort_[address]) logNamedPort(address, value);
}

// The block is copied at most once per instruction, and not at all for the many that never touch
// it, which keeps ordinary steps cheap.
void Hc11Core::saveBlock() {
  if (blockSaved_) return;
  blockBefore_ = block_.save();
  blockSaved_ = true;
}

// The log is part of block_, hence the save: a failed instruction takes its log entry back too.
// Ports that share an address each get an entry.
void Hc11Core::logNamedPort(uint16_t address, uint8_t value) {
  saveBlock();
  for (const NamedPort& port : namedPorts_)
    if (port.address == address) block_.logNamedPort(port.name, value, writeCycle_);
}

// The high byte is at the lower address. The second address wraps, so a read at $FFFF takes its
// low byte from $0000.
uint16_t Hc11Core::read16(uint16_t address) {
  const uint8_t high = read8(address);
  return uint16_t(high << 8 | read8(uint16_t(address + 1)));
}

void Hc11Core::write16(uint16_t address, uint16_t value) {
  write8(address, uint8_t(value >> 8));
  write8(uint16_t(address + 1), uint8_t(value));
}

uint16_t Hc11Core::fetch16() {
  const uint16_t value = read16(cpu_.pc);
  cpu_.pc += 2;
  return value;
}

// The low byte goes first because the stack grows downwards; the pair then lies in memory high
// byte first, as read16 and pull16 expect.
void Hc11Core::push16(uint16_t value) {
  push8(uint8_t(value));
  push8(uint8_t(value >> 8));
}

uint16_t Hc11Core::pull16() {
  // Pulled in a statement of its own: both pulls move SP, and C++ does not fix the order in which
  // the two sides of | are evaluated.
  const uint8_t high = pull8();
  return uint16_t(high << 8 | pull8());
}

// What SWI and WAI put on the stack: PC, Y, X, A, B, CCR.
void Hc11Core::stackAll() {
  push16(cpu_.pc);
  push16(cpu_.y);
  push16(cpu_.x);
  push8(cpu_.a);
  push8(cpu_.b);
  push8(cpu_.ccr);
}

// Consumes the address bytes of the operand and so moves PC; call it once per instruction. For the
// bit modes it stops before the mask and the branch offset, which execute fetches next. Index
// offsets are unsigned and the sum wraps: X = $FFF0 with offset $20 gives $0010.
uint16_t Hc11Core::effectiveAddress(Mode mode) {
  switch (mode) {
    case Mode::Direct:
    case Mode::BitsDirect:
    case Mode::BranchBitsDirect: return fetch8();
    case Mode::Extended: return fetch16();
    case Mode::IndexedX:
    case Mode::BitsX:
    case Mode::BranchBitsX: return uint16_t(cpu_.x + fetch8());
    case Mode::IndexedY:
    case Mode::BitsY:
    case Mode::BranchBitsY: return uint16_t(cpu_.y + fetch8());
    default: return 0;
  }
}

// An immediate operand is the next byte of the program itself; the other modes first form an
// address and read there.
uint8_t Hc11Core::operand8(const Opcode& code) {
  if (code.mode == Mode::Immediate8) return fetch8();
  return read8(effectiveAddress(code.mode));
}

uint16_t Hc11Core::operand16(const Opcode& code) {
  if (code.mode == Mode::Immediate16) return fetch16();
  return read16(effectiveAddress(code.mode));
}

void Hc11Core::setNZ8(uint8_t value) {
  cpu_.ccr = uint8_t((cpu_.ccr & ~(kN | kZ)) | (value & 0x80 ? kN : 0) | (value == 0 ? kZ : 0));
}

void Hc11Core::setNZ16(uint16_t value) {
  cpu_.ccr = uint8_t((cpu_.ccr & ~(kN | kZ)) | (value & 0x8000 ? kN : 0) | (value == 0 ? kZ : 0));
}

// Bit n of carries is the carry out of bit n, so bit 3 gives H and bit 7 gives C. V is set when
// two operands of equal sign give a result of the other sign. $7F + $01 = $80 sets H, V and N and
// clears C.
uint8_t Hc11Core::add8(uint8_t left, uint8_t right, bool carry) {
  const uint8_t result = uint8_t(left + right + carry);
  const unsigned carries = (left & right) | (right & ~result) | (~result & left);
  setFlag(kH, carries & 0x08);
  setFlag(kC, carries & 0x80);
  setFlag(kV, ((left & right & ~result) | (~left & ~right & result)) & 0x80);
  setNZ8(result);
  return result;
}

// C is the borrow. $00 - $01 = $FF sets C and N but not V; $80 - $01 = $7F sets V alone, as -128 -
// 1 does not fit. H is left as it was, unlike in add8.
uint8_t Hc11Core::sub8(uint8_t left, uint8_t right, bool borrow) {
  const uint8_t result = uint8_t(left - right - borrow);
  setFlag(kC, ((~left & right) | (right & result) | (result & ~left)) & 0x80);
  setFlag(kV, ((left & ~right & ~result) | (~left & right & result)) & 0x80);
  setNZ8(result);
  return result;
}

// The same flag rules as add8, taken at bit 15; H is not touched.
uint16_t Hc11Core::add16(uint16_t left, uint16_t right) {
  const uint16_t result = uint16_t(left + right);
  setFlag(kC, ((left & right) | (right & ~result) | (~result & left)) & 0x8000);
  setFlag(kV, ((left & right & ~result) | (~left & ~right & result)) & 0x8000);
  setNZ16(result);
  return result;
}

uint16_t Hc11Core::sub16(uint16_t left, uint16_t right) {
  const uint16_t result = uint16_t(left - right);
  setFlag(kC, ((~left & right) | (right & result) | (result & ~left)) & 0x8000);
  setFlag(kV, ((left & ~right & ~result) | (~left & right & result)) & 0x8000);
  setNZ16(result);
  return result;
}

// The shifts, rotates and single-operand arithmetic, on memory or on an
// accumulator alike.
uint8_t Hc11Core::modify(Op op, uint8_t value) {
  // Taken before any flag changes, because the rotates shift the old carry in while the bit
  // shifted out becomes the new one. ROL of $80 with C set gives $01 with C set, and V set because
  // N is 0.
  const bool carryIn = cpu_.ccr & kC;
  uint8_t result = value;
  switch (op) {
    case Op::Neg:
      result = uint8_t(-value);
      // $80 has no positive counterpart in 8 bits and negates to itself, hence V. C is the borrow
      // of 0 - value, clear for 0 alone.
      setFlag(kV, result == 0x80);
      setFlag(kC, result != 0);
      setNZ8(result);
      return result;
    case Op::Com:
      result = uint8_t(~value);
      setFlag(kV, false);
      setFlag(kC, true);
      setNZ8(result);
      return result;
    // DEC and INC leave C alone, so a loop counter can be stepped in the middle of a multi-byte
    // addition without losing its carry.
    case Op::Dec:
      result = uint8_t(value - 1);
      setFlag(kV, value == 0x80);
      setNZ8(result);
      return result;
    case Op::Inc:
      result = uint8_t(value + 1);
      setFlag(kV, value == 0x7F);
      setNZ8(result);
      return result;
    case Op::Tst:
      setFlag(kV, false);
      setFlag(kC, false);
      setNZ8(value);
      return value;
    case Op::Clr:
      cpu_.ccr = uint8_t((cpu_.ccr & ~(kN | kV | kC)) | kZ);
      return 0;
    case Op::Lsr: result = uint8_t(value >> 1); setFlag(kC, value & 1); break;
    case Op::Asr: result = uint8_t((value >> 1) | (value & 0x80)); setFlag(kC, value & 1); break;
    case Op::Ror: result = uint8_t((value >> 1) | (carryIn ? 0x80 : 0)); setFlag(kC, value & 1); break;
    case Op::Asl: result = uint8_t(value << 1); setFlag(kC, value & 0x80); break;
    case Op::Rol: result = uint8_t((value << 1) | (carryIn ? 1 : 0)); setFlag(kC, value & 0x80); break;
    default: return value;
  }
  // Shifts and rotates: V is N exclusive-or C after the shift.
  setNZ8(result);
  setFlag(kV, bool(cpu_.ccr & kN) != bool(cpu_.ccr & kC));
  return result;
}

// Branches come in pairs of opposites: the upper bits pick the test and bit 0 inverts it. For 7
// the test is case 3, !z, and the odd number turns it into z, which is BEQ.
bool Hc11Core::condition(uint8_t which) const {
  const bool c = cpu_.ccr & kC, z = cpu_.ccr & kZ, n = cpu_.ccr & kN, v = cpu_.ccr & kV;
  bool taken = true;
  switch (which >> 1) {
    case 0: taken = true; break;             // BRA / BRN
    case 1: taken = !(c || z); break;        // BHI / BLS
    case 2: taken = !c; break;               // BCC / BCS
    case 3: taken = !z; break;               // BNE / BEQ
    case 4: taken = !v; break;               // BVC / BVS
    case 5: taken = !n; break;               // BPL / BMI
    case 6: taken = n == v; break;           // BGE / BLT
    case 7: taken = !z && n == v; break;     // BGT / BLE
  }
  return (which & 1) ? !taken : taken;
}

// PC is past the opcode on entry, and each operand fetch moves it on. Operands must therefore be
// fetched in program order, and completely, before PC is pushed or a relative offset added. start
// serves the fault messages.
void Hc11Core::execute(const Opcode& code, uint16_t start) {
  Cpu& r = cpu_;
  switch (code.op) {
    case Op::Undefined: return;

    case Op::Sub: { uint8_t& acc = accumulator(code.target); acc = sub8(acc, operand8(code), false); return; }
    // A compare is a subtraction whose result is dropped; the flags are what remains.
    case Op::Cmp: sub8(accumulator(code.target), operand8(code), false); return;
    case Op::Sbc: { uint8_t& acc = accumulator(code.target); acc = sub8(acc, operand8(code), r.ccr & kC); return; }
    case Op::Add: { uint8_t& acc = accumulator(code.target); acc = add8(acc, operand8(code), false); return; }
    case Op::Adc: { uint8_t& acc = accumulator(code.target); acc = add8(acc, operand8(code), r.ccr & kC); return; }
    case Op::And: case Op::Bit: case Op::Eor: case Op::Ora: case Op::Lda: {
      uint8_t& acc = accumulator(code.target);
      const uint8_t m = operand8(code);
      uint8_t result = m;
      if (code.op == Op::And || code.op == Op::Bit) result = acc & m;
      if (code.op == Op::Eor) result = acc ^ m;
      if (code.op == Op::Ora) result = acc | m;
      // BIT sets the flags of AND but leaves the accumulator unchanged.
      if (code.op != Op::Bit) acc = result;
      setNZ8(result);
      setFlag(kV, false);
      return;
    }
    case Op::Sta: {
      const uint8_t value = accumulator(code.target);
      write8(effectiveAddress(code.mode), value);
      setNZ8(value);
      setFlag(kV, false);
      return;
    }

    case Op::Subd: setD(sub16(d(), operand16(code))); return;
    case Op::Addd: setD(add16(d(), operand16(code))); return;
    case Op::Cpd: sub16(d(), operand16(code)); return;
    case Op::Cpx: sub16(r.x, operand16(code)); return;
    case Op::Cpy: sub16(r.y, operand16(code)); return;
    case Op::Ldd: case Op::Ldx: case Op::Ldy: case Op::Lds: {
      const uint16_t value = operand16(code);
      if (code.op == Op::Ldd) setD(value);
      if (code.op == Op::Ldx) r.x = value;
      if (code.op == Op::Ldy) r.y = value;
      if (code.op == Op::Lds) r.sp = value;
      setNZ16(value);
      setFlag(kV, false);
      return;
    }
    case Op::Std: case Op::Stx: case Op::Sty: case Op::Sts: {
      const uint16_t value = code.op == Op::Std ? d() : code.op == Op::Stx ? r.x : code.op == Op::Sty ? r.y : r.sp;
      write16(effectiveAddress(code.mode), value);
      setNZ16(value);
      setFlag(kV, false);
      return;
    }
    case Op::Jsr: {
      // The target comes first, since forming it moves PC past the operand. An extended JSR at
      // $1000 then pushes $1003, the address RTS returns to.
      const uint16_t target = effectiveAddress(code.mode);
      push16(r.pc);
      r.pc = target;
      return;
    }
    case Op::Jmp: r.pc = effectiveAddress(code.mode); return;

    case Op::Neg: case Op::Com: case Op::Lsr: case Op::Ror: case Op::Asr: case Op::Asl:
    case Op::Rol: case Op::Dec: case Op::Inc: case Op::Tst: case Op::Clr: {
      if (code.target != kMemory) {
        uint8_t& acc = accumulator(code.target);
        acc = modify(code.op, acc);
        return;
      }
      // Kept in a variable because the result goes back to the same place; forming the address
      // again would consume the next instruction's bytes.
      const uint16_t address = effectiveAddress(code.mode);
      // CLR writes without reading, TST reads without writing.
      const uint8_t value = code.op == Op::Clr ? 0 : read8(address);
      const uint8_t result = modify(code.op, value);
      if (code.op != Op::Tst) write8(address, result);
      return;
    }

    case Op::Bset: case Op::Bclr: {
      const uint16_t address = effectiveAddress(code.mode);
      const uint8_t mask = fetch8();
      const uint8_t value = read8(address);
      // With mask $30, BSET turns $0F into $3F and BCLR turns $3F back into $0F.
      const uint8_t result = code.op == Op::Bset ? (value | mask) : (value & ~mask);
      write8(address, result);
      setNZ8(result);
      setFlag(kV, false);
      return;
    }
    case Op::Brset: case Op::Brclr: {
      const uint16_t address = effectiveAddress(code.mode);
      const uint8_t mask = fetch8();
      const int8_t offset = int8_t(fetch8());
      const uint8_t value = read8(address);
      // BRSET branches when every bit of the mask is 1 in the value, BRCLR when every one is 0.
      // With an empty mask both branch.
      const bool taken = code.op == Op::Brset ? (~value & mask) == 0 : (value & mask) == 0;
      if (taken) r.pc = uint16_t(r.pc + offset);
      return;
    }
    case Op::Branch: {
      // Fetched whether or not the branch is taken, so that PC ends up behind it. The offset
      // counts from there: $FE is -2, which leads a two-byte branch back to itself.
      const int8_t offset = int8_t(fetch8());
      if (condition(code.target)) r.pc = uint16_t(r.pc + offset);
      return;
    }
    case Op::Bsr: {
      const int8_t offset = int8_t(fetch8());
      push16(r.pc);
      r.pc = uint16_t(r.pc + offset);
      return;
    }

    case Op::Nop: return;
    // An integer division: D = 100 and X = 7 leave the quotient 14 in X and the remainder 2 in D.
    case Op::Idiv: {
      const uint16_t dividend = d(), divisor = r.x;
      if (divisor == 0) {
        // Quotient $FFFF; the remainder is left as the dividend.
        r.x = 0xFFFF;
        setFlag(kC, true);
      } else {
        r.x = uint16_t(dividend / divisor);
        setD(uint16_t(dividend % divisor));
        setFlag(kC, false);
      }
      setFlag(kZ, r.x == 0);
      setFlag(kV, false);
      return;
    }
    case Op::Fdiv: {
      const uint16_t dividend = d(), divisor = r.x;
      if (divisor == 0) {
        r.x = 0xFFFF;
        setFlag(kC, true);
        setFlag(kV, false);
      } else if (divisor <= dividend) {
        // The fraction would be 1 or more: overflow, quotient $FFFF.
        r.x = 0xFFFF;
        setFlag(kV, true);
        setFlag(kC, false);
      } else {
        // The quotient is a 16-bit binary fraction: D = 1 and X = 2 give $10000 / 2 = $8000, one
        // half. It fits 16 bits because the dividend is below the divisor here.
        const uint32_t wide = uint32_t(dividend) << 16;
        r.x = uint16_t(wide / divisor);
        setD(uint16_t(wide % divisor));
        setFlag(kV, false);
        setFlag(kC, false);
      }
      // Z follows the quotient in all three cases, so it is clear after the two that leave $FFFF.
      setFlag(kZ, r.x == 0);
      return;
    }
    case Op::Lsrd: {
      const uint16_t value = d();
      setD(uint16_t(value >> 1));
      setFlag(kC, value & 1);
      setNZ16(d());
      setFlag(kV, bool(r.ccr & kC));  // N is 0: V = N ^ C = C
      return;
    }
    case Op::Asld: {
      const uint16_t value = d();
      setD(uint16_t(value << 1));
      setFlag(kC, value & 0x8000);
      setNZ16(d());
      setFlag(kV, bool(r.ccr & kN) != bool(r.ccr & kC));
      return;
    }
    // X can be cleared by software but only set by reset or XIRQ.
    case Op::Tap: r.ccr = uint8_t((r.a & ~kX) | (r.a & r.ccr & kX)); return;
    // Pulls in the reverse of stackAll's order. The pulled CCR is held back and merged last, so
    // that X ends up set only if it is set both there and in the current CCR.
    case Op::Rti: {
      const uint8_t ccr = pull8();
      r.b = pull8();
      r.a = pull8();
      r.x = pull16();
      r.y = pull16();
      r.pc = pull16();
      r.ccr = uint8_t((ccr & ~kX) | (ccr & r.ccr & kX));
      return;
    }
    case Op::Tpa: r.a = r.ccr; return;
    case Op::Inx: ++r.x; setFlag(kZ, r.x == 0); return;
    case Op::Dex: --r.x; setFlag(kZ, r.x == 0); return;
    case Op::Iny: ++r.y; setFlag(kZ, r.y == 0); return;
    case Op::Dey: --r.y; setFlag(kZ, r.y == 0); return;
    case Op::Clv: setFlag(kV, false); return;
    case Op::Sev: setFlag(kV, true); return;
    case Op::Clc: setFlag(kC, false); return;
    case Op::Sec: setFlag(kC, true); return;
    case Op::Cli: setFlag(kI, false); return;
    case Op::Sei: setFlag(kI, true); return;
    case Op::Sba: r.a = sub8(r.a, r.b, false); return;
    case Op::Cba: sub8(r.a, r.b, false); return;
    case Op::Aba: r.a = add8(r.a, r.b, false); return;
    case Op::Tab: r.b = r.a; setNZ8(r.b); setFlag(kV, false); return;
    case Op::Tba: r.a = r.b; setNZ8(r.a); setFlag(kV, false); return;
    // Corrects a binary sum of packed decimal bytes, using the H and C of that addition. $19 + $28
    // gives $41 with H set; adding $06 makes it $47. $9A needs both corrections: plus $66 it
    // becomes $00 with C set. A carry that came in is never cleared, so longer sums can go on.
    case Op::Daa: {
      const uint8_t low = r.a & 0x0F, high = r.a >> 4;
      uint8_t correction = 0;
      bool carry = r.ccr & kC;
      if ((r.ccr & kH) || low > 9) correction |= 0x06;
      if (carry || high > 9 || (high > 8 && low > 9)) {
        correction |= 0x60;
        carry = true;
      }
      r.a = uint8_t(r.a + correction);
      setNZ8(r.a);
      setFlag(kC, carry);  // V is not defined by DAA and is left alone
      return;
    }
    // SP points at the free byte below the last one pushed. The 1 added here makes X point at that
    // last byte, and TXS takes it off again.
    case Op::Tsx: r.x = uint16_t(r.sp + 1); return;
    case Op::Tsy: r.y = uint16_t(r.sp + 1); return;
    case Op::Txs: r.sp = uint16_t(r.x - 1); return;
    case Op::Tys: r.sp = uint16_t(r.y - 1); return;
    case Op::Ins: ++r.sp; return;
    case Op::Des: --r.sp; return;
    case Op::Psha: push8(r.a); return;
    case Op::Pshb: push8(r.b); return;
    case Op::Pula: r.a = pull8(); return;
    case Op::Pulb: r.b = pull8(); return;
    case Op::Pshx: push16(r.x); return;
    case Op::Pshy: push16(r.y); return;
    case Op::Pulx: r.x = pull16(); return;
    case Op::Puly: r.y = pull16(); return;
    case Op::Rts: r.pc = pull16(); return;
    // B is added as an unsigned number, 0 to 255, and no flag changes.
    case Op::Abx: r.x = uint16_t(r.x + r.b); return;
    case Op::Aby: r.y = uint16_t(r.y + r.b); return;
    // C gets bit 7 of the low byte, so B is tested after setD has put the product there. A
    // following ADCA #0 then rounds the high byte: $10 * $18 = $0180 sets C and rounds A from $01
    // to $02.
    case Op::Mul: setD(uint16_t(r.a * r.b)); setFlag(kC, r.b & 0x80); return;
    case Op::Swi:
      stackAll();
      setFlag(kI, true);
      r.pc = read16(kSwiVector);
      return;
    case Op::Wai:
      // The registers would be stacked and the chip would sleep until an
      // interrupt; no interrupt source is modelled, so nothing would wake it.
      failInstruction("WAI at " + hexText(start, 4) + " waits for an interrupt, and no interrupt source is modelled");
      return;
    case Op::Stop:
      // With S set STOP is a NOP, as on the chip.
      if (!(r.ccr & kS))
        failInstruction("STOP at " + hexText(start, 4) + " stops the clocks, and no interrupt source is modelled to restart them");
      return;
    case Op::Xgdx: { const uint16_t t = d(); setD(r.x); r.x = t; return; }
    case Op::Xgdy: { const uint16_t t = d(); setD(r.y); r.y = t; return; }
  }
}

// CCR is listed whole and again as eight one-bit entries. D is not listed, being A and B together,
// though setRegister accepts it.
std::vector<Register> Hc11Core::registers() const {
  std::vector<Register> list = {{"A", cpu_.a, 8},   {"B", cpu_.b, 8},   {"IX", cpu_.x, 16},
                                {"IY", cpu_.y, 16}, {"SP", cpu_.sp, 16}, {"PC", cpu_.pc, 16},
                                {"CCR", cpu_.ccr, 8}};
  for (unsigned bit = 0; bit < 8; ++bit)
    list.push_back({std::string(1, kFlagNames[bit]), uint32_t((cpu_.ccr >> (7 - bit)) & 1), 1});
  return list;
}

// Names match in either case. A value too wide for its register, or an unknown name, returns false
// and changes nothing.
bool Hc11Core::setRegister(const std::string& name, uint32_t value) {
  std::string upper;
  // The cast matters: toupper is undefined for a negative char other than EOF.
  for (char c : name) upper += char(std::toupper(static_cast<unsigned char>(c)));
  struct Wide {
    const char* name;
    uint16_t* field;
  };
  const Wide wide[] = {{"IX", &cpu_.x}, {"IY", &cpu_.y}, {"SP", &cpu_.sp}, {"PC", &cpu_.pc}};
  for (const Wide& w : wide)
    if (upper == w.name) {
      if (value > 0xFFFF) return false;
      *w.field = uint16_t(value);
      return true;
    }
  if (upper == "D") {
    if (value > 0xFFFF) return false;
    setD(uint16_t(value));
    return true;
  }
  struct Narrow {
    const char* name;
    uint8_t* field;
  };
  const Narrow narrow[] = {{"A", &cpu_.a}, {"B", &cpu_.b}, {"CCR", &cpu_.ccr}};
  for (const Narrow& n : narrow)
    if (upper == n.name) {
      if (value > 0xFF) return false;
      *n.field = uint8_t(value);
      return true;
    }
  // A lone X means the condition code bit, as the index register is called IX. A and B have
  // matched above. Unlike TAP, this can set X as well as clear it.
  if (upper.size() == 1)
    for (unsigned bit = 0; bit < 8; ++bit)
      if (upper[0] == kFlagNames[bit]) {
        if (value > 1) return false;
        setFlag(uint8_t(0x80 >> bit), value);
        return true;
      }
  return false;
}

// Addresses are cut to 16 bits, so $10005 reads $0005. Where read8 would fail on an unmodelled
// register, this shows the memory byte beneath it.
uint32_t Hc11Core::peek(unsigned space, uint32_t address) const {
  const uint16_t at = uint16_t(address);
  if (block_.contains(at)) {
    const unsigned offset = uint16_t(at - block_.base());
    if (!block_.plainAt(offset) && block_.modelled(offset)) return block_.read(offset);
  }
  return memory_[at];
}

// Takes effect at once: no undo entry, no cycle stamp and no named-port log, so a poke to a port's
// address does not look like program output.
void Hc11Core::poke(unsigned space, uint32_t address, uint32_t value) {
  const uint16_t at = uint16_t(address);
  if (block_.contains(at)) {
    const unsigned offset = uint16_t(at - block_.base());
    if (!block_.plainAt(offset) && block_.modelled(offset)) return block_.poke(offset, uint8_t(value));
  }
  memory_[at] = uint8_t(value);
}

Disassembly Hc11Core::disassemble(uint32_t address) const {
  // Reads through peek, so decoding never fails the running program, and an instruction at $FFFF
  // continues at $0000.
  auto byteAt = [&](uint32_t offset) { return uint8_t(peek(0, uint16_t(address + offset))); };
  auto hex2 = [](unsigned value) { char t[8]; snprintf(t, sizeof t, "$%02X", value & 0xFF); return std::string(t); };
  auto hex4 = [](unsigned value) { char t[8]; snprintf(t, sizeof t, "$%04X", value & 0xFFFF); return std::string(t); };

  uint8_t first = byteAt(0);
  const unsigned page = pageOfPrebyte(first);
  const unsigned opcodeAtOffset = page ? 1 : 0;
  const uint8_t byte = byteAt(opcodeAtOffset);
  const Opcode& code = opcodeAt(page, byte);
  Disassembly result;
  // Undefined opcodes become data bytes, with the prebyte if there was one. The length of 1 or 2
  // lets a listing go on behind them.
  if (code.op == Op::Undefined) {
    result.length = opcodeAtOffset + 1;
    result.text = "FCB " + hex2(first) + (page ? "," + hex2(byte) : "");
    return result;
  }
  const unsigned o = opcodeAtOffset + 1;  // first operand byte
  result.length = o + operandBytes(code.mode);
  const uint32_t next = address + result.length;
  // Branch targets count from the next instruction, as in execute: a two-byte branch at $1000 with
  // offset $FE has next = $1002 and shows $1000.
  auto relative = [&](uint8_t offset) { return hex4(uint16_t(next + int8_t(offset))); };
  std::string operands;
  switch (code.mode) {
    case Mode::Inherent: break;
    case Mode::Immediate8: operands = "#" + hex2(byteAt(o)); break;
    case Mode::Immediate16: operands = "#" + hex4(byteAt(o) << 8 | byteAt(o + 1)); break;
    case Mode::Direct: operands = hex2(byteAt(o)); break;
    case Mode::Extended: operands = hex4(byteAt(o) << 8 | byteAt(o + 1)); break;
    case Mode::IndexedX: operands = hex2(byteAt(o)) + ",X"; break;
    case Mode::IndexedY: operands = hex2(byteAt(o)) + ",Y"; break;
    case Mode::Relative: operands = relative(byteAt(o)); break;
    case Mode::BitsDirect: operands = hex2(byteAt(o)) + " " + hex2(byteAt(o + 1)); break;
    case Mode::BitsX: operands = hex2(byteAt(o)) + ",X " + hex2(byteAt(o + 1)); break;
    case Mode::BitsY: operands = hex2(byteAt(o)) + ",Y " + hex2(byteAt(o + 1)); break;
    case Mode::BranchBitsDirect:
      operands = hex2(byteAt(o)) + " " + hex2(byteAt(o + 1)) + " " + relative(byteAt(o + 2));
      break;
    case Mode::BranchBitsX:
      operands = hex2(byteAt(o)) + ",X " + hex2(byteAt(o + 1)) + " " + relative(byteAt(o + 2));
      break;
    case Mode::BranchBitsY:
      operands = hex2(byteAt(o)) + ",Y " + hex2(byteAt(o + 1)) + " " + relative(byteAt(o + 2));
      break;
  }
  result.text = operands.empty() ? code.mnemonic : std::string(code.mnemonic) + " " + operands;
  // SWI counts as a call because, like JSR and BSR, it stacks a return address and jumps to code
  // that can come back.
  result.isCall = code.op == Op::Jsr || code.op == Op::Bsr || code.op == Op::Swi;
  return result;
}

}  // namespace hc11
}  // namespace zede::sim
