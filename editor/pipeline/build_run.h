#pragma once
// One build of a document, as the build thread runs it: the input files
// copied into the work directory, the language handler's build, and for a
// build with download the output file read into a data block and the
// current script's steps run on it, all through the environment it is given,
// so that the editor, the command-line build and the tests share it.
#include <cstdint>
#include <string>

#include "build_environment.h"
#include "build_request.h"
#include "build_script.h"
#include "language_handler.h"

namespace zede::wren {

enum class BuildOutcome : int32_t { Cancelled = 0, Success = 1, Failure = 2 };

// The build thread's work; on Cancelled the thread ends without telling the
// dialog, which set the event and waits for it.
// The request's main source and its folder are found by the build.
BuildOutcome runBuild(BuildRequest request, BuildEnvironment& environment, BuildResult& result);

// What the build came to, in one line.
std::string resultText(BuildOutcome outcome, const BuildResult& result);
// The text of the "Result" box: the result, and under it every message the
// compiler reported that no marker in a document shows.
std::string resultBoxText(BuildOutcome outcome, const BuildResult& result);

constexpr char kCannotBeBuilt[] = "This file cannot be built";
constexpr char kErrorsFound[] = "Errors were found in the source, updating files";

}  // namespace zede::wren
