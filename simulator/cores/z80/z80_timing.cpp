/*
 * Answers how many T-states a Z80 opcode takes and whether its prefixed form is documented.
 * Unprefixed times come straight from a table; DD and FD times are derived from that same table,
 * and ED times from the opcode's bit fields. The documented and undocumented sets are separate
 * from the times, so a nonzero time says nothing about documentation.
 */
#include "z80_timing.h"

#include <array>
#include <cstddef>

namespace zede::sim::z80 {
namespace {

// 0 for the prefixes, which are not instructions of their own.
constexpr uint8_t kMain[256] = {
    4, 10, 7,  6,  4,  4,  7,  4, 4,  11, 7,  6,  4,  4,  7, 4,   // 00
    8, 10, 7,  6,  4,  4,  7,  4, 12, 11, 7,  6,  4,  4,  7, 4,   // 10
    7, 10, 16, 6,  4,  4,  7,  4, 7,  11, 16, 6,  4,  4,  7, 4,   // 20
    7, 10, 13, 6,  11, 11, 10, 4, 7,  11, 13, 6,  4,  4,  7, 4,   // 30
    4, 4,  4,  4,  4,  4,  7,  4, 4,  4,  4,  4,  4,  4,  7, 4,   // 40
    4, 4,  4,  4,  4,  4,  7,  4, 4,  4,  4,  4,  4,  4,  7, 4,   // 50
    4, 4,  4,  4,  4,  4,  7,  4, 4,  4,  4,  4,  4,  4,  7, 4,   // 60
    7, 7,  7,  7,  7,  7,  4,  7, 4,  4,  4,  4,  4,  4,  7, 4,   // 70
    4, 4,  4,  4,  4,  4,  7,  4, 4,  4,  4,  4,  4,  4,  7, 4,   // 80
    4, 4,  4,  4,  4,  4,  7,  4, 4,  4,  4,  4,  4,  4,  7, 4,   // 90
    4, 4,  4,  4,  4,  4,  7,  4, 4,  4,  4,  4,  4,  4,  7, 4,   // A0
    4, 4,  4,  4,  4,  4,  7,  4, 4,  4,  4,  4,  4,  4,  7, 4,   // B0
    5, 10, 10, 10, 10, 11, 7,  11, 5, 10, 10, 0, 10, 17, 7, 11,  // C0
    5, 10, 10, 11, 10, 11, 7,  11, 5, 4,  10, 11, 10, 0, 7, 11,  // D0
    5, 10, 10, 19, 10, 11, 7,  11, 5, 4,  10, 4,  10, 0, 7, 11,  // E0
    5, 10, 10, 4,  10, 11, 7,  11, 5, 6,  10, 4,  10, 0, 7, 11,  // F0
};

// Second bytes after DD or FD. 0x66 and 0x6E belong here and not in the next list, since their
// memory operand is what gets indexed while H and L stay themselves. An opcode in neither list
// gets false from both queries.
constexpr uint8_t kIndexedDocumented[] = {
    0x09, 0x19, 0x21, 0x22, 0x23, 0x29, 0x2A, 0x2B, 0x34, 0x35, 0x36, 0x39, 0x46, 0x4E, 0x56, 0x5E,
    0x66, 0x6E, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x77, 0x7E, 0x86, 0x8E, 0x96, 0x9E, 0xA6, 0xAE,
    0xB6, 0xBE, 0xCB, 0xE1, 0xE3, 0xE5, 0xE9, 0xF9,
};

constexpr uint8_t kIndexedUndocumented[] = {
    0x24, 0x25, 0x26, 0x2C, 0x2D, 0x2E, 0x44, 0x45, 0x4C, 0x4D, 0x54, 0x55, 0x5C, 0x5D, 0x60, 0x61,
    0x62, 0x63, 0x64, 0x65, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6F, 0x7C, 0x7D, 0x84, 0x85,
    0x8C, 0x8D, 0x94, 0x95, 0x9C, 0x9D, 0xA4, 0xA5, 0xAC, 0xAD, 0xB4, 0xB5, 0xBC, 0xBD,
};

constexpr uint8_t kEdDocumented[] = {
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4D, 0x4F, 0x50, 0x51,
    0x52, 0x53, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5E, 0x5F, 0x60, 0x61, 0x62, 0x63, 0x67, 0x68,
    0x69, 0x6A, 0x6B, 0x6F, 0x72, 0x73, 0x78, 0x79, 0x7A, 0x7B, 0xA0, 0xA1, 0xA2, 0xA3, 0xA8, 0xA9,
    0xAA, 0xAB, 0xB0, 0xB1, 0xB2, 0xB3, 0xB8, 0xB9, 0xBA, 0xBB,
};

// Expands a list into one flag per opcode at compile time. With 256 entries any uint8_t is a valid
// index, so lookups need no bounds check, and the order of the list doesn't matter.
template <size_t N>
constexpr std::array<bool, 256> setOf(const uint8_t (&codes)[N]) {
  std::array<bool, 256> set{};
  for (uint8_t code : codes) set[code] = true;
  return set;
}

constexpr auto kIndexedDocumentedSet = setOf(kIndexedDocumented);
constexpr auto kIndexedUndocumentedSet = setOf(kIndexedUndocumented);
constexpr auto kEdDocumentedSet = setOf(kEdDocumented);

// IN r,(C) 12, OUT (C),r 12, SBC/ADC HL 15, LD (nn),rr / LD rr,(nn) 20,
// NEG 8, RETN/RETI 14, IM 8, then LD I,A LD R,A LD A,I LD A,R 9, RRD RLD 18.
constexpr uint8_t kEdColumn[8] = {12, 12, 15, 20, 8, 14, 8, 0};
// Indexed by bits 5 to 3, for opcodes whose low three bits are 7; the last two entries are 0x77
// and 0x7F.
constexpr uint8_t kEdSeventh[8] = {9, 9, 9, 9, 18, 18, 0, 0};

}  // namespace

uint8_t mainTStates(uint8_t opcode) { return kMain[opcode]; }

// The base time plus 4 for the prefix, except where (HL) becomes an indexed address and the
// displacement costs more. So 0x09 gives 11 + 4 = 15, but 0x7E gives 19.
uint8_t indexedTStates(uint8_t opcode) {
  switch (opcode) {
    // These read and write back the indexed byte, and 0x36 also has an immediate; the test below
    // covers none of them, as their top two bits are 0.
    case 0x34:
    case 0x35: return 23;
    case 0x36: return 19;
    default: break;
  }
  const unsigned x = opcode >> 6, y = (opcode >> 3) & 7, z = opcode & 7;
  // 0x76 fits the pattern but is HALT, with no memory operand, so it takes 4 + 4 = 8.
  if ((x == 1 && (y == 6 || z == 6) && opcode != 0x76) || (x == 2 && z == 6)) return 19;
  return uint8_t(kMain[opcode] + 4);
}

bool indexedDocumented(uint8_t opcode) { return kIndexedDocumentedSet[opcode]; }
bool indexedUndocumented(uint8_t opcode) { return kIndexedUndocumentedSet[opcode]; }

uint8_t edTStates(uint8_t opcode) {
  const unsigned x = opcode >> 6, y = (opcode >> 3) & 7, z = opcode & 7;
  // Column 7 mixes unlike instructions, so it is looked up by row. 0x4C gets 8 from its column
  // although edDocumented() is false for it.
  if (x == 1) return z == 7 ? kEdSeventh[y] : kEdColumn[z];
  if (x == 2 && y >= 4 && z <= 3) return 16;  // the block instructions, repeating ones per turn plus 5
  return 0;
}

bool edDocumented(uint8_t opcode) { return kEdDocumentedSet[opcode]; }

}  // namespace zede::sim::z80
