#pragma once
// The numbers in converter settings strings and on their settings pages.
#include <string>

namespace zede::converters {

// The decimal number at the start of `text` (blanks before it and anything
// after it are ignored, as the settings pages have always read it); `fallback`
// when there is none or it lies outside low..high.
int decimalSetting(const std::string& text, int low, int high, int fallback);

}  // namespace zede::converters
