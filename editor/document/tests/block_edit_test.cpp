// A document whose text spans many blocks: edits and their undo against a
// plain string, and the readers of the text (saving, colouring, line
// classification) on lines at the ends of blocks.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "document.h"
#include "test_support.h"

namespace zede::wren::test {
namespace {

// Every document here cuts its text into blocks of about 16 bytes, so that
// a short text spans many of them.
constexpr size_t kBlockBytes = 16;

// Runs edits, undo, saves and line analysis on documents cut into 16-byte blocks and compares the
// results with something simpler: a plain string changed in step, or a document that holds one
// line alone. The text comes from sampleLines, goes in through fill under a name in the scratch
// folder, and is read back through bodyOf. The extension of that name matters where the result
// depends on the language, as with directives in a plain save. After changes and loads, linesAgree
// checks the line table against the text.
class BlockEditTest : public ::testing::Test {
 protected:
  ScratchDir dir;
};

// Lines of four to twelve bytes: blocks of 16 bytes end on every kind of
// place of a line.
std::string sampleLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "L" + std::to_string(i) + std::string(i % 9, 'x') + "\n";
  return text;
}

// The vector of earlier texts mirrors the document's undo stack, one entry for each record, so an
// undo must give back the text on top. The seeds are fixed, so a failing step can be run again
// from the seed and step number in the message.
TEST_F(BlockEditTest, RandomEditsAndUndosMatchAString) {
  // Eight bytes to draw from; the sizeof - 1 below leaves out the terminating zero. The line feed
  // stands twice, so about a quarter of the drawn bytes split a line.
  const char kBytes[] = "ab\n;.\\ \n";
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    Document document{DocumentStart{1, nullptr, kBlockBytes}};
    fill(document, dir.file("r.asm"), sampleLines(30));
    std::string model = bodyOf(document);
    // The text before each recorded change, newest last.
    std::vector<std::string> before;
    std::mt19937 random(seed);
    for (int step = 0; step < 1500; ++step) {
      int32_t body = static_cast<int32_t>(model.size());
      // With body + 1 the position can also fall on the end mark, where an insertion appends and a
      // deletion must change nothing.
      int32_t position = static_cast<int32_t>(random() % static_cast<unsigned>(body + 1));
      TextCursor cursor = document.cursorAt(position);
      size_t records = document.undoRecords().size();
      std::string previous = model;
      switch (random() % 6) {
        case 0: {
          char byte = kBytes[random() % (sizeof kBytes - 1)];
          document.insertChar(cursor, byte);
          model.insert(static_cast<size_t>(position), 1, byte);
          break;
        }
        case 1:
          document.deleteChar(cursor);
          if (position < body) model.erase(static_cast<size_t>(position), 1);
          break;
        case 2: {
          // Gives 1 to 40 bytes, so a single insertion can be longer than two blocks.
          std::string bytes(random() % 40 + 1, 'z');
          for (char& c : bytes) c = kBytes[random() % (sizeof kBytes - 1)];
          document.insertText(cursor, bytes.data(), bytes.size());
          model.insert(static_cast<size_t>(position), bytes);
          break;
        }
        case 3: {
          int32_t other = static_cast<int32_t>(random() % static_cast<unsigned>(body + 1));
          document.deleteRange(cursor, position, other);
          int32_t from = std::min(position, other), to = std::max(position, other);
          model.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
          EXPECT_EQ(cursor.position, from);
          break;
        }
        // Draws 4 and 5 both land here, so about a third of the steps undo.
        default: {
          // Undo, which puts the text back where an older change was.
          int32_t caret = document.undoLast();
          if (before.empty()) {
            EXPECT_EQ(caret, -1);
          } else {
            model = before.back();
            before.pop_back();
          }
          break;
        }
      }
      // Comparing the record counts keeps the two stacks in step whether or not a change that
      // altered nothing was recorded. An undo takes a record away and so pushes nothing.
      if (document.undoRecords().size() > records) before.push_back(previous);
      ASSERT_EQ(bodyOf(document), model) << "step " << step;
      ASSERT_TRUE(linesAgree(document)) << "step " << step;
    }
    // Both stacks must run out together, since back() needs an entry for each undo that succeeds.
    // The last text popped is the one from before the first recorded change.
    while (document.undoLast() >= 0) {
      model = before.back();
      before.pop_back();
    }
    EXPECT_EQ(bodyOf(document), model);
    EXPECT_EQ(model, sampleLines(30));
  }
}

TEST_F(BlockEditTest, UndoAfterEditsFarApartPutsTheCaretWhereTheChangeWas) {
  Document document{DocumentStart{1, nullptr, kBlockBytes}};
  fill(document, dir.file("u.txt"), sampleLines(40));
  const std::string original = bodyOf(document);
  int32_t middle = document.lineStart(20);
  int32_t end = document.length() - 1;
  TextCursor cursor = document.cursorAt(3);
  document.insertChar(cursor, 'a');
  // The insertion at 3 moved the text up by one, so this position now holds the final line feed
  // and no longer the end mark.
  cursor = document.cursorAt(end);
  document.insertChar(cursor, '\n');
  cursor = document.cursorAt(middle + 2);
  document.deleteChar(cursor);
  document.deleteRange(cursor, 10, middle + 30);
  // Undo runs newest first, so each caret is a position in the text as it stood when that change
  // was made, not in the original text.
  EXPECT_EQ(document.undoLast(), 10);
  EXPECT_EQ(document.undoLast(), middle + 3);  // after the byte put back
  EXPECT_EQ(document.undoLast(), end);
  EXPECT_EQ(document.undoLast(), 3);
  EXPECT_EQ(bodyOf(document), original);
  EXPECT_TRUE(linesAgree(document));
}

TEST_F(BlockEditTest, SavesWriteEveryLineWhateverBlockItIsIn) {
  Document document{DocumentStart{1, nullptr, kBlockBytes}};
  std::string text = sampleLines(12) + "\\title:Across|blocks\n" + sampleLines(5) + "\\b:x\nend";
  fill(document, dir.file("s.asm"), text);
  std::string expected;
  size_t start = 0;
  while (start <= text.size()) {
    size_t lf = text.find('\n', start);
    std::string line = text.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
    // A plain save puts "; " before a line that starts with a backslash and ends lines with CR LF.
    // The last line, "end", has no line feed and so gets no line end. For an empty line, line[0]
    // is the string's terminating zero.
    expected += (line[0] == '\\' ? "; " : "") + line + (lf == std::string::npos ? "" : "\r\n");
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
  ASSERT_TRUE(document.saveToFile(dir.file("plain.asm"), true));
  EXPECT_EQ(readFile(dir.file("plain.asm")), expected);

  // The full save adds a header block, which loading must strip again for the body to match.
  ASSERT_TRUE(document.saveToFile(dir.file("full.asm"), false));
  Document again{DocumentStart{1, nullptr, kBlockBytes}};
  nameWithLanguage(again, dir.file("full.asm"));
  ASSERT_TRUE(again.loadFromFile(dir.file("full.asm")));
  EXPECT_EQ(bodyOf(again), text);
  EXPECT_TRUE(linesAgree(again));
}

TEST_F(BlockEditTest, EachLineIsColouredAndClassifiedAsWhenItStandsAlone) {
  std::string text;
  for (int i = 0; i < 24; ++i)
    text += i % 5 == 0 ? ".ins f" + std::to_string(i) + ".asi\n"
                       : "L" + std::to_string(i) + ": LDA #" + std::to_string(i) + " ; c\n";
  text += "\\error:3|wrong\n";
  Document document{DocumentStart{1, nullptr, kBlockBytes}};
  fill(document, dir.file("c.asm"), text);
  ASSERT_TRUE(linesAgree(document));
  int32_t start = 0;
  for (int32_t i = 0; i < document.lineCount(); ++i) {
    SCOPED_TRACE(i);
    std::string line = document.lineText(i);
    Document alone{DocumentStart{1, nullptr, kBlockBytes}};
    fill(alone, dir.file("alone.asm"), line);
    // Both calls leave their result in the document's own runs and runCount, so the next line's
    // call replaces it. The second argument is where the line starts in the whole text.
    document.analyseLine(i, start);
    alone.analyseLine(0, 0);
    // Must hold before the loop below, which indexes both run lists up to this count.
    ASSERT_EQ(document.runCount, alone.runCount);
    for (int32_t r = 0; r < alone.runCount; ++r) {
      EXPECT_EQ(document.runs[r].syntaxClass, alone.runs[r].syntaxClass);
      // Run starts count from the start of the line; otherwise they could not equal those of a
      // line that starts at 0.
      EXPECT_EQ(document.runs[r].start, alone.runs[r].start);
      EXPECT_EQ(document.runs[r].length, alone.runs[r].length);
    }
    EXPECT_EQ(document.line(i).type, alone.line(0).type);
    const LineAttachment* attachment = document.findAttachment(i);
    const LineAttachment* own = alone.findAttachment(0);
    ASSERT_EQ(attachment == nullptr, own == nullptr);
    if (own) {
      EXPECT_EQ(attachment->text, own->text);
    }
    // The stored length includes the line feed, so the sum is the start of the next line.
    start += static_cast<int32_t>(document.line(i).length);
  }
  EXPECT_EQ(document.attachments().size(), 6u);  // five inclusions and the error
}

}  // namespace
}  // namespace zede::wren::test
