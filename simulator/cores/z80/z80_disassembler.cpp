/*
 * Turns up to four bytes into one instruction's text, its length and a call flag. run() sorts out
 * the prefixes and hands the opcode to main(), cb() or ed(), which split it into bit fields and
 * index the name tables with them. Operand bytes are taken through next(), which advances length_,
 * so they must be read in the order they stand in memory. done() builds the result last, once
 * length_ and call_ are final.
 */
#include "z80_disassembler.h"

#include <cstdio>
#include <string>

#include "z80_timing.h"

namespace zede::sim::z80 {
namespace {

constexpr const char* kReg[] = {"B", "C", "D", "E", "H", "L", "(HL)", "A"};
constexpr const char* kPair[] = {"BC", "DE", "HL", "SP"};
constexpr const char* kPair2[] = {"BC", "DE", "HL", "AF"};
constexpr const char* kCondition[] = {"NZ", "Z", "NC", "C", "PO", "PE", "P", "M"};
constexpr const char* kAlu[] = {"ADD A,", "ADC A,", "SUB ", "SBC A,", "AND ", "XOR ", "OR ", "CP "};
constexpr const char* kRotate[] = {"RLC", "RRC", "RL", "RR", "SLA", "SRA", "SLL", "SRL"};
constexpr const char* kAccumulatorOps[] = {"RLCA", "RRCA", "RLA", "RRA", "DAA", "CPL", "SCF", "CCF"};
// Rows follow y - 4 (increment, decrement and their repeating forms), columns follow z. ED B0 has
// y = 6 and z = 0, which gives LDIR.
constexpr const char* kBlock[4][4] = {{"LDI", "CPI", "INI", "OUTI"},
                                      {"LDD", "CPD", "IND", "OUTD"},
                                      {"LDIR", "CPIR", "INIR", "OTIR"},
                                      {"LDDR", "CPDR", "INDR", "OTDR"}};

// Zilog's hexadecimal: an H behind, a 0 in front where the first digit is a letter.
std::string hex8(unsigned v) {
  char text[8];
  // The threshold is the first value whose leading digit is a letter: 0x9F prints as 9FH, 0xA0 as
  // 0A0H.
  std::snprintf(text, sizeof text, v >= 0xA0 ? "0%02XH" : "%02XH", v & 0xFF);
  return text;
}
std::string hex16(unsigned v) {
  char text[10];
  std::snprintf(text, sizeof text, v >= 0xA000 ? "0%04XH" : "%04XH", v & 0xFFFF);
  return text;
}

// Decodes a single instruction; length_, index_ and call_ build up during run(), so an object
// serves for one call only.
class Decoder {
 public:
  Decoder(const uint8_t bytes[4], uint16_t address) : bytes_(bytes), address_(address) {}

  Disassembly run() {
    uint8_t opcode = next();
    if (opcode == 0xCB) return done(cb(next(), "(HL)"));
    if (opcode == 0xED) return ed(next());
    if (opcode == 0xDD || opcode == 0xFD) {
      // Looks at the byte after the prefix without consuming it. If neither table accepts it, the
      // prefix alone becomes a one-byte DEFB and the following byte is left to start the next
      // instruction.
      uint8_t following = bytes_[1];
      if (!indexedDocumented(following) && !indexedUndocumented(following)) return defb(1);
      index_ = opcode == 0xDD ? "IX" : "IY";
      opcode = next();
      if (opcode == 0xCB) {
        // Behind DD CB or FD CB the displacement comes before the operation byte: DD CB 05 46
        // reads as BIT 0,(IX+05H).
        int8_t d = int8_t(next());
        uint8_t operation = next();
        std::string text = cb(operation, indexed(d));
        if ((operation & 7) != 6) text += std::string(",") + kReg[operation & 7];  // the undocumented register copy
        return done(text);
      }
    }
    return done(main(opcode));
  }

 private:
  uint8_t next() { return bytes_[length_++]; }
  uint16_t word() {
    uint8_t low = next();
    return uint16_t(low | next() << 8);
  }
  // The text is complete before this body runs, so length_ already counts the operand bytes and
  // call_ has its final value.
  Disassembly done(const std::string& text) { return {length_, text, call_}; }
  Disassembly defb(unsigned count) {
    std::string text = "DEFB " + hex8(bytes_[0]);
    for (unsigned i = 1; i < count; ++i) text += "," + hex8(bytes_[i]);
    return {count, text, false};
  }

  std::string indexed(int d) {
    char text[16];
    // The displacement arrives as an int so that it can be negated without overflow: -128 prints
    // as (IX-80H).
    std::snprintf(text, sizeof text, "(%s%c%02XH)", index_, d < 0 ? '-' : '+', d < 0 ? -d : d);
    return text;
  }
  // A register field; (HL) reads its displacement under a prefix.
  std::string reg(unsigned code, bool halves = true) {
    if (!index_) return kReg[code];
    // This consumes a byte, so a caller must ask for the operand once, and before it reads any
    // immediate that follows.
    if (code == 6) return indexed(int8_t(next()));
    if (halves && (code == 4 || code == 5)) return std::string(index_) + (code == 4 ? "H" : "L");
    return kReg[code];
  }
  std::string pairName(unsigned p, bool two = false) {
    if (p == 2 && index_) return index_;
    return two ? kPair2[p] : kPair[p];
  }
  std::string relative() {
    int8_t e = int8_t(next());
    // The offset counts from the end of the instruction, and next() has already moved length_
    // there. At 0100H the bytes 20 03 give 0100H + 2 + 3, so JR NZ,0105H. The cast wraps the
    // target within 64 KiB.
    return hex16(uint16_t(address_ + length_ + e));
  }

  std::string cb(uint8_t opcode, const std::string& memory) {
    const unsigned x = opcode >> 6, y = (opcode >> 3) & 7, z = opcode & 7;
    // Under a prefix the operand is memory whatever z says; run() appends the register that z
    // names.
    std::string operand = z == 6 || index_ ? memory : kReg[z];
    if (x == 0) return std::string(kRotate[y]) + " " + operand;
    static constexpr const char* kBitOps[] = {"", "BIT", "RES", "SET"};
    return std::string(kBitOps[x]) + " " + std::to_string(y) + "," + operand;
  }

  std::string main(uint8_t opcode) {
    const unsigned x = opcode >> 6, y = (opcode >> 3) & 7, z = opcode & 7, p = y >> 1, q = y & 1;
    switch (x) {
      case 1:
        if (opcode == 0x76) return "HALT";
        // The other register is taken from kReg directly, because H and L keep their own names
        // beside (IX+d).
        if (z == 6) return "LD " + std::string(kReg[y]) + "," + reg(6);
        if (y == 6) {
          std::string target = reg(6);
          return "LD " + target + "," + kReg[z];
        }
        // Neither field is 6 here, so no displacement is read and the order in which the two calls
        // are evaluated does not matter.
        return "LD " + reg(y) + "," + reg(z);
      case 2: return kAlu[y] + reg(z);
      case 0:
        switch (z) {
          case 0:
            switch (y) {
              case 0: return "NOP";
              case 1: return "EX AF,AF'";
              case 2: return "DJNZ " + relative();
              case 3: return "JR " + relative();
              // Only the first four conditions exist for JR, so y 4-7 maps to NZ, Z, NC and C.
              default: return std::string("JR ") + kCondition[y - 4] + "," + relative();
            }
          case 1:
            if (q == 0) return "LD " + pairName(p) + "," + hex16(word());
            // Both sides go through pairName(), so under DD the opcode 29 becomes ADD IX,IX.
            return "ADD " + pairName(2) + "," + pairName(p);
          case 2: {
            static constexpr const char* kForms[] = {"LD (BC),A", "LD A,(BC)", "LD (DE),A", "LD A,(DE)"};
            if (y < 4) return kForms[y];
            std::string at = "(" + hex16(word()) + ")";
            switch (y) {
              case 4: return "LD " + at + "," + pairName(2);
              case 5: return "LD " + pairName(2) + "," + at;
              case 6: return "LD " + at + ",A";
              default: return "LD A," + at;
            }
          }
          case 3: return std::string(q ? "DEC " : "INC ") + pairName(p);
          case 4: return "INC " + reg(y);
          case 5: return "DEC " + reg(y);
          case 6: {
            // The target is formed first because the displacement precedes the immediate: DD 36 05
            // 0A is LD (IX+05H),0AH.
            std::string target = reg(y);
            return "LD " + target + "," + hex8(next());
          }
          default: return kAccumulatorOps[y];
        }
      default:
        switch (z) {
          case 0: return std::string("RET ") + kCondition[y];
          case 1:
            if (q == 0) return "POP " + pairName(p, true);
            switch (p) {
              case 0: return "RET";
              case 1: return "EXX";
              case 2: return "JP (" + pairName(2) + ")";
              default: return "LD SP," + pairName(2);
            }
          case 2: return std::string("JP ") + kCondition[y] + "," + hex16(word());
          case 3:
            // y = 1 would be the CB prefix, which run() takes before main() is reached.
            switch (y) {
              case 0: return "JP " + hex16(word());
              case 2: return "OUT (" + hex8(next()) + "),A";
              case 3: return "IN A,(" + hex8(next()) + ")";
              case 4: return "EX (SP)," + pairName(2);
              // HL is spelled out because an index prefix does not change this instruction.
              case 5: return "EX DE,HL";
              case 6: return "DI";
              default: return "EI";
            }
          case 4: call_ = true; return std::string("CALL ") + kCondition[y] + "," + hex16(word());
          case 5:
            if (q == 0) return "PUSH " + pairName(p, true);
            call_ = true;
            return "CALL " + hex16(word());
          case 6: return kAlu[y] + hex8(next());
          // The restart address is y times 8, so FF (y = 7) gives RST 38H.
          default: call_ = true; return "RST " + hex8(y * 8);
        }
    }
  }

  Disassembly ed(uint8_t opcode) {
    const unsigned x = opcode >> 6, y = (opcode >> 3) & 7, z = opcode & 7, p = y >> 1, q = y & 1;
    // A zero from the timing table marks an undefined opcode. The lookups below rely on this
    // check, since kBlock has only four rows and columns and kForms only six entries.
    if (edTStates(opcode) == 0) return defb(2);
    if (x == 2) {
      call_ = false;
      return done(kBlock[y - 4][z]);
    }
    switch (z) {
      case 0: return done(y == 6 ? "IN F,(C)" : "IN " + std::string(kReg[y]) + ",(C)");
      case 1: return done(y == 6 ? "OUT (C),0" : "OUT (C)," + std::string(kReg[y]));
      case 2: return done(std::string(q ? "ADC" : "SBC") + " HL," + kPair[p]);
      case 3: {
        std::string at = "(" + hex16(word()) + ")";
        return done(q ? "LD " + std::string(kPair[p]) + "," + at : "LD " + at + "," + kPair[p]);
      }
      case 4: return done("NEG");
      case 5: return done(y == 1 ? "RETI" : "RETN");
      case 6: {
        static constexpr const char* kModes[] = {"IM 0", "IM 0", "IM 1", "IM 2", "IM 0", "IM 0", "IM 1", "IM 2"};
        return done(kModes[y]);
      }
      default: {
        static constexpr const char* kForms[] = {"LD I,A", "LD R,A", "LD A,I", "LD A,R", "RRD", "RLD"};
        return done(kForms[y]);
      }
    }
  }

  const uint8_t* bytes_;
  uint16_t address_;
  uint32_t length_ = 0;
  const char* index_ = nullptr;
  bool call_ = false;
};

}  // namespace

Disassembly disassemble(const uint8_t bytes[4], uint16_t address) { return Decoder(bytes, address).run(); }

}  // namespace zede::sim::z80
