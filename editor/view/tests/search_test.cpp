// Find, replace and replace all, with the CR placeholder standing for a
// line break.
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace zede::wren::test {


namespace {

using SearchTest = ViewTest;

// The second argument asks for matching case, the third for the forward direction. The words begin
// at 0, 11 and 23. The search begins past the match under the caret, so the first call finds 11,
// not 0.
TEST_F(SearchTest, FindsForwardAndBackwardRoundTheText) {
  open("Alpha beta ALPHA gamma alpha\n");
  EXPECT_TRUE(editor->search("alpha", false, true));
  EXPECT_EQ(editor->caretPosition(), 11);
  EXPECT_EQ(editor->selectedText(), "ALPHA");
  EXPECT_TRUE(editor->search("alpha", true, true));
  EXPECT_EQ(editor->caretPosition(), 23);
  EXPECT_TRUE(editor->search("alpha", false, true));  // round to the start
  EXPECT_EQ(editor->caretPosition(), 0);
  EXPECT_TRUE(editor->search("alpha", false, false));  // backward round to the end
  EXPECT_EQ(editor->caretPosition(), 23);
  // A failed search drops the selection but leaves the caret where it was.
  EXPECT_FALSE(editor->search("delta", false, true));
  EXPECT_FALSE(editor->view().selectionActive);
  EXPECT_EQ(editor->caretPosition(), 23);
}

// The search passes over the match under the caret at first, then comes round to it when there is
// no other, in both directions.
TEST_F(SearchTest, TheOnlyMatchUnderTheCaretIsFoundAgain) {
  open("xx needle yy\n");
  editor->setCaret(3);
  EXPECT_TRUE(editor->search("needle", false, true));
  EXPECT_EQ(editor->caretPosition(), 3);
  EXPECT_TRUE(editor->search("needle", false, false));
  EXPECT_EQ(editor->caretPosition(), 3);
}

TEST_F(SearchTest, ThePlaceholderJoinsLinesThatEndAndBeginAsAsked) {
  open("la\nbx\nna\nzz\nqa\nb\n");
  // Matches an "a" ending one line and a "b" beginning the next. "na" stays as it is, because "zz"
  // follows it.
  const std::string find = std::string("a") + static_cast<char>(0xB6) + "b";
  editor->replaceAll(find, "a b", false);
  EXPECT_EQ(text(), "la bx\nna\nzz\nqa b\n");
  EXPECT_FALSE(editor->view().selectionActive);
}

// The replacement contains the text searched for, so the search must go on after what was inserted
// or it would never end.
TEST_F(SearchTest, ReplaceAllDoublesEveryLetterOnce) {
  open("a banana\nand a\n");
  editor->replaceAll("a", "aa", true);
  EXPECT_EQ(text(), "aa baanaanaa\naand aa\n");
}

TEST_F(SearchTest, ReplaceAllWithNothingRemovesEveryMatch) {
  open("aaaa\n");
  editor->replaceAll("aa", "", true);
  EXPECT_EQ(text(), "\n");
  // One deletion per match, each undone on its own.
  EXPECT_EQ(editor->document().undoLast(), 0);
  EXPECT_EQ(text(), "aa\n");
}

TEST_F(SearchTest, ReplaceChangesTheFoundMatchAndFindsTheNext) {
  open("cat cat cat\n");
  // The search skips the "cat" under the caret at 0, so the first one to be selected is at 4.
  editor->replace("cat", "dog", false);  // nothing selected yet: only finds
  EXPECT_EQ(text(), "cat cat cat\n");
  EXPECT_EQ(editor->caretPosition(), 4);
  editor->replace("cat", "dog", false);
  EXPECT_EQ(text(), "cat dog cat\n");
  EXPECT_EQ(editor->caretPosition(), 8);
  EXPECT_EQ(editor->selectedText(), "cat");
  editor->undo();
  editor->undo();
  EXPECT_EQ(text(), "cat cat cat\n");
}

}  // namespace
}  // namespace zede::wren::test
