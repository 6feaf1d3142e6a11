/*
 * Turns the bytes at one address into text by walking the template that kOpcodes holds for the
 * opcode: plain characters are copied, and a % plus a letter is replaced by an operand decoded
 * from the bytes that follow. Direct and bit operands take their names from the SFR table, so both
 * tables shape the output. Nothing is kept between calls.
 */
#include "i8051_disassembler.h"

#include <cstdio>

#include "i8051_opcodes.h"
#include "i8051_sfr.h"

namespace zede::sim::i8051 {
namespace {

// Intel's form of a hexadecimal number: a leading 0 where it would start
// with a letter, an H after it.
std::string hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  std::string out = text[0] > '9' ? "0" : "";
  return out + text + "H";
}

std::string direct(uint8_t address) {
  if (address >= 0x80)
    if (const char* name = sfrName(address)) return name;
  return hex(address, 2);
}

std::string bit(uint8_t address) {
  // Bit addresses below 0x80 cover bytes 20H to 2FH, eight to a byte: 07H becomes 20H.7. Above
  // that the byte address is the bit address with its low three bits cleared: 94H becomes P1.4.
  const uint8_t byte = address < 0x80 ? uint8_t(0x20 + address / 8) : uint8_t(address & 0xF8);
  return direct(byte) + "." + char('0' + (address & 7));
}

}  // namespace

DecodedText disassemble(const uint8_t* code, uint16_t address) {
  const uint8_t op = code[address];
  const Opcode& info = kOpcodes[op];
  DecodedText out;
  out.length = info.length;
  auto byte = [&](unsigned n) { return code[uint16_t(address + n)]; };
  if (!info.text) {
    out.text = "DB " + hex(op, 2);
    return out;
  }
  const uint16_t next = uint16_t(address + info.length);
  for (const char* p = info.text; *p; ++p) {
    if (*p != '%') {
      out.text += *p;
      continue;
    }
    switch (*++p) {
      case 'd': out.text += direct(byte(1)); break;
      case 'D': out.text += direct(byte(2)); break;
      case 'i': out.text += hex(byte(1), 2); break;
      case 'I': out.text += hex(byte(2), 2); break;
      case 'w': out.text += hex(unsigned(byte(1)) << 8 | byte(2), 4); break;
      case 'l': out.text += hex(unsigned(byte(1)) << 8 | byte(2), 4); break;
      // The top five bits come from the following instruction's address, so a jump at the very end
      // of a 2 KiB page lands in the next one. Bytes 51 10 at 0 give 0x200 | 0x10 = 0210H.
      case 'a': out.text += hex((next & 0xF800) | (op & 0xE0) << 3 | byte(1), 4); break;
      case 'b': out.text += bit(byte(1)); break;
      case 'r': out.text += hex(uint16_t(next + int8_t(byte(info.length - 1))), 4); break;
    }
  }
  return out;
}

}  // namespace zede::sim::i8051
