/*
 * Carries the page's values from the settings to plain fields and back, with parsing for the tab
 * size and text for the scale. The tab size travels through workingTabSize, and render.tabSize is
 * not touched here.
 */
#include "other_page_values.h"

#include <cstdio>

namespace zede::wren {

OtherPageFields otherPageFieldsOf(const RenderSettings& render, const EditorSettings& editor,
                                  int32_t workingTabSize) {
  OtherPageFields fields;
  fields.scrollSpeed = render.scrollSpeed;
  fields.editWordWrap = render.editWordWrap;
  fields.printWordWrap = render.printWordWrap;
  fields.useDifferentFonts = editor.printAltFonts;
  fields.printerScale = editor.printerScale;
  fields.crPlaceholder = std::string(1, static_cast<char>(render.crChar));
  fields.tabSize = std::to_string(workingTabSize);
  fields.doNotSaveHeaders = editor.doNotSaveHeaders;
  return fields;
}

void takeOtherPageFields(const OtherPageFields& fields, RenderSettings& render,
                         EditorSettings& editor, int32_t& workingTabSize) {
  int32_t tabSize = 0;
  // Text that does not parse leaves the working tab size as it was; the other fields are still
  // taken.
  if (parseTabSize(fields.tabSize, tabSize)) workingTabSize = tabSize;
  // An empty or longer placeholder keeps the current character.
  if (fields.crPlaceholder.size() == 1)
    render.crChar = static_cast<unsigned char>(fields.crPlaceholder[0]);
  render.scrollSpeed = fields.scrollSpeed;
  editor.printerScale = fields.printerScale;
  editor.printAltFonts = fields.useDifferentFonts;
  render.editWordWrap = fields.editWordWrap;
  render.printWordWrap = fields.printWordWrap;
  editor.doNotSaveHeaders = fields.doNotSaveHeaders;
}

bool parseTabSize(const std::string& text, int32_t& value) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  size_t last = text.find_last_not_of(" \t");
  std::string digits = text.substr(first, last - first + 1);
  // Blanks around the number do not count towards the limit.
  if (digits.size() > static_cast<size_t>(kTabSizeDigits)) return false;
  int32_t number = 0;
  for (char c : digits) {
    // Signs and inner blanks are refused too: " 4 " gives 4, while "-4" and "1 2" fail.
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  // Written only on success, so a refused text leaves the caller's number alone.
  value = number;
  return true;
}

std::string printerScaleText(int32_t percent) {
  char text[16];
  std::snprintf(text, sizeof text, "%d%%", static_cast<int>(percent));
  return text;
}

}  // namespace zede::wren
