// The Other page's fields and the rules by which it takes them.
#include "other_page_values.h"

#include <gtest/gtest.h>

namespace zede::wren {
namespace {

// Fields not set here show the defaults: print word wrap on, placeholder 0xB6, headers saved. The
// tab size comes from the third argument, the working copy, and not from render.tabSize, which is
// still 8.
TEST(OtherPage, ShowsTheCurrentValues) {
  RenderSettings render;
  EditorSettings editor;
  render.scrollSpeed = 200;
  render.editWordWrap = true;
  editor.printAltFonts = true;
  editor.printerScale = 40;
  OtherPageFields fields = otherPageFieldsOf(render, editor, 6);
  EXPECT_EQ(200, fields.scrollSpeed);
  EXPECT_TRUE(fields.editWordWrap);
  EXPECT_TRUE(fields.printWordWrap);
  EXPECT_TRUE(fields.useDifferentFonts);
  EXPECT_EQ(40, fields.printerScale);
  EXPECT_EQ(std::string(1, '\xB6'), fields.crPlaceholder);
  EXPECT_EQ("6", fields.tabSize);
  EXPECT_FALSE(fields.doNotSaveHeaders);
}

TEST(OtherPage, TakesEveryFieldWhenAllAreValid) {
  RenderSettings render;
  EditorSettings editor;
  int32_t tabSize = 8;
  // In member order: scroll speed, edit wrap, print wrap, different fonts, printer scale,
  // placeholder, tab size, headers.
  OtherPageFields fields{280, true, false, true, 90, "#", "4", true};
  takeOtherPageFields(fields, render, editor, tabSize);
  EXPECT_EQ(280, render.scrollSpeed);
  EXPECT_TRUE(render.editWordWrap);
  EXPECT_FALSE(render.printWordWrap);
  EXPECT_TRUE(editor.printAltFonts);
  EXPECT_EQ(90, editor.printerScale);
  EXPECT_EQ('#', render.crChar);
  EXPECT_EQ(4, tabSize);
  EXPECT_EQ(8, render.tabSize);  // only OK sets it from the working copy
  EXPECT_TRUE(editor.doNotSaveHeaders);
}

// Empty and too long are treated alike: a longer text is not cut to its first character. The
// refusal concerns this one field, as the changed scroll speed shows.
TEST(OtherPage, APlaceholderOfOtherThanOneCharacterKeepsTheOldOne) {
  for (const char* text : {"", "ab", "###"}) {
    RenderSettings render;
    EditorSettings editor;
    int32_t tabSize = 8;
    OtherPageFields fields = otherPageFieldsOf(render, editor, tabSize);
    fields.crPlaceholder = text;
    fields.scrollSpeed = 40;
    takeOtherPageFields(fields, render, editor, tabSize);
    EXPECT_EQ(0xB6, render.crChar) << '"' << text << '"';
    EXPECT_EQ(40, render.scrollSpeed) << "the other fields are still taken";
  }
}

// Blanks around the digits are allowed, but not between them, and signs are refused even before a
// valid digit. Zero is accepted, and 999 is the largest value since 1000 has four digits. The last
// row would not fit an int32_t and is refused as well.
TEST(OtherPage, TabSizeIsTakenOnlyWhenItIsANumber) {
  const struct {
    const char* text;
    bool taken;
    int32_t value;
  } cases[] = {
      {"4", true, 4},    {" 12 ", true, 12}, {"0", true, 0},      {"999", true, 999},
      {"", false, 0},    {"  ", false, 0},   {"abc", false, 0},   {"4x", false, 0},
      {"-3", false, 0},  {"+3", false, 0},   {"1 2", false, 0},   {"1000", false, 0},
      {"99999999999", false, 0},
  };
  for (const auto& c : cases) {
    RenderSettings render;
    EditorSettings editor;
    int32_t tabSize = 8;
    OtherPageFields fields = otherPageFieldsOf(render, editor, tabSize);
    fields.tabSize = c.text;
    takeOtherPageFields(fields, render, editor, tabSize);
    // A refused text must leave the starting 8, a value that no accepted row yields.
    EXPECT_EQ(c.taken ? c.value : 8, tabSize) << '"' << c.text << '"';
  }
}

TEST(OtherPage, PrinterScaleIsShownAsAPercentage) {
  EXPECT_EQ("75%", printerScaleText(75));
  EXPECT_EQ("100%", printerScaleText(100));
}

}  // namespace
}  // namespace zede::wren
