#pragma once
// Where the frame puts its tree, the splitter and the document area, and
// where the status bar's three parts end.
#include <array>

namespace zede::wren {

constexpr int kSplitterWidth = 3;
constexpr int kTreeWidthMax = 300;

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};

struct FrameLayout {
  Box tree;
  Box documents;
};

// edgeWidth: the system's edge width; the tree is never narrower than two.
int clampTreeWidth(int width, int edgeWidth);

FrameLayout layoutFrame(int clientWidth, int clientHeight, int toolbarHeight, int statusHeight,
                        int treeWidth);

// Right edges of parts 0, 1 and 2 (-1: to the end of the bar). A frame that
// is not maximised keeps its size grip clear of the caption buttons' width.
std::array<int, 3> statusPartEdges(int statusWidth, bool maximised, int captionButtonWidth);

}  // namespace zede::wren
