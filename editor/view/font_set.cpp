/*
 * Brings two fonts to one row height, so a line mixing them has a single height: with 270 and 240,
 * the smaller gets offset 15 and height 270.
 */
#include "font_set.h"

namespace zede::wren {

void alignCodeAndComments(FontSet& fonts) {
  FontMeasures& code = fonts[kFontCode];
  FontMeasures& comments = fonts[kFontComments];
  code.offset = comments.offset = 0;
  int32_t difference = code.lineHeight - comments.lineHeight;
  if (difference > 0) {
    comments.offset = difference / 2;
    comments.lineHeight = code.lineHeight;
  } else if (difference < 0) {
    code.offset = -difference / 2;
    code.lineHeight = comments.lineHeight;
  }
}

}  // namespace zede::wren
