#include "language_assembler.h"

#include <cstring>

#include "attachment_update.h"
#include "collect_input_files.h"
#include "document.h"
#include "language_registry.h"
#include "path_text.h"
#include "run_builder.h"

namespace zede::wren {
namespace {

const ModuleHandlerTraits kAssemblerTraits = {"PROC", "ZEDE", "Syntax: ", 139, ModuleRunKind::Assembler};

struct DotWord {
  const char* word;
  int32_t kind;
};
const DotWord kDotWords[] = {
    {"ins", kAttachInsert},
    {"ref", kAttachReference},
    {"proc", kAttachProcessor},
    {"title", kAttachTitle},
};

constexpr char kArgumentStops[] = " \t;\r\n\x1A";

// The stored length counts the line's closing byte, a line feed or the end mark, so one is taken
// off.
LineView lineOf(const Document& document, const TextCursor& cursor) {
  return LineView{document.textAt(cursor.lineStart), document.line(cursor.line).length - 1};
}

// ".ins name": the name, or "".
std::string includedFile(LineView line) {
  size_t at = skipBlanks(line, 0);
  if (at >= line.length || line.bytes[at] != '.') return std::string();
  size_t end = 0;
  static const char kWordStops[] = "\r\n \t";
  // The word is taken with its dot, hence the comparison with ".ins"; classifyLine starts one byte
  // later and compares without it.
  std::string word = takeUntil(line, at, kWordStops, sizeof kWordStops - 1, &end);
  if (!equalsNoCase(word, ".ins")) return std::string();
  static const char kStops[] = "\r\n; \t";
  return takeUntil(line, skipBlanks(line, end), kStops, sizeof kStops - 1);
}

}  // namespace

LanguageAssembler::LanguageAssembler(const ModuleHandlerTools& tools) : ModuleHandler(kAssemblerInfo, kAssemblerTraits, tools) {}

// In "lab: mov a" the colon turns the first run into a label, so "mov" in the second run still
// counts as the first word and becomes a mnemonic, while "a" in the third is an operand.
void LanguageAssembler::scanLine(Document& document, int32_t line, int32_t position) {
  const char* s = document.textAt(position);
  int32_t length = static_cast<int32_t>(document.line(line).length) - 1;
  RunBuilder runs;
  auto firstWord = [&runs] {
    return runs.count() == 1 || (runs.count() == 2 && runs.at(0).syntaxClass == kClassLabels);
  };
  // Leading blanks: the only bytes before the current byte.
  bool onlyBlanksBefore = true;
  for (int32_t i = 0; i < length; ++i) {
    char c = s[i];
    bool blank = c == ' ' || c == '\t';
    // A backslash in the first column makes the whole line a comment; further on it is an ordinary
    // byte.
    if (i == 0 && c == '\\') {
      runs.current() = ColourRun{kClassComments, 0, length};
      break;
    }
    if (blank) {
      if (runs.current().syntaxClass == kClassSpaces)
        runs.grow();
      else
        runs.open(i + 1);
    } else if (c == ':' && runs.count() == 1) {
      runs.current().syntaxClass = kClassLabels;
      runs.grow();
      runs.open(i + 1);
    } else if (c == '=') {
      // In "x = 5" the blank has already opened a run after "x", so the label is the previous run
      // and the current one is moved to the sign. In "x=5" the current run is still the name
      // itself.
      if (runs.current().syntaxClass == kClassSpaces) {
        if (runs.count() > 1) runs.previous().syntaxClass = kClassLabels;
        runs.restartAt(i);
      } else {
        runs.current().syntaxClass = kClassLabels;
        runs.open(i);
      }
      runs.current().syntaxClass = kClassAssignments;
      runs.grow();
      runs.open(i + 1);
    } else if (runs.current().syntaxClass == kClassSpaces && hasWordNoCase(s, length, i, "equ")) {
      if (runs.count() > 1) runs.previous().syntaxClass = kClassLabels;
      runs.restartAt(i);
      runs.current().syntaxClass = kClassAssignments;
      runs.grow(3);
      runs.open(i + 3);
      // The loop's own step adds the third byte of the word.
      i += 2;
    } else if (c == ';' || (c == '^' && onlyBlanksBefore)) {
      // A caret counts here only when nothing but blanks stands before it, and then the rest of
      // the line is coloured as an error.
      if (runs.current().syntaxClass == kClassSpaces)
        runs.restartAt(i);
      else
        runs.open(i);
      runs.current().syntaxClass = c == ';' ? kClassComments : kClassErrors;
      runs.grow(length - i);
      break;
    } else if (c == '.' && runs.count() <= 2 && runs.current().start == i &&
               runs.current().length == 0) {
      // The run must still be empty and begin at the dot, so a dot after leading blanks does not
      // qualify. The letters that follow find the class already set and lengthen the same run.
      runs.current().syntaxClass = kClassPseudos;
      runs.grow();
    } else if (c == '"') {
      if (runs.current().syntaxClass == kClassSpaces)
        runs.restartAt(i);
      else
        runs.open(i);
      runs.current().syntaxClass = kClassStrings;
      const void* close = std::memchr(s + i + 1, '"', static_cast<size_t>(length - i - 1));
      // A string without a closing quote runs to the end of the line.
      int32_t end = close ? static_cast<int32_t>(static_cast<const char*>(close) - s) + 1 : length;
      runs.grow(end - i);
      runs.open(end);
      // One short of the end, since the loop steps on by one.
      i = end - 1;
    } else {
      if (runs.current().syntaxClass == kClassSpaces)
        runs.current().syntaxClass = firstWord() ? kClassMnemonics : kClassOperands;
      runs.grow();
    }
    if (!blank) onlyBlanksBefore = false;
  }
  runs.store(document);
}

bool LanguageAssembler::classifyLine(Document& document, const TextCursor& cursor,
                                     LineAttachment*& attachment) {
  LineView line = lineOf(document, cursor);
  size_t at = skipBlanks(line, 0);
  if (at >= line.length || line.bytes[at] != '.') return false;
  size_t end = 0;
  static const char kWordStops[] = " \t";
  std::string word = takeUntil(line, at + 1, kWordStops, sizeof kWordStops - 1, &end);
  // The argument ends at the first blank or semicolon: ".title Main loop ; x" gives "Main".
  std::string argument =
      takeUntil(line, skipBlanks(line, end), kArgumentStops, sizeof kArgumentStops - 1);
  // A dot word without an argument leaves `attachment` as it was and reports false.
  if (argument.empty()) return false;
  for (const DotWord& dotWord : kDotWords) {
    if (!equalsNoCase(word, dotWord.word)) continue;
    setLineAttachment(document, cursor.line, dotWord.kind, argument, attachment);
    return true;
  }
  return false;
}

int32_t LanguageAssembler::collectInputFiles(Document& document, OpenDocuments& documents,
                                             std::vector<InputFile>& files, std::string& sourceDirectory) {
  return wren::collectInputFiles(document, documents, files, sourceDirectory, includedFile);
}


LangIdentAssembler::LangIdentAssembler(const ModuleHandlerTools& tools) : LangIdent(kAssemblerInfo), tools_(tools) {}

std::unique_ptr<LanguageHandler> LangIdentAssembler::createHandler() const {
  return std::make_unique<LanguageAssembler>(tools_);
}

}  // namespace zede::wren
