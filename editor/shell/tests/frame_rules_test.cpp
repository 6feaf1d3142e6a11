/*
 * Checks the small rules behind the editor frame: the recent-file list, names handed over on
 * start, frame geometry and the project tree. The tests call plain functions with literal input
 * and compare what comes back, mostly from a table of cases, so no window is created. They share
 * no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "document_types.h"
#include "file_names.h"
#include "frame_layout.h"
#include "recent_files.h"
#include "tree_nodes.h"

namespace zede::wren {
namespace {

// A name already in the list moves to the front and only the entries ahead of it shift: "c" turns
// a b c d into c a b d. A new name pushes out the last entry. The result is false when the name
// was in front already and nothing moved.
TEST(RecentFiles, MostRecentFirstAtMostFour) {
  struct Case {
    RecentFiles before;
    std::string name;
    RecentFiles after;
    bool changed;
  };
  const Case cases[] = {
      {{"", "", "", ""}, "a", {"a", "", "", ""}, true},
      {{"a", "b", "c", "d"}, "a", {"a", "b", "c", "d"}, false},
      {{"a", "b", "c", "d"}, "c", {"c", "a", "b", "d"}, true},
      {{"a", "b", "c", "d"}, "d", {"d", "a", "b", "c"}, true},
      {{"a", "b", "c", "d"}, "e", {"e", "a", "b", "c"}, true},
      // Case counts: another spelling is another entry.
      {{"a", "b", "", ""}, "A", {"A", "a", "b", ""}, true},
  };
  for (const Case& c : cases) {
    // Works on a copy because addRecentFile changes the list in place.
    RecentFiles files = c.before;
    EXPECT_EQ(addRecentFile(files, c.name), c.changed) << c.name;
    EXPECT_EQ(files, c.after) << c.name;
  }
}

TEST(RecentFiles, MenuTextAndCommand) {
  EXPECT_EQ(recentMenuText(1, "C:\\src\\prog.asm"), "&1 C:\\src\\prog.asm");
  EXPECT_EQ(recentMenuText(4, "x"), "&4 x");
  // Positions count from 1 here, so the command is 40013 plus the position.
  EXPECT_EQ(recentFileCommand(1), 40014u);
  EXPECT_EQ(recentFileCommand(4), 40017u);
}

TEST(FileNames, HandOverDropsTheLeadingQuoteAndCutsAtTheNext) {
  const struct {
    const char* line;
    const char* name;
  } cases[] = {
      {"C:\\src\\prog.asm", "C:\\src\\prog.asm"},
      {"\"C:\\my src\\prog.asm\"", "C:\\my src\\prog.asm"},
      {"\"C:\\a b.asm\" trailing", "C:\\a b.asm"},
      {"\"unclosed name", "unclosed name"},
      {"no \"leading\" quote", "no \"leading\" quote"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(handOverName(c.line), c.name) << c.line;
}

// A dot counts only after the last backslash, so the one in "my.dir" does not stop ".asm" from
// being added. A dot at the very end counts as an extension.
TEST(FileNames, NoExtensionMeansAnAssemblerSource) {
  const struct {
    const char* name;
    const char* opened;
  } cases[] = {
      {"readme", "readme.asm"},
      {"C:\\src\\readme", "C:\\src\\readme.asm"},
      {"C:\\my.dir\\readme", "C:\\my.dir\\readme.asm"},
      {"prog.c", "prog.c"},
      {"C:\\src\\prog.", "C:\\src\\prog."},
  };
  for (const auto& c : cases) EXPECT_EQ(withDefaultExtension(c.name), c.opened) << c.name;
}

TEST(FileNames, UntitledNames) {
  EXPECT_TRUE(isUntitledName("Untitled3"));
  EXPECT_FALSE(isUntitledName("C:\\Untitled3.asm"));
}

TEST(FrameLayout, TreeWidthStaysBetweenTwoEdgesAnd300) {
  EXPECT_EQ(clampTreeWidth(1000, 2), 300);
  EXPECT_EQ(clampTreeWidth(301, 2), 300);
  EXPECT_EQ(clampTreeWidth(150, 2), 150);
  // The lower limit is twice the edge, here 2 * 2 = 4, and it also catches negative widths.
  EXPECT_EQ(clampTreeWidth(0, 2), 4);
  EXPECT_EQ(clampTreeWidth(-40, 2), 4);
}

TEST(FrameLayout, TreeLeftSplitterThenDocuments) {
  // The height is 600 - 28 - 20 = 552. The documents start 3 pixels after the tree, at 153, and
  // get the remaining 800 - 153 = 647.
  FrameLayout layout = layoutFrame(800, 600, 28, 20, 150);
  EXPECT_EQ(layout.tree.x, 0);
  EXPECT_EQ(layout.tree.y, 28);
  EXPECT_EQ(layout.tree.width, 150);
  EXPECT_EQ(layout.tree.height, 552);
  EXPECT_EQ(layout.documents.x, 153);
  EXPECT_EQ(layout.documents.y, 28);
  EXPECT_EQ(layout.documents.width, 647);
  EXPECT_EQ(layout.documents.height, 552);
}

TEST(FrameLayout, StatusPartsLeaveTheCaptionButtonWidthUnlessMaximised) {
  // An edge of -1 lets the last part run to the right end of the bar. When not maximised, the
  // edges move left by 18: 680 to 662, 768 to 750, and the last becomes 800 - 18 = 782.
  EXPECT_EQ(statusPartEdges(800, true, 18), (std::array<int, 3>{680, 768, -1}));
  EXPECT_EQ(statusPartEdges(800, false, 18), (std::array<int, 3>{662, 750, 782}));
}

TEST(TreeNodes, ImagesOfTheKinds) {
  const struct {
    int32_t kind;
    int image;
  } cases[] = {{kAttachInsert, 1}, {kAttachReference, 4}, {kAttachProcessor, 3},
               {kAttachErrors, 2}, {kAttachImages, 5}};
  for (const auto& c : cases) EXPECT_EQ(itemImage(c.kind), c.image) << c.kind;
  EXPECT_FALSE(shownInTree(kAttachTitle));
  EXPECT_TRUE(shownInTree(kAttachErrors));
}

TEST(TreeNodes, WhatChoosingANodeDoes) {
  EXPECT_EQ(selectionAction(0, 7), TreeAction::FocusDocument);
  EXPECT_EQ(selectionAction(1, kAttachErrors), TreeAction::Nothing);
  EXPECT_EQ(selectionAction(1, kBuildInfoId), TreeAction::Nothing);
  EXPECT_EQ(selectionAction(2, 0), TreeAction::GoToAttachment);
  EXPECT_EQ(selectionAction(2, 12), TreeAction::GoToAttachment);
  // With 2 as first argument the id decides: 0 and 12 lead to an attachment, while -16 and the
  // version entry open the configuration.
  EXPECT_EQ(selectionAction(2, kVersionEntryId), TreeAction::ConfigureDocument);
  EXPECT_EQ(selectionAction(2, -16), TreeAction::ConfigureDocument);
  EXPECT_EQ(versionEntryText("1.0"), "Version: 1.0");
  EXPECT_EQ(languageEntryText("Assembler"), "Language: Assembler");
}

}  // namespace
}  // namespace zede::wren
