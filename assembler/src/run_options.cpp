/*
 * Turns the program's arguments into a RunOptions and cuts an environment path into directories.
 * The arguments are joined into one folded text, and parseCommandLine takes the source name from
 * its start, then searches it anew for each switch, so the switches may come in any order. File
 * names come from the word in front of a switch, directories and predefinitions from what follows
 * it. parseArguments wraps this: it hides blanks inside an argument before the parse and puts them
 * back into the names afterwards.
 */
#include "run_options.h"

#include "fold_table.h"
#include "line_buffer.h"

namespace tarn {
namespace {

// Predefinitions past this number are still parsed, but not stored.
constexpr std::size_t kMaxPredefined = 4;
// A longer value is cut here, even in the middle of a directory name.
constexpr std::size_t kEnvPathKept = 2047;

// Position of "/<letter>" in the framed text, or npos.
std::size_t findSwitch(const std::string& framed, char letter) {
  for (std::size_t i = 0; i + 1 < framed.size(); ++i)
    if (framed[i] == '/' && framed[i + 1] == letter) return i;
  return std::string::npos;
}

// The file name a switch takes from the word written in front of it.
std::string switchFileName(const std::string& framed, std::size_t slash, const char* extension) {
  // In " A B/X/L \n" the /L stands at 6, end drops to 4 and the word begins at 3: both switches
  // take B, giving B.XRF and B.LST.
  std::size_t end = slash;
  // NAME/X/L: the /L steps back over the one-letter /X.
  if (end >= 2 && framed[end - 2] == '/' && framed[end - 1] != ' ') end -= 2;
  std::size_t begin = end;
  while (begin > 0 && framed[begin - 1] != ' ') --begin;
  std::string word = framed.substr(begin, end - begin);
  if (word.empty() || word.back() != ':') word += extension;
  return word;
}

// Reads up to the first character that is neither part of a file name nor a semicolon; empty
// pieces between semicolons are left out.
std::vector<std::string> readDirectoryList(const std::string& framed, std::size_t from) {
  std::vector<std::string> dirs;
  std::size_t i = from;
  for (;;) {
    std::string dir;
    while (i < framed.size() && isFileNameChar(framed[i])) dir.push_back(framed[i++]);
    if (!dir.empty()) dirs.push_back(dir);
    if (i < framed.size() && framed[i] == ';') {
      ++i;
      continue;
    }
    return dirs;
  }
}

// /DNAME=VALUE[/DNAME=VALUE...]; a bare /D switches tracing on instead.
void readPredefinitions(const std::string& framed, std::size_t slash, RunOptions& o) {
  std::size_t i = slash + 2;
  if (i >= framed.size() || framed[i] == ' ' || framed[i] == '\n') {
    o.traceLines = true;
    return;
  }
  for (;;) {
    std::string name;
    while (i < framed.size() && isNameChar(framed[i])) {
      // The surplus of a long name is read past but not kept, so that the '=' behind it is still
      // found.
      if (name.size() < kNameSignificant) name.push_back(framed[i]);
      ++i;
    }
    if (name.empty() || framed[i] != '=') return;
    ++i;
    bool negative = false;
    if (framed[i] == '+' || framed[i] == '-') negative = framed[i++] == '-';
    // Unsigned, so that too many digits wrap around with a defined result; the sign is applied
    // last: -3 becomes 0u - 3, 0xFFFFFFFD, which the cast turns into -3.
    uint32_t magnitude = 0;
    while (framed[i] >= '0' && framed[i] <= '9')
      magnitude = magnitude * 10u + static_cast<uint32_t>(framed[i++] - '0');
    if (o.predefined.size() < kMaxPredefined)
      o.predefined.push_back({name, static_cast<int32_t>(negative ? 0u - magnitude : magnitude)});
    // Only a further /D directly behind the value continues the list: /DA=5/DB=-3 gives two
    // entries.
    if (framed.compare(i, 2, "/D") != 0) return;
    i += 2;
  }
}

// The object file is named after the source: its stem up to the first dot
// of the file name itself, so that a dotted directory does not swallow it.
std::string objectStem(const std::string& source) {
  std::size_t nameStart = source.find_last_of("\\:/");
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  // For SRC.D/PROG.V2.ASM the name starts at 6 and the first dot from there is at 10, leaving
  // SRC.D/PROG; without a dot, npos keeps the whole text.
  std::size_t dot = source.find('.', nameStart);
  return source.substr(0, dot);
}

}  // namespace

std::string frameCommandLine(const std::vector<std::string>& args) {
  std::string framed = " ";
  for (const std::string& a : args) {
    for (char c : a) framed.push_back(foldChar(c));
    framed.push_back(' ');
  }
  framed.push_back('\n');
  return framed;
}

bool parseCommandLine(const std::string& framed, RunOptions& o) {
  // The shortest text that passes is " A \n": two blanks of the frame, one letter and the newline.
  if (framed.size() < 4) return false;
  std::size_t i = 0;
  while (framed[i] == ' ') ++i;
  while (isFileNameChar(framed[i])) o.sourceName.push_back(framed[i++]);

  o.objectWanted = findSwitch(framed, 'V') == std::string::npos;
  if (std::size_t s = findSwitch(framed, 'B'); s != std::string::npos)
    o.objectName = switchFileName(framed, s, ".MUF");
  else
    o.objectName = objectStem(o.sourceName) + ".MUF";
  if (std::size_t s = findSwitch(framed, 'L'); s != std::string::npos)
    o.listingName = switchFileName(framed, s, ".LST");
  if (std::size_t s = findSwitch(framed, 'S'); s != std::string::npos) {
    o.symbolFileName = switchFileName(framed, s, ".REF");
    // The digits and the A may follow in any order; the first other character, such as the closing
    // blank, ends them.
    for (std::size_t k = s + 2; k < framed.size(); ++k) {
      char c = framed[k];
      if (c == '0') o.symS0 = true;
      else if (c == '1') o.symS1 = true;
      else if (c == '2') o.symS2 = true;
      else if (c == '3') o.symS3 = true;
      else if (c == 'A') o.symSA = true;
      else break;
    }
  }
  if (std::size_t s = findSwitch(framed, 'X'); s != std::string::npos) {
    o.xrefName = switchFileName(framed, s, ".XRF");
    o.xrefLineWidth = 78;
  }
  // /E and /C share one file name: where both are given, /E wins and expandedSource stays false.
  if (std::size_t s = findSwitch(framed, 'E'); s != std::string::npos) {
    o.errorFileName = switchFileName(framed, s, ".ERR");
  } else if (std::size_t c = findSwitch(framed, 'C'); c != std::string::npos) {
    o.errorFileName = switchFileName(framed, c, ".ASC");
    o.expandedSource = true;
  }
  if (std::size_t s = findSwitch(framed, 'D'); s != std::string::npos) readPredefinitions(framed, s, o);
  o.keepUnused = findSwitch(framed, 'F') != std::string::npos;
  if (std::size_t s = findSwitch(framed, 'A'); s != std::string::npos)
    o.auxSearchPath = readDirectoryList(framed, s + 2);
  if (std::size_t s = findSwitch(framed, 'I'); s != std::string::npos)
    o.includeSearchPath = readDirectoryList(framed, s + 2);
  return true;
}

bool parseArguments(const std::vector<std::string>& args, RunOptions& o) {
  // '?' can stand in no file name, so it holds the blanks inside an
  // argument while the joined text is read by its words.
  constexpr char kInnerBlank = '?';
  std::vector<std::string> words;
  bool inner = false;
  for (const std::string& arg : args) {
    std::string folded;
    for (char c : arg) folded.push_back(foldChar(c));
    // With the mark already in an argument, restoring could not tell it from a hidden blank, so
    // the arguments are parsed as they came and inner blanks separate words.
    if (folded.find(kInnerBlank) != std::string::npos) return parseCommandLine(frameCommandLine(args), o);
    const std::size_t begin = folded.find_first_not_of(' ');
    // Outer blanks go first, so that only inner ones become marks: "my prog.asm" goes on as
    // MY?PROG.ASM.
    folded = begin == std::string::npos ? "" : folded.substr(begin, folded.find_last_not_of(' ') + 1 - begin);
    for (char& c : folded)
      if (c == ' ') c = kInnerBlank, inner = true;
    words.push_back(folded);
  }
  if (!parseCommandLine(frameCommandLine(words), o)) return false;
  if (!inner) return true;
  auto restore = [](std::string& name) {
    for (char& c : name)
      if (c == kInnerBlank) c = ' ';
  };
  restore(o.sourceName);
  restore(o.objectName);
  for (std::optional<std::string>* name : {&o.listingName, &o.symbolFileName, &o.xrefName, &o.errorFileName})
    if (*name) restore(**name);
  for (std::string& dir : o.auxSearchPath) restore(dir);
  for (std::string& dir : o.includeSearchPath) restore(dir);
  return true;
}

std::vector<std::string> splitEnvironmentPath(std::string value) {
  if (value.size() > kEnvPathKept) value.resize(kEnvPathKept);
#ifdef _WIN32
  const char* separators = ";";
#else
  const char* separators = ";:";  // a POSIX PATH separates with colons
#endif
  std::vector<std::string> dirs;
  std::size_t start = 0;
  while (start <= value.size()) {
    std::size_t end = value.find_first_of(separators, start);
    if (end == std::string::npos) end = value.size();
    if (end > start) dirs.push_back(value.substr(start, end - start));
    start = end + 1;
  }
  return dirs;
}

}  // namespace tarn
