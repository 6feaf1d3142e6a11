#pragma once
// Where the macro processor stands: a definition being recorded or
// skipped, the calls being expanded, the text variables and the layout of
// expansions.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "macro_body.h"
#include "name_bits.h"

namespace tarn {

struct Symbol;

struct MacroProcessing {
  static constexpr std::size_t kTextVariables = 10;

  Symbol* recording = nullptr;  // the macro whose definition is being recorded
  std::string recordedLines;
  bool skippingDefinition = false;  // of a definition in error
  std::vector<MacroFrame> frames;   // of the calls being expanded, `level` of them
  int level = 0;
  int localCounter = 0;
  int substitutionError = 0;  // reported on the line it was found in
  std::array<std::string, kTextVariables> textVariables;
  // .LAYOUTMACRO
  bool layoutList = false, layoutError = false, layoutComment = false, layoutCompress = false,
       layoutReplace = false;

  // The names macros and system calls were ever defined under, as their
  // bits (name_bits.h): a statement name whose bit is clear is no macro's,
  // and runs as the instruction it names.
  uint64_t nameBits = 0;
  void nameDefined(std::string_view name) { nameBits |= nameBit(name); }
  bool mayBeMacro(std::string_view name) const { return (nameBits & nameBit(name)) != 0; }
  // No symbol is a macro or system call (nor has a body) before one was
  // defined: what is done to them all needs no walk through every symbol.
  bool anyDefined() const { return nameBits != 0; }

  bool expanding() const { return level > 0; }
  bool inDefinition() const { return recording || skippingDefinition; }
  MacroFrame& innermost() { return frames[static_cast<std::size_t>(level - 1)]; }
};

}  // namespace tarn
