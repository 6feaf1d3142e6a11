// Messages, titles, listing levels and the layout options.
#include "message_codes.h"
#include "pseudo_ops.h"

namespace tarn {
namespace {

constexpr std::size_t kTitleLength = ListingState::kTitleLength;

}  // namespace

// Leaves the line behind the statement, so callers have nothing more to skip. The result is a copy
// and doesn't depend on the line buffer afterwards.
std::string PseudoOps::statementText(PseudoParts& p) {
  LineBuffer& line = p.line;
  line.skipBlanks();
  const std::size_t begin = line.pos;
  line.skipStatement();
  return std::string(line.text().substr(begin, line.pos - begin));
}

void PseudoOps::error(PseudoParts& p) {
  p.line.skipStatement();
  p.statement.report(kErrorDirective);
}

void PseudoOps::message(PseudoParts& p) {
  p.console.beginLine();
  p.console.write(statementText(p) + "\n");
}

void PseudoOps::title(PseudoParts& p) { setTitleText(p, Listing::TitleField::Title, ".TITLE"); }
void PseudoOps::chap(PseudoParts& p) { setTitleText(p, Listing::TitleField::Chapter, ".CHAP"); }

void PseudoOps::setTitleText(PseudoParts& p, Listing::TitleField field, const char* keyword) {
  std::string text = PseudoOps::statementText(p);
  // Without text the title or chapter in force stays as it is.
  if (text.empty()) return;
  if (text.size() > kTitleLength) text.resize(kTitleLength);
  // The unsigned cast matters where char is signed: bytes from 0x80 up would otherwise be negative
  // and turn into blanks. Cutting before and padding after hand retitle exactly kTitleLength
  // characters.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  text.resize(kTitleLength, ' ');
  p.run.retitle(field, text, keyword);
}

void PseudoOps::page(PseudoParts& p) {
  if (p.line.atEnd()) {
    // Only pass 2 with the listing enabled starts a page; at other times the statement has no
    // effect.
    if (p.statement.pass2() && p.listing.enabled()) p.listing.pageHeader();
    return;
  }
  if (!p.statement.evaluate(8, EV_NO_COMPARE | EV_PASS1_VALUE | EV_REPORT)) return;
  const int wanted = p.statement.exprValue();
  const ListingState& listing = p.listing.state();
  // The operand is the number of lines that must still fit. With a page length of 60 and 55 lines
  // used, 5 are left: .PAGE 5 stays on the page and .PAGE 6 starts a new one. A page length of 0
  // starts one whatever the operand.
  if (p.statement.pass2() && p.listing.enabled() && (listing.pageLength == 0 || listing.pageLength - listing.pageLines < wanted))
    p.listing.pageHeader();
}

void PseudoOps::list(PseudoParts& p) {
  // Comes before the operand is read, so it also holds when the expression fails.
  p.statement.notListed();
  if (!p.statement.evaluate(32, EV_SIGNED | EV_PASS1_VALUE | EV_REPORT)) return;
  if (!p.listing.openLevel(p.statement.exprValue() != 0)) p.statement.report(kListNesting);
}

void PseudoOps::endlist(PseudoParts& p) {
  p.statement.notListed();
  if (!p.listing.closeLevel()) p.statement.report(kListNesting);
}

void PseudoOps::listif(PseudoParts& p) {
  // Without an operand the value is -1, which counts as true and is listed as 0xFFFFFFFF.
  int32_t v = -1;
  if (!p.line.atEnd()) {
    if (!p.statement.evaluate(32, EV_SIGNED | EV_PASS1_VALUE | EV_REPORT)) return;
    v = p.statement.exprValue();
  }
  p.listing.showSkippedLines(v != 0);
  p.statement.listValue(static_cast<uint32_t>(v));
}

// Writes the setting only on success, so a caller may pass its live state and keep the old value
// after an error.
bool PseudoOps::readTrueFalse(PseudoParts& p, bool& setting) {
  if (!requireBlank(p)) return false;
  const std::string word = p.line.readName();
  if (word != "TRUE" && word != "FALSE") {
    p.statement.report(kBadPseudoOperand);
    return false;
  }
  setting = word == "TRUE";
  return true;
}

void PseudoOps::layout(PseudoParts& p) {
  LineBuffer& line = p.line;
  do {
    const std::string option = line.readName();
    // In a do loop continue goes to the condition, so the comma is still taken and the next option
    // read.
    if (option == "HEX") continue;
    if (option == "LENGTH") {
      if (!requireBlank(p)) return;
      if (!p.statement.evaluate(8, EV_NO_COMPARE | EV_PASS1_VALUE | EV_REPORT)) return;
      const int n = p.statement.exprValue();
      // Lengths 1 to 9 are refused, but 0 is accepted and has its own meaning in page(). Options
      // earlier in the list stay in force when a later one fails.
      if (n > 0 && n < 10) {
        p.statement.report(kBadPseudoOperand);
        return;
      }
      p.listing.setPageLength(n);
      p.statement.listValue(static_cast<uint32_t>(n));
    } else if (option == "LEADING0") {
      bool leadingZeros;
      if (!readTrueFalse(p, leadingZeros)) return;
      p.listing.setLeadingZeros(leadingZeros);
    } else if (option == "LSBFIRST") {
      p.code.setByteOrder(ByteOrder::LsbFirst);
    } else if (option == "MSBFIRST") {
      p.code.setByteOrder(ByteOrder::MsbFirst);
    } else if (option == "DEFFIRST") {
      p.code.setByteOrder(ByteOrder::ProcessorDefault);
    } else {
      p.statement.report(kBadPseudoOperand);
      return;
    }
  } while (line.takeComma());
}

}  // namespace tarn
