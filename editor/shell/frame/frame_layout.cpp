/*
 * Plain arithmetic on the sizes passed in; no window is measured or moved.
 */
#include "frame_layout.h"

#include <algorithm>

namespace zede::wren {

int clampTreeWidth(int width, int edgeWidth) {
  // The upper bound is raised to the lower one when that is larger, because std::clamp needs low
  // <= high.
  return std::clamp(width, 2 * edgeWidth, std::max(2 * edgeWidth, kTreeWidthMax));
}

FrameLayout layoutFrame(int clientWidth, int clientHeight, int toolbarHeight, int statusHeight,
                        int treeWidth) {
  FrameLayout layout;
  int height = std::max(0, clientHeight - toolbarHeight - statusHeight);
  layout.tree = {0, toolbarHeight, treeWidth, height};
  // A client width of 800 with a tree of 150 puts the documents at 153, 647 wide.
  layout.documents = {treeWidth + kSplitterWidth, toolbarHeight,
                      std::max(0, clientWidth - treeWidth - kSplitterWidth), height};
  return layout;
}

std::array<int, 3> statusPartEdges(int statusWidth, bool maximised, int captionButtonWidth) {
  if (maximised) return {statusWidth - 120, statusWidth - 32, -1};
  int w = captionButtonWidth;
  // A bar of 800 with buttons of 18 gives 662, 750 and 782.
  return {statusWidth - w - 120, statusWidth - w - 32, statusWidth - w};
}

}  // namespace zede::wren
