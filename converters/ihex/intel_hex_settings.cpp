/*
 * Converts the block length between text and number; typed and stored values pass through the same
 * parse, so one range governs both.
 */
#include "decimal_setting.h"
#include "intel_hex_converter.h"

namespace zede::converters {

namespace {
constexpr int kDefaultBlockLength = 32;
constexpr int kMinBlockLength = 4;
// The writer stores the count in one byte, so this cannot exceed 255.
constexpr int kMaxBlockLength = 254;
}  // namespace

IntelHexSettings parseIntelHexSettings(const std::string& settings) {
  return {decimalSetting(settings, kMinBlockLength, kMaxBlockLength, kDefaultBlockLength)};
}

std::string formatIntelHexSettings(const IntelHexSettings& settings) {
  return std::to_string(settings.blockLength);
}

int intelHexBlockLengthFromPage(const std::string& typed) {
  return parseIntelHexSettings(typed).blockLength;
}

}  // namespace zede::converters
