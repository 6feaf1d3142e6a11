// The listing: pass-1 entries, one line per listed source line, page headers.
#include "listing.h"

#include "muf_writer.h"

namespace tarn {

namespace {

// A number too wide for the field is kept whole: 42 in width 6 gets four blanks before it, while
// 1234567 stands uncut and pushes the rest of the line right.
std::string rightAligned(int64_t number, std::size_t width) {
  std::string text = std::to_string(number);
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

}  // namespace

void Listing::startPass(bool second) {
  pass2_ = second;
  state_.startPass();
}

// Takes one hex digit per four bits, so bits above `digits` are dropped. Suppressed zeros become
// blanks to hold the column, and the last digit stays: 0x0042 in four digits gives two blanks and
// 42, and 0 gives three blanks and 0.
std::string Listing::hexField(uint32_t value, int digits) const {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (int i = digits - 1; i >= 0; --i) text.push_back(kDigits[(value >> (4 * i)) & 15]);
  if (!state_.leadingZeros)
    for (std::size_t i = 0; i + 1 < text.size() && text[i] == '0'; ++i) text[i] = ' ';
  return text;
}

void Listing::write(const std::string& text) {
  if (!isOpen()) return;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    // Tested before a line goes out, so a page just filled gets no successor until more text
    // comes. A page length of 0 turns this off.
    if (state_.pageLength > 0 && state_.pageLines >= state_.pageLength && pass2_ && enabled()) pageHeader();
    outputs_.write(Output::Listing, text.substr(start, end - start));
    if (text[end - 1] == '\n') ++state_.pageLines;
    start = end;
  }
}

void Listing::pageHeader() {
  if (!enabled()) return;
  const std::string header = "\f" + clock_.yearText() + "/" + RunClock::twoDigits(clock_.month) + "/" +
                             RunClock::twoDigits(clock_.day) + " " + RunClock::twoDigits(clock_.hour) + ":" +
                             RunClock::twoDigits(clock_.minute) + ":" + RunClock::twoDigits(clock_.second) + " " +
                             state_.title + state_.chapter + "\n\n";
  // Goes straight to the output: write() would find the page still full and ask for a header
  // again.
  outputs_.write(Output::Listing, header + state_.xrefHeading);
  state_.pageLines = 2 + (state_.xrefHeading.empty() ? 0 : 2);
}

void Listing::pass1Entry(const char* keyword, const std::string& text, int64_t lineNumber) {
  if (pass2_ || !enabled()) return;
  std::string entry = keyword;
  entry.resize(8, ' ');
  if (numbered_) {
    entry += rightAligned(lineNumber, 6);
  }
  write(entry + "  " + text);
}

void Listing::sourceLine(const ListedLine& line) {
  if (!isOpen()) return;
  const LineState& state = line.state;
  const int addrBytes = line.addressBytes;
  std::string text;
  if (numbered_) {
    text += rightAligned(line.lineNumber, 6) + "  ";
  }
  text += hexField(state.location, 2 * addrBytes);
  if (addrBytes < 3) text.append(static_cast<std::size_t>((3 - addrBytes) * 2), ' ');
  text.push_back(line.inExpansion ? '_' : ' ');
  if (state.valueListed) {
    // As wide as the byte field below: 2 + 8 + 7 = 8 * 2 + 1, or 2 + 8 + 5 = 7 * 2 + 1 where a
    // four-byte address takes two more digits. The source text thus starts at prefixWidth() either
    // way.
    text += "  " + hexField(state.value, 8) + std::string(addrBytes == 4 ? 5 : 7, ' ');
  } else {
    const int fit = addrBytes == 4 ? 7 : 8;
    const int n = static_cast<int>(state.byteCount);
    for (std::size_t i = 0; i < state.byteCount; ++i) text += MufWriter::hex2(state.bytes[i]);
    // The bytes have run past the text column, so the source text moves to a line of its own,
    // which counts towards the page too.
    if (n > fit) {
      if (state.bytesOverflow) text.push_back('-');
      text += "\n" + std::string(static_cast<std::size_t>(prefixWidth()), ' ');
    } else {
      text.append(static_cast<std::size_t>((fit - n) * 2 + 1), ' ');
    }
  }
  write(text.append(line.text));
}

bool Listing::mainClosed() {
  if (state_.level == 0) return true;
  state_.level = state_.enabledLevel = 0;
  return false;
}

void Listing::retitle(TitleField field, const std::string& text) {
  (field == TitleField::Title ? state_.title : state_.chapter) = text;
}

void Listing::beginCrossReference(const std::string& heading) {
  state_.chapter = "cross reference table";
  state_.chapter.resize(ListingState::kTitleLength, ' ');
  state_.pageLines = 0;
  // Set before the header is written, so that the first page of the table carries it as well.
  state_.xrefHeading = heading;
  pageHeader();
}

}  // namespace tarn
