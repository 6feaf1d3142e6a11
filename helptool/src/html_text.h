#pragma once
// HTML as text: escaping for the pages we write, and a readable plain-text
// view of a page for the window when no HTML engine is at hand.
#include <string>
#include <string_view>

namespace wrenhelp {

std::string escapeHtml(std::string_view text);

// Tags removed, block ends turned into line breaks, entities decoded (to
// code page 1252 where the character has a byte there), style and script
// contents dropped, runs of blanks outside <pre> folded.
std::string readableText(std::string_view html);

}  // namespace wrenhelp
