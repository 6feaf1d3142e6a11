#pragma once
// What a macro definition stores, and one level of macro calls.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace tarn {

struct Symbol;

// Macro state bits, kept in the macro symbol's value.
enum MacroState : int {
  MAC_RECORDING = 0x01,
  MAC_BODY_STARTED = 0x02,  // .LOCALMACRO given, or the first line stored
  MAC_COMPLETE = 0x04,
  MAC_EXPANDING = 0x10,
  MAC_REPLACE = 0x20,
};

constexpr std::size_t kMacroParameters = 8;
constexpr std::size_t kMacroTextLimit = 4096;
constexpr std::size_t kCallTextLimit = 1023;
constexpr int kMacroNesting = 10;

struct MacroBody {
  std::string qualifierDefault;
  std::vector<std::string> defaults;  // parameters 1-8
  std::vector<std::string> locals;    // local names
  std::string lines;                  // the body, each line ending with '\n'
  std::size_t firstPassLength = 0;    // a second recording may not grow
  bool recordedOnce = false;
  int calls = 0;                      // in this pass

  std::size_t textLength() const { return textLengthWith(lines.size()); }
  // The same with body lines of `bodyLength` characters in place of the
  // lines stored: while pass 2 records a definition again, the lines of
  // pass 1 are still in place.
  std::size_t textLengthWith(std::size_t bodyLength) const {
    std::size_t n = qualifierDefault.size() + bodyLength;
    for (const std::string& d : defaults) n += d.size();
    for (const std::string& l : locals) n += l.size();
    return n;
  }
};

struct MacroFrame {
  Symbol* macro = nullptr;
  std::size_t readPos = 0;
  std::array<std::string, kMacroParameters + 1> args;  // 0: the qualifier
  unsigned givenMask = 0;
  std::array<int, kMacroParameters> localNumbers{};
  int ifDepth = 0, listLevel = 0, listEnabledLevel = 0;
};

}  // namespace tarn
