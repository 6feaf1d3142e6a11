// Messages, titles, listing levels and the layout options.
#include "assembly.h"
#include "message_codes.h"
#include "pseudo_ops.h"

namespace tarn {
namespace {

constexpr std::size_t kTitleLength = ListingState::kTitleLength;

}  // namespace

std::string PseudoOps::statementText(Assembly& a) {
  LineBuffer& line = a.line();
  line.skipBlanks();
  const std::size_t begin = line.pos;
  line.skipStatement();
  return std::string(line.text().substr(begin, line.pos - begin));
}

void PseudoOps::error(Assembly& a) {
  a.line().skipStatement();
  a.report(kErrorDirective);
}

void PseudoOps::message(Assembly& a) {
  a.showMessage(statementText(a));
}

void Assembly::showMessage(const std::string& text) {
  console_.beginLine();
  console_.write(text + "\n");
}

void PseudoOps::title(Assembly& a) { setTitleText(a, Assembly::TitleField::Title, ".TITLE"); }
void PseudoOps::chap(Assembly& a) { setTitleText(a, Assembly::TitleField::Chapter, ".CHAP"); }

void PseudoOps::setTitleText(Assembly& a, Assembly::TitleField field, const char* keyword) {
  std::string text = PseudoOps::statementText(a);
  if (text.empty()) return;
  if (text.size() > kTitleLength) text.resize(kTitleLength);
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  text.resize(kTitleLength, ' ');
  a.retitle(field, text, keyword);
}

void Assembly::retitle(TitleField field, const std::string& text, const char* keyword) {
  listing_.retitle(field, text);
  const ListingState& titles = listing_.state();
  if (pass2_) {
    muf_.titleChange(titles.title, titles.chapter);
    if (listingEnabled()) pageHeader();
  } else {
    listingPass1Entry(keyword, titles.title + titles.chapter + "\n");
  }
}

void PseudoOps::page(Assembly& a) {
  if (a.line().atEnd()) {
    if (a.pass2() && a.listingEnabled()) a.pageHeader();
    return;
  }
  if (!a.evaluate(8, EV_NO_COMPARE | EV_PASS1_VALUE | EV_REPORT)) return;
  const int wanted = a.exprValue();
  const ListingState& listing = a.listingState();
  if (a.pass2() && a.listingEnabled() && (listing.pageLength == 0 || listing.pageLength - listing.pageLines < wanted))
    a.pageHeader();
}

void PseudoOps::list(Assembly& a) {
  a.notListed();
  if (!a.evaluate(32, EV_SIGNED | EV_PASS1_VALUE | EV_REPORT)) return;
  if (!a.openListLevel(a.exprValue() != 0)) a.report(kListNesting);
}

void PseudoOps::endlist(Assembly& a) {
  a.notListed();
  if (!a.closeListLevel()) a.report(kListNesting);
}

void PseudoOps::listif(Assembly& a) {
  int32_t v = -1;
  if (!a.line().atEnd()) {
    if (!a.evaluate(32, EV_SIGNED | EV_PASS1_VALUE | EV_REPORT)) return;
    v = a.exprValue();
  }
  a.showSkippedLines(v != 0);
  a.listValue(static_cast<uint32_t>(v));
}

bool PseudoOps::readTrueFalse(Assembly& a, bool& setting) {
  if (!requireBlank(a)) return false;
  const std::string word = a.line().readName();
  if (word != "TRUE" && word != "FALSE") {
    a.report(kBadPseudoOperand);
    return false;
  }
  setting = word == "TRUE";
  return true;
}

void PseudoOps::layout(Assembly& a) {
  LineBuffer& line = a.line();
  do {
    const std::string option = line.readName();
    if (option == "HEX") continue;
    if (option == "LENGTH") {
      if (!requireBlank(a)) return;
      if (!a.evaluate(8, EV_NO_COMPARE | EV_PASS1_VALUE | EV_REPORT)) return;
      const int n = a.exprValue();
      if (n > 0 && n < 10) {
        a.report(kBadPseudoOperand);
        return;
      }
      a.setPageLength(n);
      a.listValue(static_cast<uint32_t>(n));
    } else if (option == "LEADING0") {
      bool leadingZeros;
      if (!readTrueFalse(a, leadingZeros)) return;
      a.setLeadingZeros(leadingZeros);
    } else if (option == "LSBFIRST") {
      a.setByteOrder(Assembly::ByteOrder::LsbFirst);
    } else if (option == "MSBFIRST") {
      a.setByteOrder(Assembly::ByteOrder::MsbFirst);
    } else if (option == "DEFFIRST") {
      a.setByteOrder(Assembly::ByteOrder::ProcessorDefault);
    } else {
      a.report(kBadPseudoOperand);
      return;
    }
  } while (line.takeComma());
}

}  // namespace tarn
