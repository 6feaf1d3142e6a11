#pragma once
// What the Galep download makes of its settings: the data file the script
// loads, the script as the Galep software reads it, where that script goes
// and the command line that starts the Galep program.
#include <string>

#include "galep_settings.h"

namespace zede::downloaders {

// Stored line breaks become line feeds and every pair of backslashes one
// backslash, as the script is read to find its data file.
std::string readableScript(const std::string& storedScript);

// The script for the Galep software: every backslash doubled again, so its
// strings are correctly escaped.
std::string escapedScript(const std::string& readable);

struct GalepPlan {
  std::string directory;
  std::string dataPath;    // the first LoadFile's quoted argument
  std::string scriptPath;  // script.gsl beside the data file
  std::string script;      // the text written to script.gsl
  std::string commandLine;
};

// The plan for one download, or false with the reason when the script
// names no data file that a script could be put beside.
bool planGalepDownload(const std::string& settings, GalepPlan& plan, std::string& error);

}  // namespace zede::downloaders
