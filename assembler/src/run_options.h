#pragma once
// Everything tarn takes from its command line and environment.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarn {

struct Predefined {
  std::string name;
  int32_t value;
};

struct RunOptions {
  std::string sourceName;
  bool objectWanted = true;
  std::string objectName;
  std::optional<std::string> listingName;
  std::optional<std::string> symbolFileName;
  bool symS0 = false, symS1 = false, symS2 = false, symS3 = false, symSA = false;
  std::optional<std::string> xrefName;
  int xrefLineWidth = 0;
  std::optional<std::string> errorFileName;
  bool expandedSource = false;
  std::vector<Predefined> predefined;
  bool traceLines = false;
  bool keepUnused = false;
  std::vector<std::string> auxSearchPath;
  std::vector<std::string> includeSearchPath;
  std::vector<std::string> envSearchPath;
};

// The arguments joined with blanks, folded and framed as " text \n".
std::string frameCommandLine(const std::vector<std::string>& args);

// Fills the options from a framed command line. Returns false when the
// framed text is too short to name a source.
bool parseCommandLine(const std::string& framed, RunOptions& options);

// The arguments as a program receives them: framed and parsed as above,
// except that a blank inside an argument belongs to the name written there.
// Joined with the rest, "my prog.asm" would name the file MY; such names
// reach us only quoted, which is how the build's modules pass every name.
bool parseArguments(const std::vector<std::string>& args, RunOptions& options);

// Splits the value of ZEDE (else PATH) into directories.
std::vector<std::string> splitEnvironmentPath(std::string value);

}  // namespace tarn
