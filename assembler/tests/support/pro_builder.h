#pragma once
// Builds processor description files for tests: a header, data placed at
// known offsets (programs, token lists, strings, tables), mnemonic lists,
// and the hexadecimal text with the checksum byte adjusted.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "operand_codes.h"
#include "sandbox.h"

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

// One step of an operand program: the test word, then the action block of
// the description's actionSize, then the control word.
struct TestWord {
  uint8_t t, p;
};
inline TestWord callTo(uint16_t at) { return {static_cast<uint8_t>(TC_CALL | (at >> 8 & 0x3F)), static_cast<uint8_t>(at)}; }
inline TestWord tokenList(uint16_t at) { return {static_cast<uint8_t>(TC_TOKENS | at >> 8), static_cast<uint8_t>(at)}; }
inline TestWord literal(uint16_t at) { return {static_cast<uint8_t>(TC_LITERAL | at >> 8), static_cast<uint8_t>(at)}; }
// A test kind, or any number in its place (a description may hold any).
inline TestWord kind(int k, uint8_t p = 0) { return {static_cast<uint8_t>(TC_KIND | k), p}; }

// An action: operation, output field (or the op's own use of the low three
// bits), parameter.
inline std::vector<uint8_t> act(int op, int field, uint8_t v) {
  return {static_cast<uint8_t>(op << 3 | field), v};
}
std::vector<uint8_t> acts(std::initializer_list<std::vector<uint8_t>> actions);


class Program {
 public:
  explicit Program(uint8_t actionSize = 4) : actionSize_(actionSize) {}
  // Adds a step and returns its index; `target` is the index of the step
  // that a jump (or a taken comma) continues at.
  int step(TestWord test, const std::vector<uint8_t>& actions, SuccessAction success, FailureAction failure,
           int target = -1);
  // A step with the control word written out.
  int rawStep(TestWord test, const std::vector<uint8_t>& actions, uint8_t c1, uint8_t c2);
  std::vector<uint8_t> bytes() const;
  uint16_t placeIn(ProBuilder& b) const { return b.data(bytes()); }

 private:
  struct Entry {
    TestWord test;
    std::vector<uint8_t> actions;
    int success, failure, target;
    int c1 = -1, c2 = -1;
  };
  uint8_t actionSize_;
  std::vector<Entry> steps_;
};

// Assembles `source` as PROG.ASM next to `proText` as T.PRO, with a listing.
struct Encoded {
  RunResult run;
  std::vector<uint8_t> code;  // object bytes in address order; empty after errors
  std::string listing;
  std::vector<int> errorCodes() const;
  bool fatal(int code) const;  // ended with exit status 4 and this message
};
Encoded assembleFor(const std::string& proText, const std::string& source,
                    const std::vector<std::string>& extraArgs = {});
// The same without a listing, which lets pass 2 take over more of what
// pass 1 kept.
Encoded assembleUnlisted(const std::string& proText, const std::string& source);

// The code bytes that the listing shows for the source line `source`
// (2-byte addresses, at most 8 bytes); empty when the line is not listed.
std::vector<uint8_t> listedBytes(const std::string& listing, const std::string& source);

// The test description of the worked example: LDA #value with actionSize 4
// and fields 1, 3, 5...; `opA` is LDA's opcode.
ProBuilder demoDescription(uint8_t opA = 0x86);

// Hex text of arbitrary bytes, 39 per line, with the checksum rule applied
// through byte 31 (the bytes must be at least 32 long).
std::string proText(std::vector<uint8_t> bytes, bool fixChecksum = true);

}  // namespace tarn::test
