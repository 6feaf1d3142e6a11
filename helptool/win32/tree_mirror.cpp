/*
 * Walks the model depth first beside the view, inserting only nodes that the map does not know
 * yet. Each item carries its node's address, which is also the map key, so nodes must keep their
 * addresses while shown.
 */
#include "tree_mirror.h"

void TreeMirror::sync(const wrenhelp::HelpTree& tree) { syncChildren(tree.TopLevel(), TVI_ROOT); }

void TreeMirror::syncChildren(const std::vector<std::unique_ptr<wrenhelp::HelpNode>>& children,
                              HTREEITEM parent) {
  HTREEITEM previous = TVI_FIRST;
  for (const auto& child : children) {
    auto known = items_.find(child.get());
    HTREEITEM item;
    bool added = known == items_.end();
    if (added) {
      TVINSERTSTRUCTA insert{};
      insert.hParent = parent;
      // With A and C shown and B new between them, previous is A's item, so B lands before C.
      insert.hInsertAfter = previous;
      insert.item.mask = TVIF_TEXT | TVIF_PARAM;
      insert.item.pszText = const_cast<char*>(child->Text.c_str());
      insert.item.lParam = reinterpret_cast<LPARAM>(child.get());
      item = reinterpret_cast<HTREEITEM>(SendMessageA(view_, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
      items_[child.get()] = item;
    } else {
      item = known->second;
    }
    // Known nodes are descended into as well, since a new node may hang below an old one.
    syncChildren(child->Children, item);
    // New branches open up, so that what a file brought is in sight.
    if (added && !child->Children.empty()) SendMessageA(view_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
    previous = item;
  }
}
