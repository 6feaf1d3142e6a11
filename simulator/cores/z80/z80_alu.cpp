/*
 * Computes results and the F register for the arithmetic, logic and rotate operations the
 * instructions are made of. The szxy and szpxy helpers supply the flags that follow from the
 * result byte, and the methods OR in those that depend on the operands. alu(), daa() and the
 * 16-bit methods write the registers themselves, while inc8(), dec8() and rotate() return the
 * value so the caller can store it in a register or in memory.
 */
#include "z80_cpu.h"

namespace zede::sim::z80 {

void Z80Core::alu(unsigned operation, uint8_t value) {
  uint8_t& acc = r_[RA];
  uint8_t& flags = r_[RF];
  switch (operation) {
    case 0:  // ADD
    case 1: {  // ADC
      unsigned carry = operation == 1 ? (flags & kC) : 0;
      // acc ^ value ^ sum leaves the carry into each bit, so its bit 4 is the half carry. The
      // flags are worked out before acc changes because they need the old operand: 0x7F + 0x01 =
      // 0x80 sets H and P/V but not C.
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
      // A borrow wraps the unsigned result far above 0xFF, which is what the C test detects: 0x00
      // - 0x01 gives 0xFFFFFFFF.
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
  // C is carried over, since INC and DEC leave it alone. P/V marks the one signed overflow, 0x7F
  // to 0x80.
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
  // S, Z and P/V survive a plain 16-bit ADD. H is the carry out of bit 11, shifted down from bit
  // 12.
  r_[RF] = uint8_t((r_[RF] & (kS | kZ | kPV)) | ((target ^ value ^ sum) >> 8 & kH) | (sum >> 8 & kXY) |
                   (sum > 0xFFFF ? kC : 0));
  setIndexRegister(uint16_t(sum));
}

void Z80Core::adc16(uint16_t value) {
  uint16_t target = hl();
  unsigned sum = target + value + (r_[RF] & kC);
  uint16_t result = uint16_t(sum);
  // Unlike add16(), this sets S, Z and P/V as well, with Z judged on all 16 bits.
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
  // Both tests look at the uncorrected accumulator. 0x15 + 0x27 leaves 0x3C, which gains 0x06 and
  // becomes 0x42; 0x9A gains 0x66 and becomes 0x00 with C set.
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

}  // namespace zede::sim::z80
