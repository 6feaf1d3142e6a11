#pragma once
// What an instruction or data statement leaves behind for the statements
// after it: its bytes and where it left the line and the last expression.
#include <cstddef>
#include <cstdint>

namespace tarn {

struct StatementResult {
  const uint8_t* bytes = nullptr;
  std::size_t count = 0;
  std::size_t endPos = 0;  // where the line is read on
  bool evaluated = false;  // an expression was evaluated, which left:
  int32_t value = 0;
  int status = 0;
  bool readLastValue = false;  // the program read the value it started with
  uint8_t relOffset = 0;       // the relative offset it leaves in force (op 31)
  bool dataStatement = false;
  // A data statement emitted more bytes than `bytes` holds: `count` falls
  // short of what it emitted.
  bool bytesCut = false;
};

}  // namespace tarn
