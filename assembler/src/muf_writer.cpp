/*
 * Turns the bytes of pass 2 into text records for the sink. begin() writes the header and resets
 * the state, then bytes collect in a buffer that flush() writes as one LD record when 32 are held,
 * the location changes or the object ends. Between flushes, startAddress_ and continuation_ carry
 * where the next record starts and whether it needs a position record first.
 */
#include "muf_writer.h"

#include <array>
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

// Two hex digits hold a length of at most 255: ABC becomes 03ABC.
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
    // built in place, its checksum summed as it grows. The sum covers the
    // position record without its line end.
    std::array<char, 96> record;
    // The longest record takes 88 of the 96 characters: 15 for the position, 2 for LD, 64 data
    // digits, 3 for .CS and 4 for the checksum and line end.
    std::size_t n = 0;
    unsigned sum = 0;
    auto append = [&](const char* text) {
      for (; *text; ++text) {
        record[n++] = *text;
        sum += static_cast<unsigned char>(*text);
      }
    };
    if (!continuation_) {
      append("ASP1,");
      append(hex8(startAddress_).c_str());
      append(".");
      record[n++] = '\n';
    }
    append("LD");
    for (std::size_t i = 0; i < buffered_; ++i) {
      const char high = kHexDigits[buffer_[i] >> 4], low = kHexDigits[buffer_[i] & 15];
      record[n++] = high;
      record[n++] = low;
      sum += static_cast<unsigned char>(high) + static_cast<unsigned char>(low);
    }
    append(".CS");
    // The sum is kept to 7 bits. A continued record with the single byte 00 sums to 436, and 436
    // mod 128 is 52, so it reads LD00.CS34.
    sum %= 128;
    record[n++] = kHexDigits[sum >> 4];
    record[n++] = kHexDigits[sum & 15];
    record[n++] = '.';
    record[n++] = '\n';
    put(std::string_view(record.data(), n));
    buffered_ = 0;
  }
  // Set even when nothing was buffered, so a location change right after a full record still
  // brings a new position record.
  startAddress_ = location;
  continuation_ = continuation;
}

}  // namespace tarn
