#pragma once
// Reading a compiler's captured messages with the module's error patterns:
// each pattern is a kind letter (E error, F fatal, anything else a warning)
// and elements $f file, $l line, $c column, $m message, $$ a dollar sign.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zede::wren {

struct ErrorMessage {
  std::string file;  // as the compiler wrote it
  int line = 0;
  int column = 1;
  std::string text;
  char kind = 'E';  // the pattern's kind letter
};

// Whether a file of this name (as the compiler wrote it) is there.
using FileIsThere = std::function<bool(std::string_view name)>;

// Matches the pattern (without its kind letter) from the start of line;
// what the pattern does not capture keeps the defaults already in message.
// $f ends at the first place its next pattern character occurs; a longer
// name, holding that character itself ("MY PROG.ASM 12:6 ..."), is taken
// only where the rest does not match after the shorter one and `isThere`
// says the file is there, so that other lines ("warning: X.ASM 3:1") are
// not read as errors in a file named after their first words.
bool matchErrorPattern(std::string_view pattern, std::string_view line, ErrorMessage& message,
                       const FileIsThere& isThere = {});

// Receives every message a pattern matched, with the path of the file it
// names; finds or opens that document and puts a marker above the line.
class ErrorMarkerSink {
 public:
  virtual ~ErrorMarkerSink() = default;
  virtual void addErrorMarker(const std::string& path, const ErrorMessage& message) = 0;
};

// The path a message's file name stands for: the name itself when it is
// absolute or an unsaved document's name, otherwise the name in the source
// directory.
std::string errorFilePath(std::string_view file, std::string_view sourceDirectory);

constexpr int kFatalMessageFound = -1;

// Reads the capture file line by line and tries every pattern on every
// line. Returns the number of kind-E messages, or kFatalMessageFound with
// the fatal message's text in fatalMessage.
int parseErrors(std::FILE* capture, std::string_view mainSource, std::string_view sourceDirectory,
                const std::vector<std::string>& patterns, ErrorMarkerSink& sink, std::string& fatalMessage);

}  // namespace zede::wren
