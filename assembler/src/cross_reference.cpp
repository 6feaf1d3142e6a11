// The cross reference: uses collected in a temporary file during pass 2,
// then turned into a table at the end of the listing.
#include <algorithm>
#include <cstdio>

#include "cross_reference.h"

#include "fatal_stop.h"
#include "message_codes.h"
#include "source_stack.h"

namespace tarn {
namespace {

// An empty name is tested as '0' and so is not global.
bool isGlobalName(const std::string& name) {
  const char c = name.empty() ? '0' : name[0];
  return (c >= 'A' && c <= 'Z') || c == '?' || c == '_';
}

// The order of the tests decides: a symbol that is both a system call and a macro is shown as
// "Sys".
const char* typeOf(const Symbol& s) {
  if (s.isSystemCall()) return "Sys";
  if (s.isMacro()) return "Mac";
  if (s.has(SYM_LABEL)) return "Add";
  if (s.has(SYM_SET)) return "Set";
  return "Val";
}

// The columns before the line numbers: 9 for the name, 5 for the type and 9 for the value.
constexpr int kRefIndent = 23;

}  // namespace

void CrossReference::noteUse(const std::string& name, int64_t lineNumber) {
  if (!outputs_.isOpen(Output::CrossReference) || !isGlobalName(name)) return;
  char number[8];
  std::snprintf(number, sizeof number, "%04X", static_cast<unsigned>(lineNumber) & 0xFFFF);
  outputs_.write(Output::CrossReference, number + name + "\n");
}

void CrossReference::writeTable(SymbolTable& symbols, const std::string& xrefName, int lineWidth) {
  if (!outputs_.isOpen(Output::Listing)) {
    std::string name = xrefName;
    // The last three characters give way to LST, so PROG.XRF becomes PROG.LST; a shorter name is
    // replaced whole.
    name.replace(name.size() >= 3 ? name.size() - 3 : 0, std::string::npos, "LST");
    if (!outputs_.create(Output::Listing, name)) throw FatalStop{kFatalOutputCreate, name};
  }
  const std::string& usesName = outputs_.name(Output::CrossReference);
  // Closing comes before reading back, so that buffered uses are in the file when it is opened.
  if (!outputs_.close(Output::CrossReference)) throw FatalStop{kFatalOutputCreate, usesName};
  SourceFrame frame;
  frame.file = files_.openInput(usesName);
  if (!frame.file) throw FatalStop{kFatalSourceOpen, usesName};
  console_.beginLine();
  console_.write("\nCross reference");
  console_.write("Read xref file ");

  listing_.beginCrossReference("Name     Type Value    Lines\n\n");

  int symbolsWithRefs = 0, refsStored = 0;
  while (!frame.atEnd) {
    std::string text(readSourceLine(frame));
    text.resize(std::min(text.size(), text.find('\r')));  // written in text mode
    // The shortest record has four digits and a name of one character.
    if (text.size() < 5) continue;
    const int number = static_cast<int>(std::strtoul(text.substr(0, 4).c_str(), nullptr, 16));
    Symbol* s = symbols.find(text.substr(4));
    if (!s) continue;
    auto at = std::lower_bound(s->xrefs.begin(), s->xrefs.end(), number);
    if (at != s->xrefs.end() && *at == number) continue;
    if (s->xrefs.empty()) ++symbolsWithRefs;
    s->xrefs.insert(at, number);
    ++refsStored;
  }
  // The file is closed first, since some hosts do not delete an open one.
  frame.file.reset();
  if (!files_.remove(usesName)) {
    console_.beginLine();
    console_.write("Delete error: X\n");
  }

  console_.write("\nWrite xref to listing file ");
  symbols.forEach([&](Symbol& s) {
    if (!s.has(SYM_USED) || !isGlobalName(s.name)) return;
    std::string line = s.name;
    // A name of nine or more characters stands on a line of its own, and the type follows on the
    // next at column 9.
    if (line.size() < 9) line.resize(9, ' ');
    else line += "\n" + std::string(9, ' ');
    line += std::string(typeOf(s)) + "  ";
    char field[16];
    if (s.isMacro() && !s.isSystemCall()) {
      line += std::string(9, ' ');
    } else if (s.name == "APC" && s.builtIn) {
      line += std::string(9, ' ');
    } else {
      // For a system call, only bits 8 to 15 of the value are shown: 1234 hex is listed as 12.
      const uint32_t v = s.isSystemCall() ? static_cast<uint32_t>(s.value) >> 8 & 0xFF : static_cast<uint32_t>(s.value);
      std::snprintf(field, sizeof field, "%8X ", static_cast<unsigned>(v));
      line += field;
    }
    if (s.has(SYM_FROM_REF)) line += "  .REF";
    else if (s.builtIn) line += "  TARN";
    // Counts from the last line break, since a long name has already put one into the text.
    std::size_t column = line.size() - (line.rfind('\n') == std::string::npos ? 0 : line.rfind('\n') + 1);
    for (int n : s.xrefs) {
      // With a width of 80 and no origin mark, nine numbers fill columns 23 to 77; the tenth would
      // reach 83 and moves to a new line.
      if (column + 6 > static_cast<std::size_t>(lineWidth)) {
        line += "\n" + std::string(kRefIndent, ' ');
        column = kRefIndent;
      }
      std::snprintf(field, sizeof field, "%6d", n);
      line += field;
      column += 6;
    }
    listing_.write(line + "\n");
  });
  listing_.endCrossReference();
  const std::string totals = "Global Symbols/Xrefs: " + std::to_string(symbolsWithRefs) + "/" + std::to_string(refsStored) + "\n";
  console_.beginLine();
  console_.write(totals);
  listing_.write(totals);
}

}  // namespace tarn
