#pragma once
// The command line of wrenconv.
#include <string>
#include <vector>

namespace zede::wrenconv {

struct WrenconvOptions {
  bool list = false;
  bool help = false;
  std::string modulesDir;  // empty: where the program finds its converters by itself
  bool haveSettings = false;
  std::string settings;
  std::string from;  // a format id or a converter name
  std::string to;
  std::string input;
  std::string output;
};

// False, with a reason, for a command line that asks for nothing sensible.
bool parseWrenconvOptions(const std::vector<std::string>& args, WrenconvOptions& options, std::string& error);

extern const char kWrenconvUsage[];

}  // namespace zede::wrenconv
