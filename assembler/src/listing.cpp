// The listing: pass-1 entries, one line per listed source line, page headers.
#include <cstdio>

#include "assembly.h"

namespace tarn {

namespace {

std::string rightAligned(int64_t number, std::size_t width) {
  std::string text = std::to_string(number);
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

}  // namespace

bool Assembly::listingEnabled() const { return outputs_.isOpen(Output::Listing) && listing_.level == listing_.enabledLevel; }

int Assembly::prefixWidth() const { return options_.xrefName ? 32 : 24; }

std::string Assembly::hexField(uint32_t value, int digits) const {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (int i = digits - 1; i >= 0; --i) text.push_back(kDigits[(value >> (4 * i)) & 15]);
  if (!listing_.leadingZeros)
    for (std::size_t i = 0; i + 1 < text.size() && text[i] == '0'; ++i) text[i] = ' ';
  return text;
}

void Assembly::listingWrite(const std::string& text) {
  if (!outputs_.isOpen(Output::Listing)) return;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    if (listing_.pageLength > 0 && listing_.pageLines >= listing_.pageLength && pass2_ && listingEnabled()) pageHeader();
    writeOutput(Output::Listing, text.substr(start, end - start));
    if (text[end - 1] == '\n') ++listing_.pageLines;
    start = end;
  }
}

void Assembly::pageHeader() {
  if (!listingEnabled()) return;
  const std::string header = "\f" + clock_.yearText() + "/" + RunClock::twoDigits(clock_.month) + "/" +
                             RunClock::twoDigits(clock_.day) + " " + RunClock::twoDigits(clock_.hour) + ":" +
                             RunClock::twoDigits(clock_.minute) + ":" + RunClock::twoDigits(clock_.second) + " " +
                             listing_.title + listing_.chapter + "\n\n";
  writeOutput(Output::Listing, header + listing_.xrefHeading);
  listing_.pageLines = 2 + (listing_.xrefHeading.empty() ? 0 : 2);
}

void Assembly::listingPass1Entry(const char* keyword, const std::string& text) {
  if (pass2_ || !listingEnabled()) return;
  std::string entry = keyword;
  entry.resize(8, ' ');
  if (options_.xrefName) {
    entry += rightAligned(stats_.lines, 6);
  }
  listingWrite(entry + "  " + text);
}

void Assembly::listLine() {
  if (!outputs_.isOpen(Output::Listing)) return;
  const int a = proc_.description ? proc_.description->listAddrBytes() : 2;
  const int addrBytes = a < 1 ? 1 : a > 4 ? 4 : a;
  std::string text;
  if (options_.xrefName) {
    text += rightAligned(stats_.lines, 6) + "  ";
  }
  text += hexField(lineState_.location, 2 * addrBytes);
  if (addrBytes < 3) text.append(static_cast<std::size_t>((3 - addrBytes) * 2), ' ');
  text.push_back(inExpansion() ? '_' : ' ');
  if (lineState_.valueListed) {
    text += "  " + hexField(lineState_.value, 8) + std::string(addrBytes == 4 ? 5 : 7, ' ');
  } else {
    const int fit = addrBytes == 4 ? 7 : 8;
    const int n = static_cast<int>(lineState_.byteCount);
    for (std::size_t i = 0; i < lineState_.byteCount; ++i) text += MufWriter::hex2(lineState_.bytes[i]);
    if (n > fit) {
      if (lineState_.bytesOverflow) text.push_back('-');
      text += "\n" + std::string(static_cast<std::size_t>(prefixWidth()), ' ');
    } else {
      text.append(static_cast<std::size_t>((fit - n) * 2 + 1), ' ');
    }
  }
  listingWrite(text.append(line_.text()));
}

}  // namespace tarn
