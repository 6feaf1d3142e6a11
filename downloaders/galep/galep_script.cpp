#include "galep_script.h"

namespace zede::downloaders {

namespace {

constexpr size_t kMaxDataPath = 255;

}  // namespace

std::string readableScript(const std::string& storedScript) {
  std::string text;
  for (size_t i = 0; i < storedScript.size(); ++i) {
    const char c = storedScript[i];
    if (c == kStoredLineBreak) {
      text += '\n';
    } else {
      text += c;
      // The scan goes on after the backslash kept, so four become two.
      if (c == '\\' && i + 1 < storedScript.size() && storedScript[i + 1] == '\\') ++i;
    }
  }
  return text;
}

std::string escapedScript(const std::string& readable) {
  std::string text;
  for (char c : readable) {
    text += c;
    if (c == '\\') text += '\\';
  }
  return text;
}

bool planGalepDownload(const std::string& settings, GalepPlan& plan, std::string& error) {
  const GalepSettings parts = readGalepSettings(settings);
  const std::string script = readableScript(parts.script);
  const size_t call = script.find("LoadFile");
  const size_t open = call == std::string::npos ? call : script.find('"', call);
  const size_t close = open == std::string::npos ? open : script.find('"', open + 1);
  if (close == std::string::npos) {
    error = "The script names no data file: it needs LoadFile(\"path\")";
    return false;
  }
  plan.dataPath = script.substr(open + 1, close - open - 1);
  if (plan.dataPath.empty() || plan.dataPath.size() > kMaxDataPath) {
    error = "The data file path of LoadFile must have 1 to 255 characters";
    return false;
  }
  const size_t folderEnd = plan.dataPath.rfind('\\');
  if (folderEnd == std::string::npos) {
    error = "The data file path " + plan.dataPath + " names no folder for script.gsl";
    return false;
  }
  plan.directory = parts.directory;
  plan.scriptPath = plan.dataPath.substr(0, folderEnd + 1) + "script.gsl";
  plan.script = escapedScript(script);
  // Quoted, so that a folder with blanks cannot start another program
  // (C:\Program.exe for C:\Program Files\...).
  plan.commandLine = "\"" + parts.directory + "\\galep3.exe\" -i" + plan.scriptPath;
  return true;
}

}  // namespace zede::downloaders
