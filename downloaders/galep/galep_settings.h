#pragma once
// The Galep III settings: the Galep installation folder, a "?", and the
// programming script on the same line, each of its line breaks stored as
// the byte 0xAC ("¬" in the Windows ANSI code page):
//   c:\galep3?// script¬{¬SelectDevice();¬...¬}
#include <string>

namespace zede::downloaders {

constexpr char kStoredLineBreak = '\xAC';

struct GalepSettings {
  std::string directory;
  std::string script;  // stored form, 0xAC between lines
};

// Splits at the first "?"; the script runs to the end or to a line feed.
// Without "?" everything is the folder and the script is empty.
GalepSettings readGalepSettings(const std::string& text);

// The page's script text: every stored line break as CR LF.
std::string scriptForPage(const std::string& storedScript);

// The string the page writes back from its two fields (each taken to 255
// characters): line feeds dropped, carriage returns stored as 0xAC, the
// whole cut to the editor's 255 characters.
std::string writeGalepSettings(const std::string& directory, const std::string& pageScript);

}  // namespace zede::downloaders
