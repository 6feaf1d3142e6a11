#pragma once
// One build as it is asked for (the request) and what it came to (the
// result). The request is made once, by the frame command or wrenbuild, and
// carries every path the build's commands are given.
#include <string>
#include <vector>

#include "document_error_sink.h"

namespace zede::wren {

class BuildScript;
class Document;

constexpr size_t kBuildMessageMax = 1023;

struct BuildRequest {
  Document* document = nullptr;         // the document whose build it is
  bool download = false;                // "... and download": the script's steps too
  bool autoOutput = true;               // false: the user confirms the download
  const BuildScript* script = nullptr;  // the current script
  std::string wrenPath;                 // the installation
  std::string workPath;                 // "Work path"
  // Found by the analysis of the input files: the first one's name and the
  // folder it is in, empty for a file never saved.
  std::string mainSource;
  std::string sourceDirectory;
};

struct BuildResult {
  bool success = false;
  std::string message;                    // at most kBuildMessageMax characters
  std::vector<Document*> touched;         // opened by the error parsing, in order
  std::vector<ReportedMessage> reported;  // every message of the compiler, in order
};

}  // namespace zede::wren
