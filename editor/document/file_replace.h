#pragma once
// Puts a finished file in the place of another, replacing it in one step
// where the system allows.
#include <cstdio>
#include <string>

namespace zede::wren {

bool replaceFile(const std::string& from, const std::string& to);
// Makes the written bytes of an open stdio file durable.
bool syncFile(std::FILE* file);

}  // namespace zede::wren
