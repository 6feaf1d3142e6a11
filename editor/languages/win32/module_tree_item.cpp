// A handler's entry under a document's Build Info in the project tree.
#include <vector>

#include "handler_windows_win32.h"

namespace zede::wren {

// The item structure takes a writable char pointer, hence the terminated copy of the text. Both
// images are the same, so the icon doesn't change when the item is selected. The item data marks
// the entry for updateModuleItems to find later.
void insertModuleItem(HWND tree, HTREEITEM parent, const std::string& text) {
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  TVINSERTSTRUCTA insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_SORT;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  insert.item.pszText = buffer.data();
  insert.item.iImage = kModuleItemImage;
  insert.item.iSelectedImage = kModuleItemImage;
  insert.item.lParam = kModuleItemData;
  SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
}

// Walks the direct children of the parent and rewrites those that carry kModuleItemData. With no
// such child, nothing changes and nothing is inserted.
void updateModuleItems(HWND tree, HTREEITEM parent, const std::string& text) {
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  for (auto child = reinterpret_cast<HTREEITEM>(
           SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(parent)));
       child; child = reinterpret_cast<HTREEITEM>(SendMessageA(
                  tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(child)))) {
    TVITEMA item{};
    item.mask = TVIF_PARAM;
    item.hItem = child;
    // Children whose data can't be read are passed over like those of other owners.
    if (!SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) ||
        item.lParam != kModuleItemData)
      continue;
    // With the mask narrowed to the text, the item keeps its data and images. It also keeps its
    // place, since setting a text doesn't sort again.
    item.mask = TVIF_TEXT;
    item.pszText = buffer.data();
    SendMessageA(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
}

}  // namespace zede::wren
