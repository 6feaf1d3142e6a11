#pragma once
// The command line of wrensim.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zede::wrensim {

struct WrensimOptions {
  bool help = false;
  bool version = false;
  std::string cpu;
  std::string object;
  std::optional<uint32_t> load;   // a binary's load address
  std::optional<uint32_t> start;
  std::optional<uint32_t> until;
  std::optional<uint64_t> cycles;
  std::optional<uint64_t> steps;
  std::vector<uint32_t> breakpoints;
  std::string map;
  std::string trace;
  std::string ports;
  bool regs = false;
  bool undocumented = false;
  std::vector<std::string> dumps;
};

// A run that names none of --until, --cycles and --steps ends here, so that
// a program that loops for ever still ends the run.
constexpr uint64_t kDefaultCycleLimit = 100000000;

// False, with a reason, for a command line that asks for nothing sensible.
bool parseWrensimOptions(const std::vector<std::string>& args, WrensimOptions& options, std::string& error);

extern const char kWrensimUsage[];
extern const char kWrensimVersion[];

}  // namespace zede::wrensim
