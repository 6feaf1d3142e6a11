// A document printed on a recording printer with fonts of fixed sizes:
// which lines land on which page and column, the header and page number,
// frames, clipping, odd/even pages and the selection.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "print_run.h"
#include "test_support.h"
#include "view_fakes.h"

namespace zede::wren::test {
namespace {

// One page as the tests read it back. Bytes and frames are stored already shifted by the origin in
// force when they were drawn; clips are stored as passed, since clip() takes page coordinates
// itself.
struct PrintedPage {
  std::vector<DrawnText> bytes;  // page coordinates
  std::vector<DrawnRect> frames;
  std::vector<DrawnRect> clips;
};

// Records what a printer receives, each byte moved to where it lands on
// the page.
class RecordingPrinter : public PrintDevice {
 public:
  // The surface the run draws on. It splits each text into single bytes, so that a test can ask
  // where one byte landed, and files them under the page the printer has open.
  class PageSurface : public RecordingSurface {
   public:
    explicit PageSurface(RecordingPrinter& printer) : printer_(&printer) {}
    void drawText(int32_t x, int32_t y, const char* text, const int32_t* advances,
                  int32_t count) override {
      // With the origin at 360, text at x 20 and advances of 120 is recorded at 380, 500, 620. The
      // colour needs this-> because the parameter has the same name.
      for (int32_t i = 0; i < count; ++i) {
        printer_->page().bytes.push_back({x + printer_->originX, y + printer_->originY,
                                          std::string(1, text[i]), font, this->text, back,
                                          opaqueNow});
        x += advances[i];
      }
    }
    void frameRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override {
      int32_t dx = printer_->originX, dy = printer_->originY;
      // A frame has no colour argument, so the current text colour is kept with it for the frame
      // test to check.
      printer_->page().frames.push_back({left + dx, top + dy, right + dx, bottom + dy, text, true});
    }

   private:
    RecordingPrinter* printer_;
  };

  RenderSurface& surface() override { return surface_; }
  void startJob(const std::string& name) override { jobs.push_back(name); }
  void endJob() override { ++endedJobs; }
  // Starting a page inside another, or ending one that is not open, fails the test. Only pages
  // that reach the printer are counted here, while printDocument returns all those laid out.
  void startPage() override {
    EXPECT_FALSE(inPage);
    pages.emplace_back();
    inPage = true;
  }
  void endPage() override {
    EXPECT_TRUE(inPage);
    inPage = false;
  }
  void setOrigin(int32_t x, int32_t y) override {
    originX = x;
    originY = y;
  }
  void clip(int32_t left, int32_t top, int32_t right, int32_t bottom) override {
    page().clips.push_back({left, top, right, bottom, 0, false});
  }
  // Clipping is recorded but not applied: bytes outside the rectangle still reach the page, which
  // the test of the too tall line relies on.
  void unclip() override {}

  // The page being drawn on. Drawing with no page open is reported as a failure and goes to a
  // spare page, because back() on an empty vector would be undefined and could take the whole test
  // program down.
  PrintedPage& page() {
    if (!inPage) {
      ADD_FAILURE() << "drawn outside a page";
      static PrintedPage nowhere;
      return nowhere;
    }
    return pages.back();
  }

  std::vector<std::string> jobs;
  int endedJobs = 0;
  std::vector<PrintedPage> pages;
  bool inPage = false;
  int32_t originX = 0, originY = 0;

 private:
  // Holds a pointer to this printer, so the surface of a copied printer would still record into
  // the one it was copied from.
  PageSurface surface_{*this};
};

// Two columns 5000 wide, ten Code lines (270 each) high, under a header
// line of 400 (the Big comments font of the fixed fonts).
PageGeometry twoColumns() {
  PageGeometry page;
  page.left = 360;
  page.top = 1080;
  // Two columns and the gap between them: 2 x 5000 + 240.
  page.textWidth = 10240;
  page.columns = 2;
  page.columnWidth = 5000;
  page.columnPitch = 5240;
  page.headerHeight = 400;
  page.columnTextHeight = 10 * 270;
  // The 120 is 60 between header and columns and 60 between columns and footer. The column text
  // then runs from 1540 to 4240, exactly the 2700 of ten lines, and the footer stands at 4300.
  page.textHeight = page.columnTextHeight + 2 * 400 + 120;
  return page;
}

// "L001" to "L<count>", one per line.
std::string numberedLines(int count) {
  std::string text;
  char line[16];
  for (int i = 1; i <= count; ++i) {
    // Four bytes before the newline, the length linesByColumn reads back. The newline after the
    // last number leaves one more, empty line in the document, the one with the end mark.
    std::snprintf(line, sizeof line, "L%03d\n", i);
    text += line;
  }
  return text;
}

// Holds the document, view, settings and printer of one test. A test loads a text, changes view or
// settings if it needs to, calls print() and reads the recorded pages.
class PrintRunTest : public ::testing::Test {
 protected:
  PrintRunTest() : renderer(settings, fonts) {}

  void load(const std::string& text, const std::string& name = "a.txt") {
    fill(document, name, text);
    view.document = &document;
    view.caret = document.cursorAt(0);
  }
  // Every job field is set anew, so a second print in one test inherits no option from the first.
  // The recorded pages are not cleared; a test printing twice does that itself.
  int32_t print(int32_t oddEven = 0, bool frame = false, bool selectionOnly = false) {
    job.name = "a.txt";
    job.page = twoColumns();
    job.oddEven = oddEven;
    job.frame = frame;
    job.selectionOnly = selectionOnly;
    return printDocument(renderer, view, printer, job);
  }
  // The drawn texts of a page that start a line of the document, by
  // column (from their x), in order.
  std::map<int, std::vector<std::string>> linesByColumn(const PrintedPage& page) {
    std::map<int, std::vector<std::string>> columns;
    const PageGeometry geometry = twoColumns();
    for (size_t i = 0; i < page.bytes.size(); ++i) {
      const DrawnText& byte = page.bytes[i];
      // The Code font keeps the header and the page number out. An L starts a numbered line, and
      // its three digits are the next bytes recorded.
      if (byte.bytes != "L" || byte.font != kFontCode) continue;
      std::string text;
      for (size_t k = i; k < page.bytes.size() && k < i + 4; ++k) text += page.bytes[k].bytes;
      // The text starts 20 inside its column: x 5620 gives (5620 - 360) / 5240 = 1, the second
      // column. The check after it catches a line that starts anywhere else in the column.
      int column = (byte.x - geometry.left) / geometry.columnPitch;
      EXPECT_EQ(byte.x, geometry.left + column * geometry.columnPitch + 20) << text;
      columns[column].push_back(text);
    }
    return columns;
  }
  // The header or footer texts of a page: Big comments bytes on one row.
  std::string textAt(const PrintedPage& page, int32_t y) {
    std::string text;
    for (const DrawnText& byte : page.bytes)
      if (byte.font == kFontBigComments && byte.y == y) text += byte.bytes;
    return text;
  }

  // Settings and fonts are declared before the renderer because members are built in that order
  // and its constructor is given both.
  RenderSettings settings;
  FontSet fonts = fixedFonts();
  Renderer renderer;
  Document document;
  RenderView view;
  RecordingPrinter printer;
  PrintJob job;
};

// Twenty lines fit on a page, so 45 make two full pages and five lines in the first column of the
// third.
TEST_F(PrintRunTest, ColumnsFillTopToBottomThenLeftToRight) {
  load(numberedLines(45));
  EXPECT_EQ(print(), 3);
  ASSERT_EQ(printer.pages.size(), 3u);
  auto first = linesByColumn(printer.pages[0]);
  ASSERT_EQ(first[0].size(), 10u);
  EXPECT_EQ(first[0].front(), "L001");
  EXPECT_EQ(first[0].back(), "L010");
  ASSERT_EQ(first[1].size(), 10u);
  EXPECT_EQ(first[1].front(), "L011");
  EXPECT_EQ(first[1].back(), "L020");
  auto last = linesByColumn(printer.pages[2]);
  ASSERT_EQ(last[0].size(), 5u);
  EXPECT_EQ(last[0].front(), "L041");
  // Asked with count() because operator[] would add the missing column and hide that nothing was
  // printed there.
  EXPECT_EQ(last.count(1), 0u);
  // The first line of the first column sits 60 below the header line;
  // every later column continues 1 twip higher, the twip its y origin grew
  // by past the lines already printed.
  const PageGeometry page = twoColumns();
  const int32_t textTop = page.top + page.headerHeight + 60;
  // The y of the first Code byte at the column's left edge, or -1, which no expected position
  // equals.
  auto topOf = [&](const PrintedPage& printed, int column) {
    for (const DrawnText& byte : printed.bytes)
      if (byte.font == kFontCode && byte.x == page.left + column * page.columnPitch + 20)
        return byte.y;
    return -1;
  };
  EXPECT_EQ(topOf(printer.pages[0], 0), textTop);
  EXPECT_EQ(topOf(printer.pages[0], 1), textTop - 1);
  EXPECT_EQ(topOf(printer.pages[1], 0), textTop - 1);
  EXPECT_EQ(printer.jobs, std::vector<std::string>{"a.txt"});
  EXPECT_EQ(printer.endedJobs, 1);
}

// Three pages keep every number to one digit, so the footer's x is the same on each: 360 + 5120 -
// 70 = 5410.
TEST_F(PrintRunTest, EveryPageHasTheNameAtTheTopAndItsNumberCentredAtTheBottom) {
  load(numberedLines(45));
  print();
  const PageGeometry page = twoColumns();
  const int32_t footer = page.top + page.textHeight - page.headerHeight;
  for (size_t n = 0; n < printer.pages.size(); ++n) {
    const PrintedPage& printed = printer.pages[n];
    EXPECT_EQ(textAt(printed, page.top), "a.txt");
    EXPECT_EQ(textAt(printed, footer), std::to_string(n + 1));
    for (const DrawnText& byte : printed.bytes) {
      if (byte.font != kFontBigComments) continue;
      EXPECT_EQ(byte.text, kBlack);
      EXPECT_FALSE(byte.opaque);
      // One digit 140 wide, centred on the text's middle.
      if (byte.y == footer) {
        EXPECT_EQ(byte.x, page.left + page.textWidth / 2 - 70);
      }
      if (byte.y == page.top && byte.bytes == "a") {
        EXPECT_EQ(byte.x, page.left);
      }
    }
    EXPECT_TRUE(printed.frames.empty());
  }
}

// The return value counts all five pages, the printer sees three. Page 3 can only start at L041 if
// page 2, though not printed, was measured and took its twenty lines.
TEST_F(PrintRunTest, OddPagesOnlyLayOutEveryPageButPrintOneThreeAndFive) {
  load(numberedLines(90));  // five pages of twenty lines, the last half full
  EXPECT_EQ(print(1), 5);
  ASSERT_EQ(printer.pages.size(), 3u);
  const PageGeometry page = twoColumns();
  const int32_t footer = page.top + page.textHeight - page.headerHeight;
  const char* numbers[] = {"1", "3", "5"};
  const char* firstLines[] = {"L001", "L041", "L081"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(textAt(printer.pages[i], footer), numbers[i]);
    EXPECT_EQ(linesByColumn(printer.pages[i])[0].front(), firstLines[i]);
  }
}

// Page 2 holds L021 to L040 and page 4 L061 to L080, so the last line of the second printed sheet
// is L080.
TEST_F(PrintRunTest, EvenPagesOnlyPrintTwoAndFour) {
  load(numberedLines(90));
  EXPECT_EQ(print(2), 5);
  ASSERT_EQ(printer.pages.size(), 2u);
  const PageGeometry page = twoColumns();
  const int32_t footer = page.top + page.textHeight - page.headerHeight;
  EXPECT_EQ(textAt(printer.pages[0], footer), "2");
  EXPECT_EQ(linesByColumn(printer.pages[0])[0].front(), "L021");
  EXPECT_EQ(textAt(printer.pages[1], footer), "4");
  EXPECT_EQ(linesByColumn(printer.pages[1])[1].back(), "L080");
}

// Twelve lines reach into the second column. The frame lies 20 outside the clip rectangle on every
// side: 1520 to 4260 down the page, against 1540 to 4240 for the text.
TEST_F(PrintRunTest, FramesOutlineEachColumnBetweenHeaderAndFooter) {
  load(numberedLines(12));
  print(0, true);
  ASSERT_EQ(printer.pages.size(), 1u);
  const PageGeometry page = twoColumns();
  const auto& frames = printer.pages[0].frames;
  ASSERT_EQ(frames.size(), 2u);
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(frames[c].left, page.left + c * page.columnPitch);
    EXPECT_EQ(frames[c].right, page.left + c * page.columnPitch + page.columnWidth);
    EXPECT_EQ(frames[c].top, page.top + page.headerHeight + 40);
    EXPECT_EQ(frames[c].bottom, page.top + page.textHeight - page.headerHeight - 40);
    EXPECT_EQ(frames[c].fill, kBlack);
  }
}

// For the first column this is 380 to 5340 across, the 4960 of text width that the wrapping of
// long lines is worked out from.
TEST_F(PrintRunTest, EachColumnIsClippedToItsTextArea) {
  load(numberedLines(12));
  print();
  const PageGeometry page = twoColumns();
  const auto& clips = printer.pages[0].clips;
  ASSERT_EQ(clips.size(), 2u);
  for (int c = 0; c < 2; ++c) {
    int32_t left = page.left + c * page.columnPitch;
    EXPECT_EQ(clips[c].left, left + 20);
    EXPECT_EQ(clips[c].right, left + page.columnWidth - 20);
    EXPECT_EQ(clips[c].top, page.top + page.headerHeight + 60);
    EXPECT_EQ(clips[c].bottom, page.top + page.textHeight - page.headerHeight - 60);
  }
}

// The long line does not fit under "first", so it moves to the second column, overflows it and
// leaves "after" to the next page.
TEST_F(PrintRunTest, ALineTallerThanTheColumnStandsAloneAndPrintingGoesOn) {
  // 4960 of text width at 120 a byte: 41 bytes a row, so 1000 bytes take
  // 25 rows, far more than the column's ten.
  load("first\n" + std::string(1000, 'w') + "\nafter\n");
  EXPECT_EQ(print(), 2);
  ASSERT_EQ(printer.pages.size(), 2u);
  const PageGeometry page = twoColumns();
  const int32_t secondColumn = page.left + page.columnPitch + 20;
  int32_t lowest = 0;
  bool inFirstColumn = false;
  // The 25 rows need 6750 of height where the column has 2700, so the last ones are recorded far
  // below the clip's bottom at 4240.
  for (const DrawnText& byte : printer.pages[0].bytes) {
    if (byte.bytes != "w") continue;
    if (byte.x < secondColumn) inFirstColumn = true;
    lowest = std::max(lowest, byte.y);
  }
  EXPECT_FALSE(inFirstColumn);
  // Drawn below the column's bottom, where the clip cuts it.
  EXPECT_GT(lowest, printer.pages[0].clips[1].bottom);
  bool afterOnSecondPage = false;
  for (const DrawnText& byte : printer.pages[1].bytes)
    if (byte.bytes == "a" && byte.x == page.left + 20 && byte.font == kFontCode)
      afterOnSecondPage = true;
  EXPECT_TRUE(afterOnSecondPage);
}

// Unwrapped, the 1000 bytes are 120000 wide and run far past the column, but take only one row, so
// "next" still fits on the same page.
TEST_F(PrintRunTest, WithoutPrintWordWrapALongLineIsOneRow) {
  settings.printWordWrap = false;
  load(std::string(1000, 'w') + "\nnext\n");
  print();
  ASSERT_EQ(printer.pages.size(), 1u);
  const int32_t top = twoColumns().top + twoColumns().headerHeight + 60;
  for (const DrawnText& byte : printer.pages[0].bytes)
    if (byte.bytes == "w") {
      EXPECT_EQ(byte.y, top);
    }
}

// Both ends lie inside a line, yet L025 and L070 are printed whole. The 46 lines fill two pages
// and leave six lines for the third.
TEST_F(PrintRunTest, TheSelectionPrintsFromItsFirstLineToItsLastNumberedFromOne) {
  load(numberedLines(90));
  view.selectionActive = true;
  view.selectionStart = document.lineStart(24) + 2;  // in L025
  view.selectionEnd = document.lineStart(69) + 1;    // in L070
  EXPECT_EQ(print(0, false, true), 3);  // 46 lines
  ASSERT_EQ(printer.pages.size(), 3u);
  const PageGeometry page = twoColumns();
  const int32_t footer = page.top + page.textHeight - page.headerHeight;
  EXPECT_EQ(textAt(printer.pages[0], footer), "1");
  EXPECT_EQ(linesByColumn(printer.pages[0])[0].front(), "L025");
  auto last = linesByColumn(printer.pages[2]);
  EXPECT_EQ(last[0].back(), "L070");
  EXPECT_EQ(last[0].size(), 6u);
}

// Page 1 is not printed but takes L025 to L044, so the only sheet holds L045 to L064. Measured
// from the document's start, it would begin elsewhere.
TEST_F(PrintRunTest, TheSelectionWithEvenPagesMeasuresTheLeftOutPageOverItsOwnLines) {
  load(numberedLines(90));
  view.selectionActive = true;
  view.selectionStart = document.lineStart(24);
  view.selectionEnd = document.lineStart(69);
  EXPECT_EQ(print(2, false, true), 3);
  ASSERT_EQ(printer.pages.size(), 1u);
  auto columns = linesByColumn(printer.pages[0]);
  EXPECT_EQ(columns[0].front(), "L045");
  EXPECT_EQ(columns[1].back(), "L064");
}

TEST_F(PrintRunTest, ColoursOnlyWithPrintColor) {
  load("LOOP: MOVE #1,A ; count\n", "a.asm");
  print();
  for (const DrawnText& byte : printer.pages[0].bytes) EXPECT_EQ(byte.text, kBlack);
  settings.printColour = true;
  // The recorder appends, so without this the loop below would read the black page of the first
  // run again.
  printer.pages.clear();
  print();
  bool coloured = false;
  for (const DrawnText& byte : printer.pages[0].bytes)
    if (byte.bytes == "L" && byte.font == kFontCode)
      coloured = byte.text == settings.colours[kClassLabels];
  EXPECT_TRUE(coloured);
}

// The height set on L004 would push lines out of the first column if it were kept: 9 x 270 + 999 =
// 3429, more than 2700.
TEST_F(PrintRunTest, LineHeightsAreResetAfterPrinting) {
  load(numberedLines(30));
  document.line(3).height = 999;  // as the screen measured it
  print();
  for (int32_t i = 0; i < document.lineCount(); ++i) EXPECT_EQ(document.line(i).height, 0) << i;
  // 999 was dropped before: the page took 20 lines of 270.
  EXPECT_EQ(linesByColumn(printer.pages[0])[1].back(), "L020");
}

// Twenty lines fill both columns exactly. The empty line left over has nothing but the end mark,
// and that alone must not start a page.
TEST_F(PrintRunTest, TheEndMarkAfterAFullPageTakesNoSheetOfItsOwn) {
  load(numberedLines(20));  // the end mark's line is the 21st
  EXPECT_EQ(print(), 1);
  EXPECT_EQ(printer.pages.size(), 1u);
}

TEST_F(PrintRunTest, ALineAfterAFullPageStartsTheNext) {
  load(numberedLines(21));
  EXPECT_EQ(print(), 2);
  // at() throws if the second page is missing, since the check above does not stop the test.
  EXPECT_EQ(linesByColumn(printer.pages.at(1))[0].front(), "L021");
}

// Fills the job by hand because print() would put the usual geometry back. The run has to stop
// after one page and still end the job, although no column can take a line.
TEST_F(PrintRunTest, APageWithNoRoomForTextEndsTheRun) {
  load(numberedLines(5));
  job.name = "a.txt";
  job.page = twoColumns();
  job.page.columnTextHeight = -100;  // margins larger than the paper
  EXPECT_EQ(printDocument(renderer, view, printer, job), 1);
  EXPECT_EQ(printer.endedJobs, 1);
}

}  // namespace
}  // namespace zede::wren::test
