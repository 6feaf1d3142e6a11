#pragma once
// Where a test program finds the build tree's installation (wrenconv.exe and
// modules\): a path relative to the program, compiled in by
// zede_test_uses_build_installation.
#include <windows.h>

#include <algorithm>
#include <string>

namespace zede::installation {

inline std::string programFolder() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of("\\/"));
}

inline std::string buildInstallation() {
  std::string relative = ZEDE_BUILD_INSTALLATION;
  std::replace(relative.begin(), relative.end(), '/', '\\');
  return programFolder() + "\\" + relative;
}

inline std::string buildModule(const std::string& dll) { return buildInstallation() + "\\modules\\" + dll; }

}  // namespace zede::installation
