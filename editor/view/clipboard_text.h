#pragma once
// Line ends between a document and the clipboard. A document keeps LF
// alone; the clipboard's text, like every text file of the platform, ends
// its lines with CR LF, and other programs paste LF alone as one line.
#include <string>

namespace zede::wren {

// Every LF becomes CR LF.
std::string toClipboardLineEnds(const std::string& text);
// CR LF and a lone CR become LF, as they do when a file is loaded.
std::string fromClipboardLineEnds(const std::string& text);

}  // namespace zede::wren
