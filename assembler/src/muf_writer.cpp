#include "muf_writer.h"

#include <cstdio>

namespace tarn {
namespace {

constexpr std::size_t kRecordBytes = 32;

unsigned characterSum(const std::string& s) {
  unsigned sum = 0;
  for (char c : s) sum += static_cast<unsigned char>(c);
  return sum;
}

}  // namespace

std::string MufWriter::hex2(unsigned v) {
  static const char digits[] = "0123456789ABCDEF";
  return {digits[(v >> 4) & 15], digits[v & 15]};
}

std::string MufWriter::hex8(uint32_t v) {
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(v));
  return buf;
}

std::string MufWriter::counted(const std::string& text) { return hex2(static_cast<unsigned>(text.size())) + text; }

void MufWriter::begin(const MufHeader& h) {
  if (!active()) return;
  std::string module = "M";
  if (h.hasProcessor) module = h.processorName.substr(0, h.processorName.find(' '));
  put("MB" + module + "," + counted(h.title) + ".\n");
  put("CO1," + counted(h.banner) + ".\n");
  if (h.hasProcessor) {
    char rev[16];
    std::snprintf(rev, sizeof rev, " rev%4d", h.revision);
    std::string text = h.processorName + rev;
    put("CO2," + counted(text) + ".\n");
  }
  put("DT" + h.clock.yearText() + RunClock::twoDigits(h.clock.month) + RunClock::twoDigits(h.clock.day) +
      RunClock::twoDigits(h.clock.hour) + RunClock::twoDigits(h.clock.minute) +
      RunClock::twoDigits(h.clock.second) + ".\n");
  put("AD" + std::to_string(h.unitBits) + "," + std::to_string(h.addressSize) + "," + (h.msbFirst ? "M" : "L") +
      ".\n");
  put("SB1.\n");
  put("ST1,A.\n");
  put("ASL1," + hex8(h.lowest) + ".\n");
  put("ASS1," + hex8(h.size) + ".\n");
  put("CS.\n");
  buffer_.clear();
  startAddress_ = 0;
  continuation_ = false;
}

void MufWriter::dataByte(uint8_t byte, uint32_t location) {
  if (!active()) return;
  buffer_.push_back(static_cast<char>(byte));
  if (buffer_.size() == kRecordBytes) flush(true, location);
}

void MufWriter::locationChange(uint32_t location) {
  if (!active()) return;
  flush(false, location);
}

void MufWriter::titleChange(const std::string& title, const std::string& chapter) {
  if (!active()) return;
  put("CO3," + counted(title + chapter) + ".CS.\n");
}

void MufWriter::end(std::optional<uint32_t> startAddress) {
  if (!active()) return;
  flush(false, 0);
  if (startAddress) put("ASG," + hex8(*startAddress) + ".\n");
  put("ME.\n");
}

void MufWriter::flush(bool continuation, uint32_t location) {
  if (!buffer_.empty()) {
    std::string asp;
    if (!continuation_) {
      asp = "ASP1," + hex8(startAddress_) + ".";
      put(asp + "\n");
    }
    std::string ld = "LD";
    for (char c : buffer_) ld += hex2(static_cast<unsigned char>(c));
    ld += ".CS";
    put(ld + hex2((characterSum(asp) + characterSum(ld)) % 128) + ".\n");
    buffer_.clear();
  }
  startAddress_ = location;
  continuation_ = continuation;
}

}  // namespace tarn
