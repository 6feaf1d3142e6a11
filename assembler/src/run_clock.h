#pragma once
// The date and time of a run, read once at start-up.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace tarn {

struct RunClock {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

  // SOURCE_DATE_EPOCH (seconds, taken as UTC) wins over the clock so that
  // builds can be reproduced byte for byte.
  static RunClock now(const std::optional<std::string>& sourceDateEpoch);
  static RunClock fromTm(const std::tm& t);

  uint32_t sysdate() const;  // packed BCD 0xCCYYMMDD
  uint32_t systime() const;  // packed BCD 0x00HHMMSS
  std::string yearText() const;
  static std::string twoDigits(int v);
};

}  // namespace tarn
