#include "muf_writer.h"

#include <cstdio>

namespace tarn {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

std::string MufWriter::hex2(unsigned v) { return {kHexDigits[(v >> 4) & 15], kHexDigits[v & 15]}; }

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
  buffered_ = 0;
  startAddress_ = 0;
  continuation_ = false;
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
  if (buffered_ > 0) {
    // Every data byte of the object passes through here: the record is
    // built in place, its checksum summed as it grows.
    std::string& record = record_;
    record.clear();
    if (!continuation_) record += "ASP1," + hex8(startAddress_) + ".\n";
    const std::size_t ld = record.size();
    record += "LD";
    for (std::size_t i = 0; i < buffered_; ++i) {
      record.push_back(kHexDigits[buffer_[i] >> 4]);
      record.push_back(kHexDigits[buffer_[i] & 15]);
    }
    record += ".CS";
    // The sum covers the position record without its line end.
    unsigned sum = 0;
    for (std::size_t i = 0; i < record.size(); ++i)
      if (i + 1 != ld) sum += static_cast<unsigned char>(record[i]);
    sum %= 128;
    record.push_back(kHexDigits[sum >> 4]);
    record.push_back(kHexDigits[sum & 15]);
    record += ".\n";
    put(record);
    buffered_ = 0;
  }
  startAddress_ = location;
  continuation_ = continuation;
}

}  // namespace tarn
