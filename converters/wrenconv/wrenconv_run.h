#pragma once
// The command-line converter, whatever provides its converters: the native
// program links the portable cores, wrenconv.exe loads the plug-in DLLs.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "converter_set.h"

namespace zede::wrenconv {

// Makes the converter set of a run; `modulesDir` is the --modules value,
// empty when not given. Null, with a reason, when there is none.
using ConverterSource =
    std::function<std::unique_ptr<ConverterSet>(const std::string& modulesDir, std::string& error)>;

// Runs one command line (without the program name). Exit status: 0 done,
// 1 the conversion failed, 2 the command line is wrong.
int runWrenconv(const std::vector<std::string>& args, const ConverterSource& source, std::ostream& out,
                std::ostream& err);

}  // namespace zede::wrenconv
