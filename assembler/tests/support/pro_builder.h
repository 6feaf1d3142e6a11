#pragma once
// Builds processor description files for tests: a header, data placed at
// known offsets (programs, token lists, strings, tables), mnemonic lists,
// and the hexadecimal text with the checksum byte adjusted.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarn::test {

class ProBuilder {
 public:
  ProBuilder();

  ProBuilder& name(const std::string& n);
  ProBuilder& revision(uint8_t r) { return set(5, r); }
  ProBuilder& flags(uint8_t f) { return set(2, f); }
  ProBuilder& relOffset(uint8_t r) { return set(3, r); }
  ProBuilder& version(uint8_t v) { return set(4, v); }
  ProBuilder& listAddrBytes(uint8_t a) { return set(6, a); }
  ProBuilder& actionSize(uint8_t s) { return set(7, s); }
  ProBuilder& fieldOffsets(const std::array<uint8_t, 8>& offsets);
  ProBuilder& objAddrSize(uint8_t s) { return set(16, s); }
  ProBuilder& unitBits(uint8_t b) { return set(18, b); }
  ProBuilder& set(std::size_t offset, uint8_t value);

  // Appends bytes to the data area and returns their offset.
  uint16_t data(const std::vector<uint8_t>& bytes);
  uint16_t text(const std::string& s, bool nulTerminated = true);
  // Next offset that data() will use.
  uint16_t nextOffset() const { return static_cast<uint16_t>(bytes_.size()); }

  ProBuilder& mnemonic(const std::string& name, uint8_t opA, uint16_t program, uint8_t opB = 0);

  struct Selection {
    std::string name;
    uint8_t mask, xorByte;
  };
  ProBuilder& selectionTable(uint8_t defaultSelection, const std::vector<Selection>& entries);

  struct Value {
    std::string name;
    int32_t defaultValue, mask, minimum, maximum;
  };
  ProBuilder& valueTable(const std::vector<Value>& entries);

  // The binary description with length and checksum filled in.
  std::vector<uint8_t> bytes() const;
  // The file text: 39 bytes per line, upper-case hexadecimal, CR LF.
  std::string fileText() const;

 private:
  struct Mnemonic {
    std::string name;
    uint8_t opA, opB;
    uint16_t program;
  };
  std::vector<uint8_t> bytes_;
  std::vector<Mnemonic> mnemonics_;
};

// The test description of the worked example: LDA #value with actionSize 4
// and fields 1, 3, 5...; `opA` is LDA's opcode.
ProBuilder demoDescription(uint8_t opA = 0x86);

// Hex text of arbitrary bytes, 39 per line, with the checksum rule applied
// through byte 31 (the bytes must be at least 32 long).
std::string proText(std::vector<uint8_t> bytes, bool fixChecksum = true);

}  // namespace tarn::test
