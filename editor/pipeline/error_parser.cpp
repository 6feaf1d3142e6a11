#include "error_parser.h"

#include <climits>
#include <cstring>

#include "fixed_text.h"

namespace zede::wren {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool matchNumber(std::string_view line, size_t& at, int& number) {
  if (at >= line.size() || !isDigit(line[at])) return false;
  long long value = 0;
  for (; at < line.size() && isDigit(line[at]); ++at) value = value < INT_MAX ? value * 10 + (line[at] - '0') : value;
  number = value > INT_MAX ? INT_MAX : static_cast<int>(value);
  return true;
}

bool matchFrom(std::string_view pattern, size_t p, std::string_view line, size_t at, ErrorMessage& message,
               const FileIsThere& isThere);

// $f ends where the pattern's next character occurs in the line (a blank in
// the pattern stands for any blank or tab). Where the rest of the pattern
// does not match after the first such place, the later ones are tried for
// names of files that are there: a name may hold that character itself
// ("MY PROG.ASM 12:3", "C:\src\a.c:7:"). A line the first place reads
// keeps that reading.
bool matchFile(std::string_view pattern, size_t next, std::string_view line, size_t at, ErrorMessage& message,
               const FileIsThere& isThere) {
  if (next >= pattern.size()) {
    message.file.assign(line.substr(at));
    return true;
  }
  const bool blank = isBlank(pattern[next]);
  for (size_t end = at;; ++end) {
    end = blank ? line.find_first_of(" \t", end) : line.find(pattern[next], end);
    if (end == std::string_view::npos) return false;
    const bool first = end == (blank ? line.find_first_of(" \t", at) : line.find(pattern[next], at));
    if (!first && !(isThere && isThere(line.substr(at, end - at)))) continue;
    ErrorMessage attempt = message;
    attempt.file.assign(line.substr(at, end - at));
    if (matchFrom(pattern, next, line, end, attempt, isThere)) {
      message = std::move(attempt);
      return true;
    }
  }
}

bool matchFrom(std::string_view pattern, size_t p, std::string_view line, size_t at, ErrorMessage& message,
               const FileIsThere& isThere) {
  while (p < pattern.size()) {
    char c = pattern[p];
    if (c == '$') {
      char element = p + 1 < pattern.size() ? pattern[p + 1] : '\0';
      p += 2;
      switch (element) {
        case 'f':
          return matchFile(pattern, p, line, at, message, isThere);
        case 'l':
          if (!matchNumber(line, at, message.line)) return false;
          break;
        case 'c':
          if (!matchNumber(line, at, message.column)) return false;
          break;
        case 'm':
          message.text.assign(line.substr(at));
          break;
        case '$':
          if (at >= line.size() || line[at] != '$') return false;
          ++at;
          break;
        default:
          break;  // an unknown element matches nothing
      }
    } else if (isBlank(c)) {
      if (at >= line.size() || !isBlank(line[at])) return false;
      while (at < line.size() && isBlank(line[at])) ++at;
      ++p;
    } else {
      if (at >= line.size() || line[at] != c) return false;
      ++at;
      ++p;
    }
  }
  return true;
}

}  // namespace

bool matchErrorPattern(std::string_view pattern, std::string_view line, ErrorMessage& message,
                       const FileIsThere& isThere) {
  return matchFrom(pattern, 0, line, 0, message, isThere);
}

std::string errorFilePath(std::string_view file, std::string_view sourceDirectory) {
  bool absolute = file.find("Untitled") != std::string_view::npos || (file.size() > 1 && file[1] == ':');
#ifndef _WIN32
  absolute = absolute || (!file.empty() && file[0] == '/');
#endif
  if (absolute) return std::string(file);
  std::string path(sourceDirectory);
  path += kPathSeparator;
  path += file;
  return path;
}

namespace {

constexpr size_t kCaptureLineMax = 1023;

// The next line of the capture without its line end (LF, and the CRs
// before it); false at the end of the file.
bool readCaptureLine(std::FILE* capture, std::string& line) {
  line.clear();
  int c;
  while ((c = std::fgetc(capture)) != EOF && c != '\n') line += static_cast<char>(c);
  if (c == EOF && line.empty()) return false;
  while (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace

int parseErrors(std::FILE* capture, std::string_view mainSource, std::string_view sourceDirectory,
                const std::vector<std::string>& patterns, ErrorMarkerSink& sink, std::string& fatalMessage) {
  const FileIsThere isThere = [sourceDirectory](std::string_view name) {
    std::FILE* file = std::fopen(errorFilePath(name, sourceDirectory).c_str(), "rb");
    if (file) std::fclose(file);
    return file != nullptr;
  };
  int errors = 0;
  std::string whole;
  while (readCaptureLine(capture, whole)) {
    // A line longer than 1,023 characters comes in pieces, each taken as a
    // line of its own.
    for (size_t from = 0; from == 0 || from < whole.size(); from += kCaptureLineMax) {
      std::string_view line = std::string_view(whole).substr(from, kCaptureLineMax);
      for (const std::string& pattern : patterns) {
        if (pattern.empty()) continue;
        ErrorMessage message;
        message.file.assign(mainSource);
        message.kind = pattern[0];
        if (!matchErrorPattern(std::string_view(pattern).substr(1), line, message, isThere)) continue;
        if (pattern[0] == 'F') {
          fatalMessage = message.text;
          return kFatalMessageFound;
        }
        sink.addErrorMarker(errorFilePath(message.file, sourceDirectory), message);
        if (pattern[0] == 'E') ++errors;
      }
    }
  }
  return errors;
}

}  // namespace zede::wren
