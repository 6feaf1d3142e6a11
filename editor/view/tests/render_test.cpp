// The renderer drawing onto a recording surface with fonts of fixed widths:
// where each byte lands, in which font and colour, and how high lines are.
#include <gtest/gtest.h>

#include "platform_hooks.h"
#include "test_support.h"
#include "view_fakes.h"

namespace zede::wren::test {
namespace {

constexpr int32_t kText = kGutterWidth;  // x of a line's first byte on the screen

class FakePictures : public PictureLoader {
 public:
  PictureHandle load(const std::string& path, int kind) override {
    // The handle is a mere non-null value that stands for a loaded picture; it must not be
    // followed as a pointer.
    return loads ? reinterpret_cast<PictureHandle>(1) : nullptr;
  }
  void release(PictureHandle, int) override {}
  bool loads = true;
};

class RenderTest : public ::testing::Test {
 protected:
  // The renderer keeps pointers to settings and fonts, so a test can change a setting at any time
  // before it paints and the change is seen.
  RenderTest() : renderer(settings, fonts) {}

  // Has to run before load(): the picture of an \image line is fetched while the text is filled
  // in, through the hooks the document has at that moment.
  void usePictures() {
    hooks.pictures = &pictures;
    document.setHooks(hooks);
  }

  void load(const std::string& name, const std::string& text) {
    fill(document, name, text);
    view.document = &document;
    view.caret = document.cursorAt(0);
    view.clientWidth = 20000;
    view.clientHeight = 10000;
  }
  // The whole window painted as the screen paints it.
  int32_t paint() {
    // Without this a second paint in the same test could find texts recorded by the first.
    surface.bytes.clear();
    surface.rects.clear();
    surface.pictures.clear();
    PageRequest page;
    page.mode = kPageScreen;
    page.surface = &surface;
    // The two scroll offsets go in differently: x is an origin, so it is negated, while y says how
    // far down the laid-out document the request begins.
    page.x = -view.horizontalScroll;
    page.y = view.verticalScroll;
    page.width = view.clientWidth;
    page.height = view.clientHeight;
    return renderer.renderPage(page, view);
  }
  // Where the caret stands, as the view asks.
  PageRequest caretPlace() {
    // The answer comes back in pointX and pointY, measured from the top left of the text without
    // gutter or scroll offset: byte 4 of a line gives x 480.
    PageRequest caret;
    caret.mode = kPageCaretPos;
    caret.surface = &surface;
    caret.width = view.clientWidth;
    renderer.renderPage(caret, view);
    return caret;
  }
  const DrawnText& drawn(const std::string& text) {
    const DrawnText* found = surface.find(text);
    if (!found) {
      // Reports the miss and returns a record with impossible values, so the test goes on to its
      // other checks instead of following a null pointer. It is static because the caller gets a
      // reference.
      static DrawnText none{-1, -1, "", -1, 0, 0, false};
      ADD_FAILURE() << "\"" << text << "\" was not drawn";
      return none;
    }
    return *found;
  }

  RenderSettings settings;
  FontSet fonts = fixedFonts();
  Renderer renderer;
  // Before the document, which lets its pictures go when it ends.
  FakePictures pictures;
  DocumentHooks hooks;
  Document document;
  RenderView view;
  RecordingSurface surface;
};

// MOVE starts at byte 6 and the semicolon at byte 16. The comment's x is still counted in code
// widths of 120, since all before it is in the Code font.
TEST_F(RenderTest, OrdinaryLinesTakeTheirClassColoursAndTheCommentsFont) {
  load("a.asm", "LOOP: MOVE #1,A ; count\n");
  paint();
  const auto& colours = settings.colours;
  EXPECT_EQ(drawn("LOOP").x, kText);
  EXPECT_EQ(drawn("LOOP").text, colours[kClassLabels]);
  EXPECT_EQ(drawn("LOOP").font, kFontCode);
  EXPECT_EQ(drawn("MOVE").x, kText + 6 * 120);
  EXPECT_EQ(drawn("MOVE").text, colours[kClassMnemonics]);
  EXPECT_EQ(drawn("#1,A").text, colours[kClassOperands]);
  // The comment in the smaller Comments font, lowered onto the shared line.
  const DrawnText& comment = drawn("; count");
  EXPECT_EQ(comment.font, kFontComments);
  EXPECT_EQ(comment.text, colours[kClassComments]);
  EXPECT_EQ(comment.x, kText + 16 * 120);
  EXPECT_EQ(comment.y, 15);
  EXPECT_EQ(drawn("LOOP").y, 0);
  EXPECT_EQ(document.line(0).height, 270);
}

// In the fixed fonts the Comments font is the one lowered to fit. The copy turns this round, with
// Code the lower font: both take the height 241, Code is moved down by half the difference and the
// taller font keeps offset 0.
TEST_F(RenderTest, CodeAndCommentsShareTheLargerLineHeight) {
  EXPECT_EQ(fonts[kFontCode].lineHeight, 270);
  EXPECT_EQ(fonts[kFontComments].lineHeight, 270);
  EXPECT_EQ(fonts[kFontComments].offset, 15);
  EXPECT_EQ(fonts[kFontCode].offset, 0);
  FontSet taller = fixedFonts();
  taller[kFontCode].lineHeight = 200;
  taller[kFontComments].lineHeight = 241;
  taller[kFontComments].offset = 0;
  alignCodeAndComments(taller);
  EXPECT_EQ(taller[kFontCode].lineHeight, 241);
  EXPECT_EQ(taller[kFontCode].offset, 20);  // 41 / 2, truncated
  EXPECT_EQ(taller[kFontComments].offset, 0);
}

// The whole line is drawn, backslash and name included, and it takes the 270 of a code line
// instead of the 540 of a title.
TEST_F(RenderTest, WithTheFolioDisplayOffADirectiveIsCodeAsTyped) {
  settings.folioWysiwyg = false;
  // Text: the assembler would colour the directive as a comment.
  load("a.txt", "\\title:Hello\n");
  paint();
  const DrawnText& line = drawn("\\title:Hello");
  EXPECT_EQ(line.x, kText);
  EXPECT_EQ(line.font, kFontCode);
  EXPECT_EQ(document.line(0).height, 270);
}

// The directive's name is left out and its text starts at the left edge. The next line at 540
// shows that the title font sets the height of the line.
TEST_F(RenderTest, ATitleShowsOnlyItsTextInTheTitlesFont) {
  load("a.asm", "\\title:Overview\nNOP\n");
  paint();
  EXPECT_EQ(surface.find("title"), nullptr);
  const DrawnText& title = drawn("Overview");
  EXPECT_EQ(title.x, kText);
  EXPECT_EQ(title.font, kFontTitles);
  EXPECT_EQ(title.text, kBlack);
  EXPECT_EQ(drawn("NOP").y, 540);
}

TEST_F(RenderTest, ABoxedLabelIsDrawnOnGreyAndItsBoxClosesAtTheBar) {
  load("a.asm", "\\const:NAME|text\n");
  paint();
  const DrawnText& label = drawn(" Constants ");
  EXPECT_EQ(label.x, kText);
  EXPECT_EQ(label.back, kLightGrey);
  EXPECT_TRUE(label.opaque);
  EXPECT_EQ(label.font, kFontDescriptions);
  // The label has 11 bytes with its blanks, 150 twips each, so it ends at 240 + 1650 = 1890. NAME
  // follows one blank later at 2040, the box closes at 2790 and "text" starts at 2940.
  const int32_t labelEnd = kText + 11 * 150;
  EXPECT_EQ(drawn("NAME").x, labelEnd + 150);
  EXPECT_EQ(drawn("NAME").back, kWhite);
  EXPECT_EQ(surface.find("|"), nullptr);
  // The box: from the label's end to one blank past NAME, the height of the line.
  const DrawnRect* box = nullptr;
  for (const DrawnRect& rect : surface.rects)
    if (rect.framed) box = &rect;
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->left, labelEnd);
  EXPECT_EQ(box->right, labelEnd + 150 + 4 * 150 + 150);
  EXPECT_EQ(box->top, 0);
  EXPECT_EQ(box->bottom, 400);
  EXPECT_EQ(drawn("text").x, box->right + 150);
}

// Both texts start at 550 from the left edge although " In:" has four bytes and " Mod:" five, so
// the texts stand in one column.
TEST_F(RenderTest, InOutModTextStartsAtFiveWidthsOfA) {
  load("a.asm", "\\in:register\n\\mod:A,B\n");
  paint();
  EXPECT_EQ(drawn(" In:").x, kText);
  EXPECT_EQ(drawn(" In:").font, kFontInOutMod);
  EXPECT_EQ(drawn("register").x, kText + 5 * 110);
  EXPECT_EQ(drawn(" Mod:").y, 280);
  EXPECT_EQ(drawn("A,B").x, kText + 5 * 110);
}

// The number before the bar is a column in widths of the Code font, 120 twips, although the
// message itself is drawn in its own font. That puts it at the same x as byte 12 of a code line.
TEST_F(RenderTest, AnErrorMessageStandsAtItsColumnInTheErrorsColour) {
  load("a.asm", "\\error:12|undefined symbol\n");
  paint();
  EXPECT_EQ(surface.find("12"), nullptr);
  const DrawnText& message = drawn("undefined symbol");
  EXPECT_EQ(message.x, kText + 12 * 120);
  EXPECT_EQ(message.font, kFontErrorMessages);
  EXPECT_EQ(message.text, settings.colours[kClassErrors]);
}

// At 20 twips a pixel the picture is 10000 by 4000. The window leaves 6000 beside the gutter, so
// both sides shrink to six tenths, and the line takes the scaled height of 2400.
TEST_F(RenderTest, APictureWiderThanTheWindowIsScaledToItsWidth) {
  usePictures();
  load("a.asm", "\\image:logo.bmp\nNOP\n");
  view.clientWidth = 300 * 20 + kGutterWidth;
  surface.pictureWidthPixels = 500;
  surface.pictureHeightPixels = 200;
  // These stop the test early if the picture was not loaded, since painting would then show the
  // file name instead.
  ASSERT_NE(document.findAttachment(0), nullptr);
  ASSERT_NE(document.findAttachment(0)->picture, nullptr);
  paint();
  ASSERT_EQ(surface.pictures.size(), 1u);
  const DrawnRect& picture = surface.pictures[0];
  EXPECT_EQ(picture.left, kText);
  EXPECT_EQ(picture.right - picture.left, 6000);
  EXPECT_EQ(picture.bottom - picture.top, 2400);
  EXPECT_EQ(document.line(0).height, 2400);
  EXPECT_EQ(drawn("NOP").y, 2400);
}

TEST_F(RenderTest, APictureThatFailedToLoadShowsItsFileNameAsABigComment) {
  usePictures();
  // Set before load(), which is when the loader is asked.
  pictures.loads = false;
  load("a.asm", "\\image:logo.bmp\n");
  paint();
  EXPECT_TRUE(surface.pictures.empty());
  EXPECT_EQ(drawn("logo.bmp").font, kFontBigComments);
  EXPECT_EQ(drawn("logo.bmp").x, kText);
}

// The mark and the blank after it use up two widths of each continuation row, so such a row holds
// fewer bytes than the first. Three marks mean four rows, and the next line starts below all of
// them.
TEST_F(RenderTest, WordWrapContinuesALongLineOnRowsThatBeginWithTheWrapMark) {
  settings.editWordWrap = true;
  load("a.txt", std::string(30, 'x') + "\nend\n");
  view.clientWidth = kGutterWidth + 10 * 120 + 60;  // ten bytes and a half
  paint();
  int32_t rows = 0;
  for (const DrawnText& text : surface.bytes)
    if (text.bytes == "\xBB") {
      EXPECT_EQ(text.x, kText);
      ++rows;
    }
  // Rows after the first hold 10.5 - 2 (the mark and a blank) = 8 bytes.
  // 30 = 10 + 8 + 8 + 4.
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(document.line(0).height, 4 * 270);
  EXPECT_EQ(drawn("end").y, 4 * 270);
  // Entries 0 to 9 are the first row and entry 10 is the wrap mark, so entry 11 is the first x of
  // the second row, drawn two widths in.
  const DrawnText& second = surface.bytes[11];
  EXPECT_EQ(second.bytes, "x");
  EXPECT_EQ(second.x, kText + 2 * 120);
  EXPECT_EQ(second.y, 270);
}

// Only the first line ends in a line feed, so only it gets the mark; the end-of-file text follows
// directly behind "cd".
TEST_F(RenderTest, EndOfLineAndEndOfFileMarksOnlyWhenAskedFor) {
  load("a.txt", "ab\ncd");
  paint();
  EXPECT_EQ(surface.find("\xB6"), nullptr);
  EXPECT_EQ(surface.find("EOF"), nullptr);
  settings.displayEol = true;
  settings.displayEof = true;
  paint();
  EXPECT_EQ(drawn("\xB6").x, kText + 2 * 120);
  EXPECT_EQ(drawn("\xB6").y, 0);
  const DrawnText& eof = drawn("EOF");
  EXPECT_EQ(eof.x, kText + 2 * 120);
  EXPECT_EQ(eof.y, 270);
  EXPECT_EQ(eof.text, kEofColour);
  EXPECT_EQ(eof.back, kWhite);
  // The text has no capital E, so counting that byte counts the end-of-file marks: one for the
  // document, not one for each line.
  int eofs = 0;
  for (const DrawnText& text : surface.bytes) eofs += text.bytes == "E";
  EXPECT_EQ(eofs, 1);
}

// The start lies behind the end, as after selecting backwards, and the renderer must put them in
// order: bytes 2 to 9 are selected, the end not included. White text is the complement of the
// black used outside the selection.
TEST_F(RenderTest, TheSelectionIsDrawnInvertedOnNavy) {
  load("a.txt", "abcdef\nghij\n");
  view.selectionActive = true;
  view.selectionStart = 9;  // "ij"... from the second line's third byte
  view.selectionEnd = 2;
  paint();
  EXPECT_EQ(drawn("ab").back, kWhite);
  EXPECT_EQ(drawn("ab").text, kBlack);
  EXPECT_EQ(drawn("cdef").back, kSelectionBack);
  EXPECT_EQ(drawn("cdef").text, kWhite);
  EXPECT_EQ(drawn("gh").back, kSelectionBack);
  EXPECT_EQ(drawn("ij").back, kWhite);
  EXPECT_EQ(drawn("ij").text, kBlack);
}

// A stop is every 4 * 120 = 480 twips. The b ends at 600, the first tab after it leads to 960 and
// the second to 1440, so a tab goes to the next stop and is not a fixed width.
TEST_F(RenderTest, TabsStopAtMultiplesOfTheTabWidth) {
  settings.tabSize = 4;
  load("a.txt", "a\tb\t\tc\n");
  paint();
  EXPECT_EQ(drawn("b").x, kText + 480);
  EXPECT_EQ(drawn("c").x, kText + 3 * 480);
}

// The sum has three parts because the last line feed leaves an empty third line. An edit sets the
// height of its own line to 0, meaning not measured, and lets the measures of other lines stand.
TEST_F(RenderTest, TheHeightCacheKeepsMeasuresUntilTheLineChanges) {
  load("a.asm", "\\title:T\nNOP\n");
  PageRequest page;
  page.mode = kPageMeasure;
  page.surface = &surface;
  page.width = 20000;
  page.height = 100000;
  EXPECT_EQ(renderer.renderPage(page, view), 540 + 270 + 270);
  EXPECT_EQ(document.line(0).height, 540);
  TextCursor cursor = document.cursorAt(1);
  document.insertChar(cursor, 'x');
  EXPECT_EQ(document.line(0).height, 0);
  EXPECT_EQ(document.line(1).height, 270);
}

// Going from point to caret, x includes the gutter; going from caret to point it does not, which
// is why the last check expects 480 alone. The second line begins at 4, so its column 4 is
// position 8.
TEST_F(RenderTest, ThePointAndTheCaretAnswerEachOther) {
  load("a.txt", "abc\nhello world\nz\n");
  PageRequest page;
  page.mode = kPagePoint;
  page.surface = &surface;
  page.width = view.clientWidth;
  page.height = view.clientHeight;
  page.pointX = kText + 4 * 120 + 10;  // inside the fifth byte
  page.pointY = 270 + 5;
  renderer.renderPage(page, view);
  EXPECT_EQ(view.caret.line, 1);
  EXPECT_EQ(view.caret.column, 4);
  EXPECT_EQ(view.caret.position, 8);
  page.pointX = kText + 100 * 120;  // beyond the end: before the LF
  page.pointY = 5;
  renderer.renderPage(page, view);
  EXPECT_EQ(view.caret.line, 0);
  EXPECT_EQ(view.caret.column, 3);
  page.pointY = 90000;  // below the text: the last line
  renderer.renderPage(page, view);
  EXPECT_EQ(view.caret.line, 3);

  view.caret = document.cursorAt(8);
  PageRequest caret = caretPlace();
  EXPECT_EQ(caret.pointX, 4 * 120);
  EXPECT_EQ(caret.pointY, 270);
}

TEST_F(RenderTest, TheScreenSkipsTheLinesAboveTheScrollOffset) {
  load("a.txt", "one\ntwo\nthree\nfour\n");
  view.verticalScroll = 2 * 270 + 100;
  paint();
  EXPECT_EQ(surface.find("one"), nullptr);
  EXPECT_EQ(drawn("three").y, -100);
  EXPECT_EQ(drawn("four").y, 170);
}

TEST_F(RenderTest, AChangeAboveTheWindowMovesWhatItShows) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "line" + std::to_string(i) + "\n";
  load("a.txt", text);
  view.verticalScroll = 20 * 270;
  paint();
  EXPECT_EQ(drawn("line20").y, 0);
  // Line 3 becomes a title, taller by 270 twips: line 20 moves down.
  TextCursor cursor = document.cursorAt(document.lineStart(3));
  document.insertText(cursor, "\\title:");
  paint();
  EXPECT_EQ(drawn("line20").y, 270);
  // A change below the window's top leaves the lines above it where they were.
  cursor = document.cursorAt(document.lineStart(30));
  document.insertText(cursor, "\\title:");
  paint();
  EXPECT_EQ(drawn("line20").y, 270);
  EXPECT_EQ(drawn("line29").y, 270 + 9 * 270);
  EXPECT_EQ(drawn("line30").y, 270 + 10 * 270);
  // The caret's place follows the same way.
  view.caret = document.cursorAt(document.lineStart(35));
  EXPECT_EQ(caretPlace().pointY, 35 * 270 + 2 * 270);
  cursor = document.cursorAt(document.lineStart(1));
  document.insertText(cursor, "\\title:");
  EXPECT_EQ(caretPlace().pointY, 35 * 270 + 3 * 270);
}

// Each paint and caret lookup starts with the anchors the one before left behind, so the order of
// the lines matters: four steps go up, to the very first line, and the last jumps far down.
TEST_F(RenderTest, ScrollingBackUpFindsTheSameLinesAsAWalkFromTheTop) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += (i % 7 == 3 ? "\\title:line" : "line") + std::to_string(i) + "\n";
  load("a.txt", text);
  view.verticalScroll = 40 * 270 + 100;
  paint();
  view.caret = document.cursorAt(document.lineStart(50));
  // Lines 3, 10, 17, ... are titles, 540 high: y of line n is 270 n plus
  // 270 for each title above it.
  auto top = [](int n) { return 270 * n + 270 * ((n + 3) / 7); };
  EXPECT_EQ(caretPlace().pointY, top(50));
  for (int line : {30, 12, 3, 0, 44}) {
    view.verticalScroll = top(line);
    paint();
    EXPECT_EQ(drawn("line" + std::to_string(line)).y, 0) << line;
    view.caret = document.cursorAt(document.lineStart(line + 2));
    EXPECT_EQ(caretPlace().pointY, top(line + 2)) << line;
  }
}

// The tall line is 67770 twips high, more than sixteen bits can hold, so the stored height cannot
// be relied on for the top of the line below.
TEST_F(RenderTest, ALineTallerThanItsHeightFieldPutsTheLinesBelowWhereTheyBelong) {
  settings.editWordWrap = true;
  // Ten bytes on the first row, eight on each after it: 251 rows.
  load("a.txt", std::string(10 + 8 * 250, 'x') + "\nend\n");
  view.clientWidth = kGutterWidth + 10 * 120 + 60;
  const int32_t below = 251 * 270;  // past 65,535
  view.verticalScroll = below - 1000;
  paint();
  EXPECT_EQ(drawn("end").y, 1000);
  view.caret = document.cursorAt(document.lineStart(1));
  EXPECT_EQ(caretPlace().pointY, below);
  EXPECT_EQ(caretPlace().pointY, below);  // from where the last walk stopped
  // Back to the top and down again, so that the tall line is passed once more after it has been
  // measured.
  view.verticalScroll = 0;
  paint();
  view.verticalScroll = below - 1000;
  paint();
  EXPECT_EQ(drawn("end").y, 1000);
}

// A third line would end at 810, beyond the 600 allowed, so it is left for the next page, which is
// asked for by raising y by the height returned.
TEST_F(RenderTest, APageTakesOnlyWholeLinesAndATallerLineAlone) {
  load("a.txt", "one\ntwo\nthree\nfour\n");
  PageRequest page;
  page.mode = kPageMeasure;
  page.surface = &surface;
  page.width = 20000;
  page.height = 600;  // two lines and a bit
  EXPECT_EQ(renderer.renderPage(page, view), 540);
  EXPECT_EQ(page.nextLine, 2);
  page.y = 540;  // the next page
  EXPECT_EQ(renderer.renderPage(page, view), 540);
  EXPECT_EQ(page.nextLine, 4);
  page.y = 0;
  // Taking no line here would leave nextLine where it was, and a loop over the pages would not
  // end.
  page.height = 100;  // lower than any line: the first one comes alone
  EXPECT_EQ(renderer.renderPage(page, view), 270);
  EXPECT_EQ(page.nextLine, 1);
}

// The ends are in reverse order and inside their lines, yet both lines are printed whole. The
// first of them starts at the top of the paper, not at its place in the document.
TEST_F(RenderTest, PrintingTheSelectionTakesTheLinesItTouches) {
  load("a.txt", "one\ntwo\nthree\nfour\n");
  view.selectionActive = true;
  view.selectionStart = 9;  // in "three"
  view.selectionEnd = 5;    // in "two"
  PageRequest page;
  page.mode = kPagePrint;
  page.surface = &surface;
  page.width = 20000;
  page.height = 20000;
  page.selectionOnly = true;
  renderer.renderPage(page, view);
  EXPECT_EQ(surface.find("one"), nullptr);
  EXPECT_EQ(drawn("two").y, 0);
  EXPECT_EQ(drawn("three").y, 270);
  EXPECT_EQ(surface.find("four"), nullptr);
  // Paper has no gutter and no selection colours.
  EXPECT_EQ(drawn("two").x, 0);
  EXPECT_EQ(drawn("three").text, kBlack);
}

}  // namespace
}  // namespace zede::wren::test
