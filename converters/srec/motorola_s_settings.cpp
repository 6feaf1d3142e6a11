/*
 * Converts between the settings string "m+L" and its two numbers, with the same block length
 * limits for stored settings and for text typed on the page.
 */
#include "decimal_setting.h"
#include "motorola_s_converter.h"

namespace zede::converters {

namespace {
constexpr int kDefaultAddressSize = 1;
constexpr int kDefaultBlockLength = 32;
constexpr int kMinBlockLength = 4;
// Not every address size can hold this many bytes in a record; the writer shortens the blocks
// then.
constexpr int kMaxBlockLength = 254;
}  // namespace

MotorolaSSettings parseMotorolaSSettings(const std::string& settings) {
  const size_t plus = settings.find('+');
  // Without a plus sign this takes the whole string, so "2" is an address size with an empty
  // length, which becomes 32.
  const std::string size = settings.substr(0, plus);
  const std::string length = plus == std::string::npos ? std::string() : settings.substr(plus + 1);
  return {decimalSetting(size, 1, 3, kDefaultAddressSize),
          decimalSetting(length, kMinBlockLength, kMaxBlockLength, kDefaultBlockLength)};
}

std::string formatMotorolaSSettings(const MotorolaSSettings& settings) {
  return std::to_string(settings.addressSize) + "+" + std::to_string(settings.blockLength);
}

int motorolaSBlockLengthFromPage(const std::string& typed) {
  return decimalSetting(typed, kMinBlockLength, kMaxBlockLength, kDefaultBlockLength);
}

}  // namespace zede::converters
