// What a document tells those who keep places in its text, and that it is
// changed on its own thread only.
#include <gtest/gtest.h>

#include <thread>

#include "document.h"
#include "test_support.h"

namespace zede::wren::test {
namespace {

// Keeps a cursor as a window keeps its caret: moved with every change made
// elsewhere.
struct FollowingCursor : TextWatcher {
  // Registers a reference to itself, so declare it after the document: it is then destroyed first
  // and can still unregister.
  explicit FollowingCursor(Document& document) : document(document) { document.addWatcher(*this); }
  ~FollowingCursor() override { document.removeWatcher(*this); }
  void textChanged(const TextChange& change) override {
    // Recorded before the early return, so that changes made through the own cursor are listed
    // too.
    changes.push_back(change);
    // The document has already moved the cursor an edit was made through; moving it again would
    // count the edit twice.
    if (change.by == &cursor) return;
    cursor.position = change.moved(cursor.position);
    // Only the position was shifted; this brings the cursor's line and lineStart into step with
    // it.
    document.moveCursor(cursor, kMoveFromPosition);
  }
  Document& document;
  TextCursor cursor;
  std::vector<TextChange> changes;
};

TEST(TextChangeTest, PlacesMoveWithTheBytesThatFollowThem) {
  // The fields are the position, the bytes removed, the bytes inserted and the cursor used. A
  // place before the change stays, one inside the removed bytes falls back to the change's
  // position, and one at or behind their end shifts by inserted minus removed: with the
  // replacement, 14 becomes 14 - 4 + 2 = 12. An insertion exactly at a place pushes it along, 10
  // to 14, which keeps a caret on its line when a marker goes in above.
  const TextChange insertion{10, 0, 4, nullptr};
  const TextChange removal{10, 4, 0, nullptr};
  const TextChange replacement{10, 4, 2, nullptr};
  const struct {
    const TextChange& change;
    int32_t place, moved;
  } cases[] = {
      {insertion, 9, 9},    {insertion, 10, 14},  {insertion, 11, 15},
      {removal, 9, 9},      {removal, 10, 10},    {removal, 13, 10},
      {removal, 14, 10},    {removal, 20, 16},    {replacement, 12, 10},
      {replacement, 14, 12},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.change.moved(c.place), c.moved) << c.change.removed << " out, " << c.change.inserted
                                                << " in, place " << c.place;
}

TEST(TextWatcherTest, ACursorFollowsMarkersPutInAndTakenOutAboveIt) {
  Document document;
  fill(document, "/src/prog.asm", " LDAA #1\n FROB 5\n BRA 0\n NOP\n");
  FollowingCursor caret(document);
  // At the end, then at the start of a line a marker goes above.
  for (int32_t start : {document.length() - 1, document.lineStart(2)}) {
    caret.cursor = document.cursorAt(start);
    // The bytes behind the caret identify its place whatever the length of the markers.
    const std::string after = bodyOf(document).substr(static_cast<size_t>(start));
    document.insertErrorMarker(1, 1, "Mnemonic unknown");
    document.insertErrorMarker(2, 1, "above the caret's line");
    EXPECT_EQ(bodyOf(document).substr(static_cast<size_t>(caret.cursor.position)), after);
    // A cursor computed afresh from the position is the reference for the line fields the watcher
    // maintained.
    TextCursor agreed = document.cursorAt(caret.cursor.position);
    EXPECT_EQ(caret.cursor.line, agreed.line);
    EXPECT_EQ(caret.cursor.lineStart, agreed.lineStart);
    document.removeErrorMarkers();
    EXPECT_EQ(caret.cursor.position, start);
    EXPECT_EQ(caret.cursor.line, document.cursorAt(start).line);
    document.insertChar(caret.cursor, 'Q');
    EXPECT_EQ(bodyOf(document).substr(static_cast<size_t>(start)), "Q" + after);
    // Both starts were computed before the loop, so the second round needs the text as it was.
    document.undoLast();
  }
}

TEST(TextWatcherTest, EveryChangeIsToldWithTheCursorItWasMadeThrough) {
  Document document;
  fill(document, "/src/prog.asm", "ab\ncd\n");
  FollowingCursor watcher(document);
  TextCursor own = document.cursorAt(1);
  document.insertChar(own, 'x');
  document.deleteChar(own);
  document.insertText(own, "yz\n");
  document.deleteRange(own, 0, 2);
  document.undoLast();
  document.insertErrorMarker(1, 0, "m");
  // ASSERT, because the loop indexes the six expected entries by the watcher's count.
  ASSERT_EQ(watcher.changes.size(), 6u);
  const struct {
    int32_t position, removed, inserted;
    bool byOwn;
  } expected[] = {{1, 0, 1, true}, {2, 1, 0, true}, {2, 0, 3, true},
                  {0, 2, 0, true}, {0, 0, 2, false}, {5, 0, 11, false}};
  for (size_t i = 0; i < watcher.changes.size(); ++i) {
    const TextChange& change = watcher.changes[i];
    EXPECT_EQ(change.position, expected[i].position) << i;
    EXPECT_EQ(change.removed, expected[i].removed) << i;
    EXPECT_EQ(change.inserted, expected[i].inserted) << i;
    EXPECT_EQ(change.by == &own, expected[i].byOwn) << i;
  }
}

TEST(TextWatcherTest, LoadingAFileTellsOfTheWholeTextReplaced) {
  ScratchDir scratch;
  writeFile(scratch.file("a.asm"), "one\r\ntwo\r\n");
  Document document;
  fill(document, "/src/prog.asm", "old text\n");
  FollowingCursor watcher(document);
  watcher.cursor = document.cursorAt(document.length() - 1);
  ASSERT_TRUE(document.loadFromFile(scratch.file("a.asm")));
  ASSERT_EQ(watcher.changes.size(), 1u);
  // Neither count includes the end mark: "old text\n" is 9 bytes, and the file's 10 bytes become 8
  // as each CR LF is held as one LF. The cursor at 9 therefore moves to 9 - 9 + 8 = 8, again just
  // before the end mark.
  EXPECT_EQ(watcher.changes[0].removed, 9);
  EXPECT_EQ(watcher.changes[0].inserted, 8);
  EXPECT_EQ(watcher.cursor.position, document.length() - 1);
}

using DocumentThreadDeathTest = ::testing::Test;

TEST_F(DocumentThreadDeathTest, AChangeFromAnotherThreadEndsTheProgram) {
  Document document;
  fill(document, "/src/prog.asm", " FROB 5\n");
  // Joins before returning, so the change has run, or ended the process, by the time the statement
  // is over.
  auto fromOtherThread = [&document](auto change) {
    std::thread other([&] { change(document); });
    other.join();
  };
  // The statement runs in a child process, so this process's document stays as it was and the
  // later checks can go on using it.
  EXPECT_DEATH(fromOtherThread([](Document& d) { d.insertErrorMarker(1, 1, "from a build"); }),
               "changed outside the thread that owns the document");
  document.insertErrorMarker(1, 1, "from the window");
  // The pattern needs to match only part of the error output; here it names which piece of the
  // document was being changed.
  EXPECT_DEATH(fromOtherThread([](Document& d) { d.removeErrorMarkers(); }), "the text");
  EXPECT_DEATH(fromOtherThread([](Document& d) {
                 TextCursor cursor = d.cursorAt(0);
                 d.insertChar(cursor, 'x');
               }),
               "the text of /src/prog.asm");
  EXPECT_DEATH(fromOtherThread([](Document& d) { d.setName("/src/other.asm"); }), "its name");
  EXPECT_DEATH(fromOtherThread([](Document& d) { d.addAttachment(kAttachErrors, 0, "x"); }), "an attachment");
  // On its own thread the same changes are made.
  EXPECT_EQ(document.lineText(1), "\\error:1|from the window");
  document.removeErrorMarkers();
  EXPECT_EQ(bodyOf(document), " FROB 5\n");
}

}  // namespace
}  // namespace zede::wren::test
