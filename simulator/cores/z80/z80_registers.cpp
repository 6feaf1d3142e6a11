/*
 * Turns the Z80 core's private state into a list of named values and writes a single value back by
 * name. Both directions share the tables of byte registers and flags, so those names agree.
 * Reading also lists flags and alternates singly, while writing accepts the pairs AF, BC, DE and
 * HL too, which the list leaves out.
 */
#include "z80_cpu.h"

namespace zede::sim::z80 {
namespace {

struct NamedByte {
  const char* name;
  uint8_t index;
};
constexpr NamedByte kBytes[] = {{"A", RA}, {"F", RF}, {"B", RB}, {"C", RC}, {"D", RD},
                                {"E", RE}, {"H", RH}, {"L", RL}};
// Bits 5 and 3 of F have no entry, so they can be set only through F or AF as a whole.
constexpr struct {
  const char* name;
  uint8_t bit;
} kFlags[] = {{"S", kS}, {"Z", kZ}, {"H", kH}, {"P/V", kPV}, {"N", kN}, {"C", kC}};

}  // namespace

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
  // The names must follow the order of alt_, in which A' and F' come last; setRegister() repeats
  // the same table.
  static constexpr const char* kAlternates[] = {"B'", "C'", "D'", "E'", "H'", "L'", "A'", "F'"};
  for (unsigned n = 0; n < 8; ++n) list.push_back({kAlternates[n], alt_[n], 8});
  list.push_back({"I", i_, 8});
  list.push_back({"R", rr_, 8});
  list.push_back({"IFF1", iff1_ ? 1u : 0u, 1});
  list.push_back({"IFF2", iff2_ ? 1u : 0u, 1});
  list.push_back({"IM", im_, 2});
  return list;
}

// Tries each group of names in turn. The range check precedes the write, so a false return leaves
// the state unchanged.
bool Z80Core::setRegister(const std::string& name, uint32_t value) {
  // For 8 bits 255 passes and 256 is refused; no caller asks for more than 16, so the shift stays
  // in range.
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
    // Only the named bit changes: with F at 0x41, setting F.C to 0 leaves 0x40.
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
  // A pair is addressed by the index of its high half.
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
    // IM is listed as two bits wide, but a width check would let 3 through.
    if (value > 2) return false;
    im_ = uint8_t(value);
    return true;
  }
  return false;
}

}  // namespace zede::sim::z80
