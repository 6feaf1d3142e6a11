// Stands in for the Galep III software's galep3.exe. It expects the command
// line "\"<folder>\galep3.exe\" -i<script path>" (the program quoted, no space
// after -i),
// reads the script, finds the data file its first LoadFile("...") names (a
// string with backslash escapes) and reads that too. What it got goes to
// files in its working directory:
//   galep3-report.txt  one "key: value" line per finding, "error: ..." lines
//   galep3-script.gsl  the script's bytes
//   galep3-data.bin    the data file's bytes
// A script with "Wait();" in it keeps the program running until it is
// killed, as a long programming run would. Exit status 0 when all was as
// expected, 2 otherwise.
#include <windows.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

std::ostringstream report;
bool faulty = false;

void error(const std::string& what) {
  report << "error: " << what << "\n";
  faulty = true;
}

bool readFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The script path after " -i"; the program part before it must be quoted
// and end in galep3.exe.
std::string scriptPath(const std::string& commandLine) {
  const size_t option = commandLine.find(" -i");
  if (option == std::string::npos) {
    error("no -i option in: " + commandLine);
    return {};
  }
  std::string program = commandLine.substr(0, option);
  if (program.size() < 2 || program.front() != '"' || program.back() != '"') {
    error("the program is not quoted: " + program);
  } else {
    program = program.substr(1, program.size() - 2);
  }
  report << "program: " << program << "\n";
  if (program.size() < 10 || lstrcmpiA(program.substr(program.size() - 10).c_str(), "galep3.exe") != 0)
    error("started as " + program);
  const std::string path = commandLine.substr(option + 3);
  if (path.find('"') != std::string::npos) error("quotes in the script path");
  if (path.empty() || path[0] == ' ') error("no script path right after -i");
  return path;
}

// The first LoadFile's string, its escapes undone.
std::string loadedFile(const std::string& script) {
  const size_t call = script.find("LoadFile(\"");
  if (call == std::string::npos) {
    error("no LoadFile(\"...\") in the script");
    return {};
  }
  std::string path;
  for (size_t i = call + 10; i < script.size() && script[i] != '"'; ++i) {
    if (script[i] == '\\' && i + 1 < script.size()) ++i;
    path += script[i];
  }
  return path;
}

}  // namespace

int main() {
  char folder[MAX_PATH] = "";
  GetCurrentDirectoryA(MAX_PATH, folder);
  report << "folder: " << folder << "\n";
  char module[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, module, MAX_PATH);
  report << "module: " << module << "\n";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  GetStartupInfoA(&startup);
  report << "show: " << startup.wShowWindow << "\n";
  report << "flags: " << (startup.dwFlags & (STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES)) << "\n";

  const std::string script = scriptPath(GetCommandLineA());
  report << "script: " << script << "\n";
  std::string scriptText;
  if (!script.empty() && !readFile(script, scriptText)) error("cannot read " + script);
  writeFile("galep3-script.gsl", scriptText);

  const std::string data = loadedFile(scriptText);
  report << "data: " << data << "\n";
  std::string bytes;
  if (!data.empty() && !readFile(data, bytes)) error("cannot read " + data);
  writeFile("galep3-data.bin", bytes);
  writeFile("galep3-report.txt", report.str());

  if (scriptText.find("Wait();") != std::string::npos)
    for (;;) Sleep(1000);
  return faulty ? 2 : 0;
}
