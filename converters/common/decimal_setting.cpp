#include "decimal_setting.h"

namespace zede::converters {

int decimalSetting(const std::string& text, int low, int high, int fallback) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  size_t digits = 0;
  // Stops counting once far out of range, so a long run of digits cannot
  // overflow into the range.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
    if (value <= high) value = value * 10 + (text[i] - '0');
  if (digits == 0) return fallback;
  if (negative) value = -value;
  return value < low || value > high ? fallback : int(value);
}

}  // namespace zede::converters
