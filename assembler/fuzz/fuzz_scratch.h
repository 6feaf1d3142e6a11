#pragma once
// What both fuzz targets share: a scratch directory that every run works
// in, and a fence that keeps the assembler's reads inside it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::fuzz {

// Created once per process (in /dev/shm when it exists) and removed at exit.
const std::string& scratchDir();
void writeScratchFile(const std::string& name, std::string_view content);

// Runs one assembly in the scratch directory with console output dropped;
// returns the exit status. While it runs, only the files written with
// writeScratchFile can be opened for reading. A source may name any host
// file (.INS \DEV\ZERO), and an endless or blocking one would pass for a
// hang; so would a source that includes the error file it is appending to.
int assembleInScratch(const std::vector<std::string>& args, std::string* console = nullptr,
                      bool reusePass1Results = true);

// Pass 2 may take over what pass 1 assembled for an instruction; whether it
// does must not show. Assembles twice, once taking over and once not, and
// aborts when the console or one of the `outputs` files differ.
void checkPassTwoReuse(const std::vector<std::string>& args, const std::vector<std::string>& outputs);

// True when the text holds a .FILL whose count could be large. Such a line
// legitimately emits up to 2^31 values in each pass, which takes minutes
// and tells nothing new; counts written as at most three digits stay in.
bool hasSlowFill(std::string_view text);

}  // namespace tarn::fuzz
