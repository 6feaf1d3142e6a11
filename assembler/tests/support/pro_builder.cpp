/*
 * Builds processor descriptions in memory and runs the assembler on them. ProBuilder writes header
 * fields and data straight into one byte vector but keeps mnemonics aside until bytes() appends
 * their lists and the length; proText then sets the checksum and makes the hexadecimal text.
 * Program lays out operand steps of equal size and must be placed in the builder first, because a
 * mnemonic needs the offset of its program. assembleWith puts the text and a source into a new
 * sandbox and collects console, object bytes and listing in an Encoded.
 */
#include "pro_builder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>

#include "muf_image.h"

namespace tarn::test {
namespace {

// The list offsets follow these fixed fields, so the first data() call on a new builder returns 66
// + 2 * 8 = 82.
constexpr std::size_t kHeaderSize = 66;
constexpr std::size_t kMaxLengths = 8;  // room for the mnemonic list offsets

}  // namespace

ProBuilder::ProBuilder() : bytes_(kHeaderSize + 2 * kMaxLengths, 0) {
  version(1);
  revision(1);
  listAddrBytes(2);
  objAddrSize(2);
  // This matches the default of Program. A description with another size needs a Program built
  // with the same one, or its steps are read at the wrong places.
  actionSize(4);
  fieldOffsets({1, 3, 5, 5, 5, 5, 5, 5});
  name("TEST");
}

// at() throws for an offset beyond the bytes so far. Bytes 0 and 1 are overwritten by bytes(), so
// setting them here has no effect.
ProBuilder& ProBuilder::set(std::size_t offset, uint8_t value) {
  bytes_.at(offset) = value;
  return *this;
}

ProBuilder& ProBuilder::name(const std::string& n) {
  for (std::size_t i = 0; i < 31; ++i) bytes_[32 + i] = i < n.size() ? static_cast<uint8_t>(n[i]) : ' ';
  return *this;
}

ProBuilder& ProBuilder::fieldOffsets(const std::array<uint8_t, 8>& offsets) {
  for (std::size_t i = 0; i < 8; ++i) bytes_[8 + i] = offsets[i];
  return *this;
}

uint16_t ProBuilder::data(const std::vector<uint8_t>& bytes) {
  const uint16_t at = nextOffset();
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return at;
}

uint16_t ProBuilder::text(const std::string& s, bool nulTerminated) {
  std::vector<uint8_t> b(s.begin(), s.end());
  if (nulTerminated) b.push_back(0);
  return data(b);
}

// The lists are built in bytes(), so flags() may still change afterwards; opB is written only if
// flag 0x02 is set by then.
ProBuilder& ProBuilder::mnemonic(const std::string& name, uint8_t opA, uint16_t program, uint8_t opB) {
  mnemonics_.push_back({name, opA, opB, program});
  return *this;
}

// An entry is stored as name length, name, mask and xorByte, and a zero length ends the table. The
// header holds the table's offset in the single byte 17, so call this while nextOffset() is below
// 256.
ProBuilder& ProBuilder::selectionTable(uint8_t defaultSelection, const std::vector<Selection>& entries) {
  std::vector<uint8_t> t{defaultSelection};
  for (const Selection& e : entries) {
    t.push_back(static_cast<uint8_t>(e.name.size()));
    t.insert(t.end(), e.name.begin(), e.name.end());
    t.push_back(e.mask);
    t.push_back(e.xorByte);
  }
  t.push_back(0);
  set(17, static_cast<uint8_t>(data(t)));
  return *this;
}

ProBuilder& ProBuilder::valueTable(const std::vector<Value>& entries) {
  std::vector<uint16_t> nameOffsets;
  // The names go into the data area first, because the 18-byte records built below refer to them
  // by offset.
  for (const Value& e : entries) {
    std::vector<uint8_t> n{static_cast<uint8_t>(e.name.size())};
    n.insert(n.end(), e.name.begin(), e.name.end());
    nameOffsets.push_back(data(n));
  }
  std::vector<uint8_t> t;
  auto put32 = [&](int32_t v) {
    for (int s = 24; s >= 0; s -= 8) t.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> s));
  };
  for (std::size_t i = 0; i < entries.size(); ++i) {
    t.push_back(static_cast<uint8_t>(nameOffsets[i] >> 8));
    t.push_back(static_cast<uint8_t>(nameOffsets[i]));
    put32(entries[i].defaultValue);
    put32(entries[i].mask);
    put32(entries[i].minimum);
    put32(entries[i].maximum);
  }
  // A zero name offset ends the table; no name can have it, as data starts behind the header.
  t.push_back(0);
  t.push_back(0);
  const uint16_t at = data(t);
  set(20, static_cast<uint8_t>(at >> 8));
  set(21, static_cast<uint8_t>(at));
  return *this;
}

std::vector<uint8_t> ProBuilder::bytes() const {
  // Working on a copy leaves the builder unchanged, so it can be extended and read again.
  std::vector<uint8_t> b = bytes_;
  if (!mnemonics_.empty()) {
    std::map<std::size_t, std::vector<const Mnemonic*>> byLength;
    for (const Mnemonic& m : mnemonics_) byLength[m.name.size()].push_back(&m);
    const std::size_t minLength = byLength.begin()->first, maxLength = byLength.rbegin()->first;
    // The span counts, not the number of different lengths: 2 to 9 fills the eight slots, and 2
    // with 10 throws.
    if (maxLength - minLength >= kMaxLengths) throw std::logic_error("more mnemonic lengths than the header holds");
    b[64] = static_cast<uint8_t>(minLength);
    b[65] = static_cast<uint8_t>(maxLength);
    const bool twoOpcodes = b[2] & 0x02;
    for (std::size_t n = minLength; n <= maxLength; ++n) {
      const std::size_t at = b.size();
      b[66 + 2 * (n - minLength)] = static_cast<uint8_t>(at >> 8);
      b[67 + 2 * (n - minLength)] = static_cast<uint8_t>(at);
      // For a length that no mnemonic has, operator[] gives an empty list, so its slot points at a
      // lone terminator.
      for (const Mnemonic* m : byLength[n]) {
        b.insert(b.end(), m->name.begin(), m->name.end());
        b.push_back(m->opA);
        if (twoOpcodes) b.push_back(m->opB);
        b.push_back(static_cast<uint8_t>(m->program >> 8));
        b.push_back(static_cast<uint8_t>(m->program));
      }
      b.push_back(0);
    }
  }
  // The length comes last because it covers the lists appended above.
  b[0] = static_cast<uint8_t>(b.size() >> 8);
  b[1] = static_cast<uint8_t>(b.size());
  return b;
}

std::string ProBuilder::fileText() const { return proText(bytes()); }

std::string proText(std::vector<uint8_t> bytes, bool fixChecksum) {
  if (fixChecksum && bytes.size() > 31) {
    bytes[31] = 0;
    unsigned sum = 0;
    for (uint8_t v : bytes) sum += v + 1u;
    // This makes the sum of (byte + 1) over the description a multiple of 256. A remainder of 200
    // gives 56; the outer % 256 turns 256 into 0 when the remainder is 0.
    bytes[31] = static_cast<uint8_t>((256 - sum % 256) % 256);
  }
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
    text += hex;
    // The second condition ends a short last line, without adding an empty one when the size is a
    // multiple of 39.
    if (i % 39 == 38 || i + 1 == bytes.size()) text += "\r\n";
  }
  return text;
}

std::vector<uint8_t> acts(std::initializer_list<std::vector<uint8_t>> actions) {
  std::vector<uint8_t> all;
  for (const auto& a : actions) all.insert(all.end(), a.begin(), a.end());
  return all;
}

int Program::step(TestWord test, const std::vector<uint8_t>& actions, SuccessAction success, FailureAction failure,
                  int target) {
  steps_.push_back({test, actions, success, failure, target});
  return static_cast<int>(steps_.size()) - 1;
}

int Program::rawStep(TestWord test, const std::vector<uint8_t>& actions, uint8_t c1, uint8_t c2) {
  steps_.push_back({test, actions, 0, 0, -1, c1, c2});
  return static_cast<int>(steps_.size()) - 1;
}

std::vector<uint8_t> Program::bytes() const {
  const int stepSize = 4 + actionSize_;
  std::vector<uint8_t> b;
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    const Entry& e = steps_[i];
    if (e.actions.size() > actionSize_) throw std::logic_error("more actions than the block holds");
    b.push_back(e.test.t);
    b.push_back(e.test.p);
    b.insert(b.end(), e.actions.begin(), e.actions.end());
    // Unused action room is filled with zeros so that steps keep the equal size on which the jump
    // distances rest.
    b.resize(b.size() + actionSize_ - e.actions.size(), 0);
    if (e.c1 >= 0) {
      b.push_back(static_cast<uint8_t>(e.c1));
      b.push_back(static_cast<uint8_t>(e.c2));
      continue;
    }
    // The distance counts words from the control word itself.
    int j = 0;
    if (e.target >= 0) {
      const int control = static_cast<int>(i) * stepSize + 2 + actionSize_;
      const int distance = e.target * stepSize - control;
      // Jumps go forward only. The next step is 2 bytes from the control word, which gives 1; a
      // step's own index gives a negative distance and throws.
      if (distance < 0 || distance % 2) throw std::logic_error("jump target out of reach");
      j = distance / 2;
    }
    // Failure takes the top two bits, success the next two, and the distance the low twelve. In
    // demoDescription, A0 01 is failure 2, success 2, distance 1.
    b.push_back(static_cast<uint8_t>(e.failure << 6 | e.success << 4 | (j >> 8 & 0x0F)));
    b.push_back(static_cast<uint8_t>(j));
  }
  return b;
}

std::vector<int> Encoded::errorCodes() const {
  std::vector<int> codes;
  for (const ConsoleError& e : run.errors) codes.push_back(std::atoi(e.text.c_str()));
  return codes;
}

bool Encoded::fatal(int code) const {
  // The comma after the number keeps code 10 from matching a message for 103.
  return run.status == 4 && run.console.find("Fatal: " + std::to_string(code) + ", last filename: ") != std::string::npos;
}

namespace {

Encoded assembleWith(const std::string& proText, const std::string& source, const std::vector<std::string>& args) {
  Sandbox box;
  box.write("T.PRO", proText);
  box.write("PROG.ASM", source);
  Encoded e;
  e.run = box.run(args);
  // The sandbox is new, so a PROG.MUF found here comes from this run. Gaps between addresses are
  // not visible in e.code.
  if (box.exists("PROG.MUF"))
    for (const auto& [address, b] : decodeMufData(box.read("PROG.MUF"))) e.code.push_back(b);
  if (box.exists("PROG.LST")) e.listing = box.read("PROG.LST");
  return e;
}

}  // namespace

Encoded assembleFor(const std::string& proText, const std::string& source, const std::vector<std::string>& extraArgs) {
  std::vector<std::string> args{"PROG.ASM", "PROG/L"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  return assembleWith(proText, source, args);
}

Encoded assembleUnlisted(const std::string& proText, const std::string& source) {
  return assembleWith(proText, source, {"PROG.ASM"});
}

std::vector<uint8_t> listedBytes(const std::string& listing, const std::string& source) {
  std::vector<uint8_t> bytes;
  std::istringstream in(listing);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The length test comes first, so compare() cannot start beyond the end of a short line.
    if (line.size() != 24 + source.size() || line.compare(24, std::string::npos, source) != 0) continue;
    // address (4 digits), 2 blanks, the expansion mark, then the bytes
    for (std::size_t k = 7; k + 1 < 24 && line[k] != ' '; k += 2)
      bytes.push_back(static_cast<uint8_t>(std::stoul(line.substr(k, 2), nullptr, 16)));
    return bytes;
  }
  return bytes;
}

// The program is two steps of 4 + 4 bytes. Flag 0x02 is clear, so the LDA entry carries one
// opcode.
ProBuilder demoDescription(uint8_t opA) {
  ProBuilder b;
  b.name("DEMO").flags(0x01).actionSize(4).fieldOffsets({1, 3, 5, 5, 5, 5, 5, 5});
  // LDA #value: the worked example's two steps.
  const uint16_t lda = b.data({0xC2, 0x23, 0x20, 0x00, 0x08, 0x01, 0xA0, 0x01,  //
                               0xC3, 0x08, 0x41, 0x01, 0x09, 0x01, 0x80, 0x00});
  b.mnemonic("LDA", opA, lda);
  return b;
}

}  // namespace tarn::test
