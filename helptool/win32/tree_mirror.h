#pragma once
// Keeps a tree view in step with the documentation tree: nodes added to the
// model since the last sync are inserted at their places, and what is
// already shown (selection, expanded branches) stays as it is.
#include <windows.h>
#include <commctrl.h>

#include <map>

#include "help_tree.h"

class TreeMirror {
 public:
  explicit TreeMirror(HWND treeView) : view_(treeView) {}

  void sync(const wrenhelp::HelpTree& tree);
  // The node an item of the view stands for.
  static const wrenhelp::HelpNode* nodeOf(LPARAM itemData) {
    return reinterpret_cast<const wrenhelp::HelpNode*>(itemData);
  }

 private:
  void syncChildren(const std::vector<std::unique_ptr<wrenhelp::HelpNode>>& children, HTREEITEM parent);

  HWND view_;
  std::map<const wrenhelp::HelpNode*, HTREEITEM> items_;
};
