#pragma once
// Byte-string helpers shared by the filter and the producer. All text is
// 8-bit Windows ANSI (code page 1252); nothing here decodes it.
#include <string>
#include <string_view>

namespace wrenhelp {

// Drops leading and trailing blanks and control characters, as the Pascal
// run time's Trim does.
std::string trim(std::string_view text);
bool isBlankText(std::string_view text);

// Upper case in code page 1252: ASCII letters and the accented letters.
std::string upperAnsi(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);

}  // namespace wrenhelp
