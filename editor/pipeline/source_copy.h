#pragma once
// Sources copied into the work directory for a build: files with their
// header block taken out and Folio directives turned into comments of the
// source's language.
#include <string>
#include <string_view>

namespace zede::wren {

class LanguageRegistry;

// True when a name taken from an include line stays inside the work
// directory once joined to it: no directory separator of either kind, no
// drive letter and no "." or ".." of its own.
bool staysInWorkDirectory(std::string_view name);

// True for an include name that the compiler reads where it is, wherever it
// runs: one from the root of a drive or of the file system.
bool isAbsoluteIncludeName(std::string_view name);

// Copies source to destination without the header block. A source that
// cannot be opened is tried once more with ".asm" appended to both paths;
// when that fails too nothing is copied. False when nothing was written.
// The source's language (by its name, from `languages`) tells which header
// keys and comments it has.
bool copyWithoutHeader(const LanguageRegistry& languages, const std::string& source,
                       const std::string& destination);

// The line as a comment of the language of `path` (unchanged for a language
// without comments or a file of no known language).
std::string folioLineAsComment(const LanguageRegistry& languages, const std::string& path,
                               std::string_view line);

}  // namespace zede::wren
