/*
 * Executes one instruction per step(): it fetches the opcode, settles which register pair stands
 * for HL, and passes control to executeMain(), executeCB(), executeIndexedCB() or executeED().
 * These split the opcode into the fields x, y, z, p and q, add the T-states to cycles_ and change
 * registers, memory and ports. A false result means an undefined opcode, after which step() puts
 * PC and R back. Repeating block instructions run one pass per step() by pointing PC at themselves
 * again.
 */
#include "z80_cpu.h"

#include <cstdio>

#include "z80_timing.h"

namespace zede::sim::z80 {

// Records the fault with the opcode bytes in hex and returns false, so that a handler can end with
// this call. The bytes are read again from memory, wrapping at 64 KiB, because PC has moved on by
// now.
bool Z80Core::undefined(uint16_t start, unsigned length) {
  char text[64];
  int n = std::snprintf(text, sizeof text, "undefined opcode 0x");
  for (unsigned i = 0; i < length; ++i) n += std::snprintf(text + n, sizeof text - n, "%02X", memory_[uint16_t(start + i)]);
  std::snprintf(text + n, sizeof text - n, " at 0x%04X", start);
  fault_ = {text, start};
  return false;
}

bool Z80Core::condition(unsigned cc) const {
  // The conditions come in pairs of clear and set on one flag: cc >> 1 picks the flag and bit 0
  // the wanted state. cc = 3 therefore asks for C set.
  static constexpr uint8_t kFlag[] = {kZ, kC, kPV, kS};
  bool set = r_[RF] & kFlag[cc >> 1];
  return (cc & 1) ? set : !set;
}

BatchResult Z80Core::runBatch(const Batch& batch) { return runSteps(*this, batch); }

bool Z80Core::step() {
  start_ = pc_;
  // An index prefix lasts for one instruction, so each step starts with HL meaning HL.
  indexHigh_ = RH;
  index_ = Index::HL;
  // Kept so that a refused instruction leaves PC on its first byte and R unchanged.
  const uint16_t savedPc = pc_;
  const uint8_t savedR = rr_;
  uint8_t opcode = fetch();
  // R advances before the instruction executes, so LD A,R sees its own opcode fetches and LD R,A
  // is not incremented afterwards.
  refresh(1);
  bool ok;
  if (opcode == 0xDD || opcode == 0xFD) {
    // Only a look ahead: PC still points at this byte, so when the prefix runs as a NOP the next
    // step() starts with it.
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
      // Of two prefixes in a row, only the later can take effect. In DD FD 21 the DD costs 4
      // T-states here and the next step() executes FD 21.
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
      // The displacement stands before the operation byte, so the address is settled before the
      // operation is known. Neither byte counts as a refresh; R has advanced by two, for the
      // prefix and CB.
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
  // Charged before the work is done because out() dates a port change from cycles_. The table
  // value is the cost of a conditional instruction that is not taken; taken branches add their
  // extra below.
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
              // B is decremented before the test and no flags change. Starting from B = 0 it wraps
              // to 0xFF and branches, which gives 256 passes.
              if (--r_[RB]) {
                // PC is already past the displacement, so the offset counts from the next
                // instruction; -2 jumps back to the DJNZ itself.
                pc_ = uint16_t(pc_ + e);
                cycles_ += 5;
              }
              return true;
            }
            default: {  // JR, JR cc
              int8_t e = int8_t(fetch());
              // y = 3 is the unconditional JR. It is tested first because y - 4 would wrap and
              // index outside the flag table.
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
          // The 16-bit INC and DEC wrap silently and touch no flags.
          setRp(p, uint16_t(rp(p) + (q ? -1 : 1)));
          return true;
        case 4:
        case 5:
          if (y == 6) {
            // The address is held for both the read and the write; asking again would consume
            // another byte as displacement.
            uint16_t at = memoryOperand();
            memory_[at] = z == 4 ? inc8(memory_[at]) : dec8(memory_[at]);
          } else {
            reg(y) = z == 4 ? inc8(reg(y)) : dec8(reg(y));
          }
          return true;
        case 6:
          if (y == 6) {
            // In LD (IX+d),n the displacement precedes n, so the address must be formed before the
            // immediate is fetched.
            uint16_t at = memoryOperand();
            memory_[at] = fetch();
          } else {
            reg(y) = fetch();
          }
          return true;
        case 7: {
          uint8_t& acc = r_[RA];
          uint8_t& flags = r_[RF];
          // The accumulator rotates keep S, Z and P/V, unlike rotate(), which derives them from
          // the result. H and N end up clear.
          const uint8_t kept = flags & (kS | kZ | kPV);
          switch (y) {
            case 0: flags = uint8_t(kept | (acc >> 7)); acc = uint8_t(acc << 1 | acc >> 7); break;  // RLCA
            case 1: flags = uint8_t(kept | (acc & 1)); acc = uint8_t(acc >> 1 | acc << 7); break;  // RRCA
            case 2: {  // RLA
              // The old carry moves into the accumulator, so it is saved before flags receives the
              // bit shifted out.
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
            // Returns at once because daa() has already set all the flags, bits 3 and 5 included.
            case 4: daa(); return true;
            case 5: acc = uint8_t(~acc); flags = uint8_t((flags & (kS | kZ | kPV | kC)) | kH | kN); break;  // CPL
            case 6: flags = uint8_t((flags & (kS | kZ | kPV)) | kC); break;  // SCF
            // CCF moves the old carry into H: with C set the result has H set and C clear,
            // otherwise the reverse.
            case 7: flags = uint8_t((flags & (kS | kZ | kPV)) | ((flags & kC) ? kH : kC)); break;  // CCF
          }
          // Bits 3 and 5 follow the accumulator as the operation left it; for SCF and CCF that is
          // the unchanged A.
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
              // The first six entries of both arrays are B C D E H L, so A and F stay out of the
              // exchange.
              for (unsigned n = 0; n < 6; ++n) std::swap(r_[n], alt_[n]);
              return true;
            // Despite the parentheses in its notation, this loads the register pair itself and
            // reads no memory.
            case 2: pc_ = indexRegister(); return true;  // JP (HL)
            case 3: sp_ = indexRegister(); return true;  // LD SP,HL
          }
          break;
        case 2: {  // JP cc,nn
          // The operand is fetched even when the jump is not taken, since that moves PC to the
          // next instruction.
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
              // The old word has to be read before the register overwrites it; SP does not move.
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
            // The target has been fetched, so PC now holds the return address.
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
          // The other values here are DD, ED and FD.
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
  // Reached by no opcode that step() passes on, because each byte other than the four prefixes
  // returns above.
  return undefined(start_, 1);
}

bool Z80Core::executeCB() {
  const uint8_t opcode = fetch();
  const unsigned x = opcode >> 6, y = (opcode >> 3) & 7, z = opcode & 7;
  // Refused before any T-states are added, so a fault costs no time.
  if (x == 0 && y == 6 && !undocumented_) return undefined(start_, 2);  // SLL
  // A register form takes 8 T-states. On (HL), BIT takes 12 because it only reads, and the others
  // take 15 because they also write back.
  cycles_ += z == 6 ? (x == 1 ? 12 : 15) : 8;
  uint8_t value = z == 6 ? memory_[hl()] : reg(z);
  switch (x) {
    case 0: value = rotate(y, value); break;
    case 1: {
      // BIT: Zilog leaves S and P/V unknown; the chip sets P/V as Z, S for bit 7.
      bool set = value & (1u << y);
      uint8_t xy = z == 6 ? 0 : (value & kXY);
      // BIT leaves C alone and returns without storing. P/V copies Z, and S can be set only when
      // bit 7 itself is tested.
      r_[RF] = uint8_t((r_[RF] & kC) | kH | xy | (set ? 0 : (kZ | kPV)) | (y == 7 && set ? kS : 0));
      return true;
    }
    // RES and SET go straight to the write below and leave the flags as they were.
    case 2: value &= uint8_t(~(1u << y)); break;
    case 3: value |= uint8_t(1u << y); break;
  }
  if (z == 6) memory_[hl()] = value;
  else reg(z) = value;
  return true;
}

// Works on an address that step() has already computed, with PC past all four bytes, so nothing
// more is fetched here.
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
      // Bits 3 and 5 come from the high byte of the address, not from the value tested.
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
  // BC is decremented before it is tested, so a start value of 0 wraps to 0xFFFF and a repeating
  // transfer moves 65536 bytes.
  uint16_t count = uint16_t(pair(RB) - 1);
  setPair(RB, count);
  // Bits 3 and 5 come from bits 3 and 1 of the copied byte plus A. A sum of 0x0A has both set and
  // yields 0x28.
  uint8_t n = uint8_t(value + r_[RA]);
  r_[RF] = uint8_t((r_[RF] & (kS | kZ | kC)) | (count ? kPV : 0) | (n & 0x08) | ((n << 4) & 0x20));
  if (repeat && count) {
    // Going back to the start makes the next step() fetch the instruction again, at the cost of 5
    // more T-states for this pass.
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
  // The half borrow is taken off before bits 3 and 5 are drawn. A = 0x10 against 0x01 gives 0x0F
  // with H set, so n is 0x0E and both bits are set.
  uint8_t n = uint8_t(result - (half ? 1 : 0));
  r_[RF] = uint8_t((r_[RF] & kC) | (szxy(result) & ~kXY) | (half ? kH : 0) | (count ? kPV : 0) | kN | (n & 0x08) |
                   ((n << 4) & 0x20));
  // The search ends on a match or when BC runs out. Afterwards Z tells that a match was found and
  // P/V that BC is not yet 0.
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
  // Only B counts, as C holds the port number. Starting from 0 it wraps to 0xFF, so a repeating
  // form transfers 256 bytes.
  uint8_t count = --r_[RB];
  r_[RF] = uint8_t(szxy(count) | kN | (r_[RF] & kC));
  if (repeat && count) {
    pc_ = start_;
    cycles_ += 5;
  }
}

void Z80Core::blockOut(int direction, bool repeat) {
  uint8_t value = memory_[hl()];
  // B is decremented before the output, whereas blockIn() reads the port first. The port number is
  // not affected, because out() uses only the low byte, C.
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
  // Checked before any T-states are charged, so step() can undo the instruction by restoring PC
  // and R alone.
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
        // Pair 2 is HL here: step() runs a DD or FD in front of ED as a NOP and so never sets the
        // index register for this path.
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
        // Negation is done as 0 - A through the SUB path, which also sets the flags: 0x01 becomes
        // 0xFF with C set, and 0x80 stays 0x80 with P/V set.
        r_[RA] = 0;
        alu(2, value);
        return true;
      }
      case 5:  // RETN, RETI
        // Brings back the interrupt enable held in iff2_.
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
            // P/V reports iff2_ instead of parity, which lets a program read the interrupt state.
            r_[RF] = uint8_t((r_[RF] & kC) | szxy(r_[RA]) | (iff2_ ? kPV : 0));
            return true;
          }
          case 4: {  // RRD
            // The nibbles rotate right through A's low half and the memory byte. With A = 0x12 and
            // memory 0x34, memory becomes 0x23 and A becomes 0x14.
            uint8_t m = memory_[hl()];
            memory_[hl()] = uint8_t(r_[RA] << 4 | m >> 4);
            r_[RA] = uint8_t((r_[RA] & 0xF0) | (m & 0x0F));
            r_[RF] = uint8_t((r_[RF] & kC) | szpxy(r_[RA]));
            return true;
          }
          case 5: {  // RLD
            // The same rotation to the left: A = 0x12 and memory 0x34 give memory 0x42 and A =
            // 0x13. Memory is written first because it needs A's old low nibble.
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

}  // namespace zede::sim::z80
