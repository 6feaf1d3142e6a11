#pragma once
// Which converter of a set reads or writes a format the user named.
#include <cstddef>
#include <string>

#include "converter_set.h"

namespace zede::wrenconv {

// What became of a choice: a converter, no converter of that format or name
// (a wrong command line), or one that cannot go that way (a conversion that
// cannot be done, like writing a format that is only read).
enum class Choice { kChosen, kUnknown, kCannot };

// `format` is a format id in decimal or a converter's name (any case). By
// id, the first converter in load order that reports it reads it and the
// last one writes it, as in the editor. A reason comes with every outcome
// but kChosen.
Choice chooseReader(const ConverterSet& set, const std::string& format, size_t& index, std::string& error);
Choice chooseWriter(const ConverterSet& set, const std::string& format, size_t& index, std::string& error);

}  // namespace zede::wrenconv
