#pragma once
// Modules: the configured compilers and assemblers of a buildable language,
// each run either as one command line (simple) or as a compilation script.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zede::wren {

// Zero-terminated strings ended by an empty one: a simple module's
// environment entries or a scripted module's commands.
class EnvironmentBlock {
 public:
  static constexpr size_t kCapacity = 4096;

  // An entry that would not fit whole is dropped (a cut command or
  // variable would do something else than written); false then.
  bool append(std::string_view entry);
  void clear() { bytes_.clear(); }

  bool empty() const { return bytes_.empty(); }
  // Bytes including the final terminator; 0 when there is no block.
  int32_t length() const { return static_cast<int32_t>(bytes_.size()); }
  // The block as the system takes it, or null when there is none.
  const char* data() const { return bytes_.empty() ? nullptr : bytes_.data(); }
  std::vector<std::string> strings() const;

 private:
  std::vector<char> bytes_;
};

struct ModuleEntry {
  char name[32] = "";
  uint8_t simple = 0;
  char commandLine[256] = "";
  char objectName[32] = "";
  char otherNames[176] = "";
  char errorPatterns[1024] = "";  // one pattern per line, CR LF between them
  EnvironmentBlock environment;
  int32_t objectFormat = 0;
  int32_t errorFormat = 0;

  void appendErrorPattern(std::string_view pattern);
  std::vector<std::string> errorPatternLines() const;
};

constexpr size_t kMaxModules = 64;
using ModuleTable = std::vector<ModuleEntry>;

// Names behind errorFormat, in index order; kept and shown, never used.
extern const char* const kErrorFormatNames[5];

// The one record a missing module file gives.
ModuleEntry defaultModule();

// The first module whose name equals name whatever its letter case,
// otherwise the last one; null for an empty table.
const ModuleEntry* selectModule(const ModuleTable& table, std::string_view name);

}  // namespace zede::wren
