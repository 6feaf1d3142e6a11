#include "hiware_import.h"

#include <windows.h>

#include <vector>

#include "hiware_work_files.h"
#include "motorola_s_converter.h"
#include "whole_file.h"
#include "work_directory.h"

namespace zede::converters {

namespace {

// The show-window value every tool run of the build passes.
constexpr WORD kToolShowWindow = 14;
// Far more S records than any HC11 program makes: a burner gone astray.
constexpr uint64_t kLargestBurnerOutput = uint64_t(1) << 30;

// Runs a tool in the work directory and waits for it; its exit code says
// nothing reliable, so only whether it could be started counts.
bool runTool(const HiwareTool& tool, const WorkDirectory& work, std::string& error) {
  // The program is named on its own as well, so that a path with blanks
  // cannot be read as a different program.
  std::string commandLine = tool.program.find(' ') == std::string::npos ? tool.program : '"' + tool.program + '"';
  commandLine += ' ' + tool.arguments;
  std::vector<char> writable(commandLine.begin(), commandLine.end());
  writable.push_back('\0');

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = kToolShowWindow;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(tool.program.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      work.path().c_str(), &startup, &process)) {
    error = "cannot start " + tool.program;
    return false;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

bool writeText(const WorkDirectory& work, const char* name, const std::string& text, std::string& error) {
  return writeWholeFile(work.file(name), text.data(), text.size(), error);
}

}  // namespace

std::string hiwareRoot() {
  char value[MAX_PATH + 1];
  DWORD length = GetEnvironmentVariableA(kHiwareRootVariable, value, sizeof value);
  if (length == 0 || length > MAX_PATH) return kDefaultHiwareRoot;
  return std::string(value, length);
}

const plugin::ConverterCore& hiwareConverter() {
  static const plugin::ConverterCore core{hiwareIdentity(), importHiwareObject, nullptr};
  return core;
}

bool importHiwareObject(const uint8_t* object, size_t size, plugin::MemoryImage& image, std::string& error) {
  const std::string root = hiwareRoot();
  WorkDirectory work;
  if (!work.create("HIC", error) || !writeWholeFile(work.file(kHiwareObjectFile), object, size, error) ||
      !writeText(work, kHiwareLinkerParameters, hiwareLinkerParameters(root), error) ||
      !runTool(hiwareLinker(root), work, error) ||
      !writeText(work, kHiwareBurnerCommands, hiwareBurnerCommands(), error) ||
      !runTool(hiwareBurner(root), work, error)) {
    return false;
  }
  std::string records;
  if (!files::readWholeFile(work.file(kHiwareBurnerOutput), records, error, kLargestBurnerOutput)) return false;
  return readMotorolaS(reinterpret_cast<const uint8_t*>(records.data()), records.size(), image, error);
}

}  // namespace zede::converters
