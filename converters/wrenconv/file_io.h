#pragma once
// Whole files in and out. An output file appears complete or not at all
// (the safe save), so a failed run never leaves a partial file or spoils the
// previous one.
#include <cstdint>
#include <string>
#include <vector>

namespace zede::wrenconv {

// False, with a reason, when the file cannot be read or is larger than
// `maxBytes`.
bool readWholeFile(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>& bytes, std::string& error);

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace zede::wrenconv
