/*
 * Fixes the date and time of a run and formats them as packed BCD or decimal text. RunClock::now
 * picks the time source, and fromTm converts the result to calendar fields that the formatters
 * read.
 */
#include "run_clock.h"

#include <cstdio>
#include <cstdlib>

namespace tarn {
namespace {

// Lowest digit first, four bits each: 1987 with 4 digits gives 0x1987. Digits beyond the count are
// dropped.
uint32_t bcd(int v, int digits) {
  uint32_t r = 0;
  for (int i = 0; i < digits; ++i) {
    r |= static_cast<uint32_t>(v % 10) << (4 * i);
    v /= 10;
  }
  return r;
}

}  // namespace

RunClock RunClock::fromTm(const std::tm& t) {
  RunClock c;
  c.year = t.tm_year + 1900;
  c.month = t.tm_mon + 1;
  c.day = t.tm_mday;
  c.hour = t.tm_hour;
  c.minute = t.tm_min;
  c.second = t.tm_sec;
  return c;
}

RunClock RunClock::now(const std::optional<std::string>& sourceDateEpoch) {
  if (sourceDateEpoch && !sourceDateEpoch->empty()) {
    char* end = nullptr;
    long long seconds = std::strtoll(sourceDateEpoch->c_str(), &end, 10);
    // Trailing text or a negative number falls through to the local clock.
    if (end && *end == '\0' && seconds >= 0) {
      std::time_t t = static_cast<std::time_t>(seconds);
      // The round trip rejects a value that time_t cannot hold.
      if (static_cast<long long>(t) == seconds) {
        if (const std::tm* utc = std::gmtime(&t)) return fromTm(*utc);
      }
    }
  }
  std::time_t t = std::time(nullptr);
  if (const std::tm* local = std::localtime(&t)) return fromTm(*local);
  return RunClock{};
}

uint32_t RunClock::sysdate() const {
  // 9 March 2024 gives 0x20240309.
  return bcd(year % 10000, 4) << 16 | bcd(month, 2) << 8 | bcd(day, 2);
}

uint32_t RunClock::systime() const { return bcd(hour, 2) << 16 | bcd(minute, 2) << 8 | bcd(second, 2); }

std::string RunClock::yearText() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", year % 10000);
  return buf;
}

std::string RunClock::twoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v % 100);
  return buf;
}

}  // namespace tarn
