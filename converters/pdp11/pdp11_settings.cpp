/*
 * Converts the block length between text and number. Stored settings and text typed on the page go
 * through one parser, so both obey the range 4 to 256 and fall back to 50.
 */
#include "decimal_setting.h"
#include "pdp11_converter.h"

namespace zede::converters {

namespace {
constexpr int kDefaultBlockLength = 50;
constexpr int kMinBlockLength = 4;
constexpr int kMaxBlockLength = 256;
}  // namespace

Pdp11Settings parsePdp11Settings(const std::string& settings) {
  return {decimalSetting(settings, kMinBlockLength, kMaxBlockLength, kDefaultBlockLength)};
}

std::string formatPdp11Settings(const Pdp11Settings& settings) {
  return std::to_string(settings.blockLength);
}

int pdp11BlockLengthFromPage(const std::string& typed) {
  return parsePdp11Settings(typed).blockLength;
}

}  // namespace zede::converters
