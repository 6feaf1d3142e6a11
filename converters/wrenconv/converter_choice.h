#pragma once
// Which converter of a set reads or writes a format the user named.
#include <cstddef>
#include <string>

#include "converter_set.h"

namespace zede::wrenconv {

// `format` is a format id in decimal or a converter's name (any case). By
// id, the first converter in load order that reports it reads it and the
// last one writes it, as in the editor. False, with a reason, when none
// fits or the one chosen cannot do it.
bool chooseReader(const ConverterSet& set, const std::string& format, size_t& index, std::string& error);
bool chooseWriter(const ConverterSet& set, const std::string& format, size_t& index, std::string& error);

}  // namespace zede::wrenconv
