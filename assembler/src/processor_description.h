#pragma once
// A loaded processor description: the binary block read from a .PRO file
// and typed access to its header and tables. Every read is checked, so a
// malformed description can only end in a fatal message.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "message_codes.h"
#include "operand_codes.h"

namespace tarn {

// Thrown (and turned into a fatal message) when a description is unusable.
struct DescriptionFault {
  int code;
};

enum DescFlag : uint8_t {
  DESC_MSB_FIRST = 0x01,
  DESC_TWO_OPCODES = 0x02,
  DESC_EVEN_INSTRUCTIONS = 0x04,
};

struct MnemonicEntry {
  uint8_t opA = 0;
  uint8_t opB = 0;
  uint16_t program = 0;
};

// A step of an operand program as the machine needs it: its test, the
// actions before the first op 0 and the decoded control word.
struct ProgramStep {
  // The test word: its class and kind (or the high bits of an offset),
  // and its parameter (or the low bits).
  uint8_t test = 0, parameter = 0;
  bool hasControl = false;  // false: the control word lies beyond the description
  uint8_t failure = 0, success = 0;
  uint8_t actionCount = 0;
  uint32_t actions = 0;  // offset of the first action
  uint32_t next = 0;     // the step behind this one
  uint32_t target = 0;   // where the control word jumps

  TestClass testClass() const { return static_cast<TestClass>(test & kTestClassMask); }
  // The test kind of a TC_KIND step.
  uint8_t kind() const { return test & 0x3F; }
  // Where a call, a token list or a literal lies.
  uint16_t offset() const { return static_cast<uint16_t>((test & 0x3F) << 8 | parameter); }
};

struct SelectionEntry {
  std::string name;
  uint8_t mask;
  uint8_t xorByte;
};

struct ValueEntry {
  std::string name;
  int32_t defaultValue, mask, minimum, maximum;
};

class ProcessorDescription {
 public:
  // Decodes the hexadecimal text of a .PRO file; returns 0 or the fatal code.
  static int parse(std::string_view text, ProcessorDescription& out);

  std::size_t size() const { return bytes_.size(); }
  const uint8_t* data() const { return bytes_.data(); }
  uint8_t byte(std::size_t offset) const {
    if (offset >= bytes_.size()) throw DescriptionFault{kFatalBadDescription};
    return bytes_[offset];
  }
  uint16_t word(std::size_t offset) const;
  int32_t dword(std::size_t offset) const;

  uint8_t flags() const { return byte(2); }
  bool msbFirstDefault() const { return flags() & DESC_MSB_FIRST; }
  bool twoOpcodes() const { return flags() & DESC_TWO_OPCODES; }
  bool evenInstructions() const { return flags() & DESC_EVEN_INSTRUCTIONS; }
  // The relative offset in force when the description is loaded and at
  // the start of each pass; op 31 changes the one in force
  // (Assembly::relOffset()) for the rest of the pass.
  uint8_t relOffsetAtLoad() const { return byte(3); }
  uint8_t revision() const { return byte(5); }
  uint8_t listAddrBytes() const { return byte(6); }
  uint8_t actionSize() const { return byte(7); }
  uint8_t fieldOffset(int k) const { return byte(8 + static_cast<std::size_t>(k)); }
  // All eight at once, read once (through the same checked reads).
  const std::array<uint8_t, 8>& fieldOffsets() const {
    if (!fieldOffsetsRead_) {
      for (int k = 0; k < 8; ++k) fieldOffsets_[static_cast<std::size_t>(k)] = fieldOffset(k);
      fieldOffsetsRead_ = true;
    }
    return fieldOffsets_;
  }
  uint8_t objAddrSize() const { return byte(16); }
  uint8_t selTable() const { return byte(17); }
  unsigned unitBits() const { return byte(18) == 0 ? 8u : byte(18); }
  uint16_t valTable() const { return word(20); }
  std::string nameField() const;  // 31 bytes, blank-padded
  uint8_t minMnemonic() const { return byte(64); }
  uint8_t maxMnemonic() const { return byte(65); }

  // The step at `offset`, decoded once. Throws when not even its test
  // lies within the description.
  const ProgramStep& step(std::size_t offset) const {
    if (offset < stepSlots_.size() && stepSlots_[offset] != 0) return steps_[stepSlots_[offset] - 1];
    return decodeStep(offset);
  }

  // 0 when found, else the line error (mnemonic length or unknown).
  int lookupMnemonic(std::string_view name, MnemonicEntry& entry) const;

  uint8_t defaultSelection() const;
  std::vector<SelectionEntry> selectionEntries() const;
  std::vector<ValueEntry> valueEntries() const;

 private:
  // Mnemonic lists walked so far, per length, with the entries grouped by
  // first character in list order. A lookup compares only the entries
  // that start like the name, and walks further (with the same checked
  // reads, so a malformed list fails the same way) only when they do not
  // hold it.
  struct LengthIndex {
    bool started = false;
    bool complete = false;
    std::size_t next = 0;
    std::array<std::vector<std::size_t>, 256> byFirst;
  };
  bool entryNameEquals(std::size_t at, std::string_view name) const;
  const ProgramStep& decodeStep(std::size_t offset) const;
  int findInLists(std::string_view name, MnemonicEntry& entry, std::size_t& at) const;

  // Mnemonics found before, by their name packed into a number (names of
  // up to 8 characters, none of them NUL): a statement's mnemonic is
  // mostly found with one probe.
  struct FoundMnemonic {
    uint64_t key = 0;  // 0: free
    MnemonicEntry entry;
  };
  static constexpr std::size_t kFoundSlots = 1024;

  std::vector<uint8_t> bytes_;
  mutable std::vector<LengthIndex> mnemonicIndex_;
  mutable std::vector<FoundMnemonic> found_;
  mutable std::array<uint8_t, 8> fieldOffsets_{};
  mutable bool fieldOffsetsRead_ = false;
  // Steps decoded so far: slot = index + 1 into steps_, by offset. A step
  // over byte 3, which a program may rewrite, is decoded afresh each time.
  mutable std::vector<uint32_t> stepSlots_;
  mutable std::vector<ProgramStep> steps_;
  mutable ProgramStep uncachedStep_;
};

}  // namespace tarn
