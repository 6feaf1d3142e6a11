#pragma once
// The Other page of Editor options as its controls hold it, and the rules
// by which it takes those values when it closes.
#include <cstdint>
#include <string>

#include "editor_settings.h"
#include "render_settings.h"

namespace zede::wren {

constexpr int32_t kScrollSpeedLowest = 40, kScrollSpeedHighest = 320, kScrollSpeedTicks = 40;
constexpr int32_t kPrinterScaleLowest = 25, kPrinterScaleHighest = 100, kPrinterScaleTicks = 5;
// Longest tab size the field takes, in digits.
constexpr int kTabSizeDigits = 3;

struct OtherPageFields {
  int32_t scrollSpeed = 0;
  bool editWordWrap = false;
  bool printWordWrap = false;
  bool useDifferentFonts = false;  // else the editor fonts scaled
  int32_t printerScale = 0;
  std::string crPlaceholder;
  std::string tabSize;
  bool doNotSaveHeaders = false;
};

OtherPageFields otherPageFieldsOf(const RenderSettings& render, const EditorSettings& editor,
                                  int32_t workingTabSize);

// A placeholder field that does not hold exactly one character and a tab
// size that is not a number leave the previous values.
void takeOtherPageFields(const OtherPageFields& fields, RenderSettings& render,
                         EditorSettings& editor, int32_t& workingTabSize);

// A whole number of at most kTabSizeDigits digits, blanks around it allowed.
bool parseTabSize(const std::string& text, int32_t& value);

// The value shown beside the printer-scale slider ("75%").
std::string printerScaleText(int32_t percent);

}  // namespace zede::wren
