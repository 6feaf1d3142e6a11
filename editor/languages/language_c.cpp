#include "language_c.h"

#include <cstring>

#include "attachment_update.h"
#include "collect_input_files.h"
#include "document.h"
#include "language_registry.h"
#include "path_text.h"
#include "run_builder.h"

namespace zede::wren {
namespace {

const ModuleHandlerTraits kCTraits = {"COMPILER", "GCC", "Compiler: ", 1547, ModuleRunKind::Compiler};

const char* const kKeywords[] = {
    "break",  "case",     "char",     "class",    "const",   "continue", "default",
    "delete", "do",       "double",   "else",     "enum",    "extern",   "float",
    "for",    "friend",   "goto",     "if",       "inline",  "int",      "long",
    "new",    "operator", "private",  "protected", "public", "register", "return",
    "short",  "signed",   "sizeof",   "static",   "struct",  "switch",   "this",
    "typedef", "union",   "unsigned", "virtual",  "void",    "while"};

const char* const kPreprocessorWords[] = {"define", "elif",   "else",    "endif", "error",
                                          "if",     "ifdef",  "ifndef",  "import", "include",
                                          "line",   "pragma", "undef"};

// Built at compile time, so that the table lies in read-only data.
struct DelimiterTable {
  bool delimiter[256] = {};
  constexpr DelimiterTable() {
    for (const char* c = "\r\n\x1A\"+*%&/()=!$-<>\\;:,."; *c; ++c)
      delimiter[static_cast<unsigned char>(*c)] = true;
    delimiter[0xA6] = true;
  }
};
constexpr DelimiterTable kDelimiters;

// Plain char may be signed, and a byte above 127 would then index before the table.
bool isDelimiter(char c) { return kDelimiters.delimiter[static_cast<unsigned char>(c)]; }

// The end of a keyword: a delimiter, a blank or the end of the line.
bool endsWord(const char* s, int32_t length, int32_t at) {
  return at >= length || isDelimiter(s[at]) || s[at] == ' ' || s[at] == '\t';
}

template <size_t N>
bool wordAt(const char* const (&words)[N], const char* s, int32_t length, int32_t at) {
  // Case matters, and a match must end at a word end: for "double" the entry "do" fails because
  // "u" follows, and the search goes on to the full word.
  for (const char* word : words) {
    int32_t size = static_cast<int32_t>(std::strlen(word));
    if (at + size <= length && std::memcmp(s + at, word, static_cast<size_t>(size)) == 0 &&
        endsWord(s, length, at + size))
      return true;
  }
  return false;
}

// Offset of "*/" at or after `from`, or -1.
int32_t commentEnd(const char* s, int32_t length, int32_t from) {
  // Stopping one byte early keeps the look at the second byte inside the line.
  for (int32_t i = from; i + 1 < length; ++i)
    if (s[i] == '*' && s[i + 1] == '/') return i;
  return -1;
}

// The word "include" after "#" and blanks; its end in *end.
bool includeWord(LineView line, size_t* end) {
  size_t at = skipBlanks(line, 0);
  if (at >= line.length || line.bytes[at] != '#') return false;
  static const char kWordStops[] = " \t";
  std::string word = takeUntil(line, skipBlanks(line, at + 1), kWordStops, 2, end);
  return equalsNoCase(word, "include");
}

// #include "name": the name, or "".
std::string includedFile(LineView line) {
  size_t end = 0;
  if (!includeWord(line, &end)) return std::string();
  static const char kStops[] = "\r\n;\\";
  size_t at = skipBlanks(line, end);
  std::string argument = takeUntil(line, at, kStops, sizeof kStops - 1);
  // Only a quoted name is returned, so files in angle brackets do not enter the build's list.
  if (argument.size() < 2 || argument[0] != '"') return std::string();
  size_t close = argument.find('"', 1);
  if (close == std::string::npos) return std::string();
  // For "a.h" in quotes the closing quote is at 4, so 3 bytes are taken from offset 1. An empty
  // pair of quotes gives an empty name, which means no inclusion.
  return argument.substr(1, close - 1);
}

}  // namespace

LanguageC::LanguageC(const ModuleHandlerTools& tools) : ModuleHandler(kCInfo, kCTraits, tools) {}

void LanguageC::scanLine(Document& document, int32_t line, int32_t position) {
  const char* s = document.textAt(position);
  int32_t length = static_cast<int32_t>(document.line(line).length) - 1;
  LineEntry& entry = document.line(line);
  // Cleared first, so that flags from an earlier scan of the line do not survive an edit.
  entry.commentState = 0;
  bool inComment = false;
  for (int32_t earlier = line - 1; earlier >= 0; --earlier) {
    uint8_t state = document.line(earlier).commentState;
    if (state == 0) continue;
    inComment = (state & kCommentOpens) != 0;
    break;
  }
  RunBuilder runs;
  int32_t i = 0;
  if (inComment) {
    int32_t close = commentEnd(s, length, 0);
    // With no end on this line, all of it is comment and the loop below does not run.
    i = close < 0 ? length : close + 2;
    if (close >= 0) entry.commentState |= kCommentCloses;
    runs.current() = ColourRun{kClassComments, 0, i};
    runs.open(i);
  }
  while (i < length) {
    char c = s[i];
    if (c == ' ' || c == '\t') {
      if (runs.current().syntaxClass == kClassSpaces)
        runs.grow();
      else
        runs.open(i + 1);
      ++i;
    } else if (c == '/' && i + 1 < length && s[i + 1] == '/') {
      runs.open(i);
      runs.current().syntaxClass = kClassComments;
      runs.grow(length - i);
      i = length;
    } else if (c == '/' && i + 1 < length && s[i + 1] == '*') {
      int32_t close = commentEnd(s, length, i + 2);
      int32_t end = close < 0 ? length : close + 2;
      // Set only when the comment is still open at the line's end; one that closes on the same
      // line leaves no record.
      if (close < 0) entry.commentState |= kCommentOpens;
      runs.open(i);
      runs.current().syntaxClass = kClassComments;
      runs.grow(end - i);
      runs.open(end);
      i = end;
    } else if (c == '"') {
      int32_t end = i + 1;
      while (end < length && !(s[end] == '"' && s[end - 1] != '\\')) ++end;
      end = end < length ? end + 1 : length;
      runs.open(i);
      runs.current().syntaxClass = kClassStrings;
      runs.grow(end - i);
      runs.open(end);
      i = end;
    } else if (!isDelimiter(c)) {
      int32_t current = runs.current().syntaxClass;
      // A byte that carries on a word stays in its run, whatever class the run has by then; after
      // blanks, operands, strings or comments a new run begins.
      if (current != kClassPseudos && current != kClassMnemonics && current != kClassAssignments) {
        runs.open(i);
        runs.current().syntaxClass = kClassMnemonics;
      }
      if (wordAt(kKeywords, s, length, i)) runs.current().syntaxClass = kClassAssignments;
      if (c == '#') {
        // Blanks between the sign and its word are passed over: in "#  define" the word is tested
        // at offset 3.
        int32_t word = i + 1;
        while (word < length && (s[word] == ' ' || s[word] == '\t')) ++word;
        if (wordAt(kPreprocessorWords, s, length, word))
          runs.current().syntaxClass = kClassPseudos;
      }
      runs.grow();
      ++i;
    } else {
      int32_t current = runs.current().syntaxClass;
      // Neighbouring delimiters share one run, and a run of blanks is taken over, so "+=" after a
      // blank is a single operand run.
      if (current != kClassSpaces && current != kClassOperands) runs.open(i);
      runs.current().syntaxClass = kClassOperands;
      runs.grow();
      ++i;
    }
  }
  runs.store(document);
}

bool LanguageC::classifyLine(Document& document, const TextCursor& cursor,
                             LineAttachment*& attachment) {
  LineView line{document.textAt(cursor.lineStart), document.line(cursor.line).length - 1};
  size_t end = 0;
  if (!includeWord(line, &end)) return false;
  size_t at = skipBlanks(line, end);
  // An opening quote is passed over and the closing one is a stop byte, so a quoted name is stored
  // bare. Angle brackets are neither, and <stdio.h> keeps them in the attachment text.
  if (at < line.length && line.bytes[at] == '"') ++at;
  static const char kStops[] = " \t;\\\r\n\x1A\"";
  std::string argument = takeUntil(line, at, kStops, sizeof kStops - 1);
  if (argument.empty()) return false;
  setLineAttachment(document, cursor.line, kAttachInsert, argument, attachment);
  return true;
}

int32_t LanguageC::collectInputFiles(Document& document, OpenDocuments& documents,
                                     std::vector<InputFile>& files, std::string& sourceDirectory) {
  return wren::collectInputFiles(document, documents, files, sourceDirectory, includedFile);
}


LangIdentC::LangIdentC(const ModuleHandlerTools& tools) : LangIdent(kCInfo), tools_(tools) {}

std::unique_ptr<LanguageHandler> LangIdentC::createHandler() const {
  return std::make_unique<LanguageC>(tools_);
}

}  // namespace zede::wren
