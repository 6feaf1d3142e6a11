#pragma once
// A source repeats many instruction statements word for word: RTS, INX,
// LDAA #0. One that reads no symbol and not the location counter produces
// the same bytes wherever it stands, given the same settings (and the same
// last expression value, when its program reads that). The results of
// such statements are kept by their text; a statement met again takes
// them instead of running its operand program.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "instruction_replay.h"
#include "line_buffer.h"

namespace tarn {

class InstructionMemo {
 public:
  // The key of the statement whose operands start at inputs.pos.
  static uint64_t key(const LineBuffer& line, const std::string& mnemonic, const InstructionInputs& inputs);
  // The kept result for `key`, when there is one that holds for `inputs`.
  bool find(uint64_t key, const InstructionInputs& inputs, InstructionResult& result) const;
  // Keeps the result of a statement that read neither symbols nor the
  // location counter and reported nothing.
  void keep(uint64_t key, const InstructionInputs& inputs, const InstructionResult& result);
  // Between the passes: what pass 1 kept is not taken in pass 2.
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    uint64_t key = 0;
    int32_t valueIn = 0;  // when the program read the last value
    int32_t value = 0;
    uint8_t status = 0;
    uint8_t count = 0;
    uint8_t endDelta = 0;
    bool used = false;
    bool evaluated = false;
    bool readLastValue = false;
    std::array<uint8_t, 12> bytes{};
  };
  static constexpr std::size_t kEntries = 4096;
  Entry* slot(uint64_t key) const;

  mutable std::vector<Entry> entries_;  // made on first use
};

}  // namespace tarn
