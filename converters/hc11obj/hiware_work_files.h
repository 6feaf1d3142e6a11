#pragma once
// What the HiWare import hands to HiWare's linker and burner: the work files
// it writes and the commands it runs. The tool chain itself is outside; only
// these texts are ours.
#include <string>

#include "converter_core.h"

namespace zede::converters {

// Where HiWare installs itself unless told otherwise.
inline constexpr char kDefaultHiwareRoot[] = "c:\\progra~1\\hiware\\hicross";

// The identity of cn_hc11obj; it reads format 9 only, through the tools.
const plugin::ConverterIdentity& hiwareIdentity();

// The work files, by name, in the order they appear in the work directory.
inline constexpr char kHiwareObjectFile[] = "dummy.o";
inline constexpr char kHiwareLinkerParameters[] = "dummy.prm";
inline constexpr char kHiwareBurnerCommands[] = "dummy.brn";
inline constexpr char kHiwareBurnerOutput[] = "dummy.s19";

// dummy.prm: links the object with HiWare's start-up code for the fixed
// ROM and RAM ranges of the target board.
std::string hiwareLinkerParameters(const std::string& hiwareRoot);
// dummy.brn: the absolute file as 8-bit Motorola S-records.
std::string hiwareBurnerCommands();

struct HiwareTool {
  std::string program;  // full path
  std::string arguments;
};
HiwareTool hiwareLinker(const std::string& hiwareRoot);
HiwareTool hiwareBurner(const std::string& hiwareRoot);

}  // namespace zede::converters
