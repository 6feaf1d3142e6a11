#pragma once
// The editor's settings a build needs, read from its registry key when the
// editor has written them, else the defaults of a fresh installation.
#include <string>

namespace zede::wren {

struct WrenSettings {
  std::string wrenPath;
  std::string workPath;
  bool autoOutput = true;
  int currentScript = 0;  // position counted from the last script
};

// installation: the directory of the running program.
WrenSettings readWrenSettings(const std::string& installation);

}  // namespace zede::wren
