// The project tree: a node per open document, its attachments grouped by
// kind, and its Build Info; choosing a node moves to what it names.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>

#include "editor_dialogs.h"
#include "frame_ids.h"
#include "language_registry.h"
#include "platform_hooks.h"
#include "tree_nodes.h"
#include "wren_app.h"
#include "wren_editor.h"

namespace zede::wren {
namespace {

// Every use of the tree passes here: it belongs to the window thread, and a
// build's thread reaching it (through a document it changed) is a fault
// that ends the program before the tree and the documents part ways.
HWND tree() {
  HWND window = app().tree;
  if (window && GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
    std::fprintf(stderr, "Wren: the project tree used outside the window thread\n");
    std::fflush(stderr);
    std::abort();
  }
  return window;
}

LPARAM dataOf(HTREEITEM item) {
  TVITEMA entry{};
  entry.mask = TVIF_PARAM | TVIF_HANDLE;
  entry.hItem = item;
  TreeView_GetItem(tree(), &entry);
  return entry.lParam;
}

HTREEITEM child(HTREEITEM parent) { return TreeView_GetChild(tree(), parent); }
HTREEITEM next(HTREEITEM item) { return TreeView_GetNextSibling(tree(), item); }

HTREEITEM insert(HTREEITEM parent, const std::string& text, LPARAM data, int image) {
  TVINSERTSTRUCTA entry{};
  entry.hParent = parent;
  entry.hInsertAfter = TVI_SORT;
  entry.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  entry.item.pszText = const_cast<char*>(text.c_str());
  entry.item.lParam = data;
  entry.item.iImage = entry.item.iSelectedImage = image;
  return reinterpret_cast<HTREEITEM>(
      SendMessageA(tree(), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&entry)));
}

void setText(HTREEITEM item, const std::string& text) {
  TVITEMA entry{};
  entry.mask = TVIF_TEXT | TVIF_HANDLE;
  entry.hItem = item;
  entry.pszText = const_cast<char*>(text.c_str());
  SendMessageA(tree(), TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&entry));
}

void expand(HTREEITEM item) { TreeView_Expand(tree(), item, TVE_EXPAND); }

HTREEITEM documentNode(const Document& document) {
  for (HTREEITEM item = TreeView_GetRoot(tree()); item; item = next(item))
    if (static_cast<uint32_t>(dataOf(item)) == document.documentNumber()) return item;
  return nullptr;
}

// Build Info carries -1 like no kind, so only the category's own text tells
// them apart from a category.
HTREEITEM categoryNode(HTREEITEM document, int32_t kind) {
  for (HTREEITEM item = child(document); item; item = next(item))
    if (dataOf(item) == kind && treeItemText(item) != kBuildInfoText) return item;
  return nullptr;
}

HTREEITEM buildInfoNode(HTREEITEM document) {
  for (HTREEITEM item = child(document); item; item = next(item))
    if (dataOf(item) == kBuildInfoId && treeItemText(item) == kBuildInfoText) return item;
  return nullptr;
}

HTREEITEM childWithData(HTREEITEM parent, LPARAM data) {
  for (HTREEITEM item = child(parent); item; item = next(item))
    if (dataOf(item) == data) return item;
  return nullptr;
}

int depthOf(HTREEITEM item) {
  int depth = 0;
  for (HTREEITEM up = TreeView_GetParent(tree(), item); up; up = TreeView_GetParent(tree(), up)) ++depth;
  return depth;
}

Document* documentOfNode(HTREEITEM item) {
  HTREEITEM top = item;
  for (HTREEITEM up = item; up; up = TreeView_GetParent(tree(), up)) top = up;
  OpenEntry* entry = findEntryByNumber(static_cast<uint32_t>(dataOf(top)));
  return entry ? entry->document : nullptr;
}

void select(HTREEITEM item) {
  bool selecting = app().treeSelecting;
  app().treeSelecting = true;
  TreeView_SelectItem(tree(), item);
  app().treeSelecting = selecting;
}

void addAttachment(Document& document, const LineAttachment& attachment) {
  if (!shownInTree(attachment.kind)) return;
  HTREEITEM node = documentNode(document);
  if (!node) return;
  HTREEITEM category = categoryNode(node, attachment.kind);
  if (!category) {
    category = insert(node, attachmentKindName(attachment.kind), attachment.kind, kImageCategory);
    expand(node);
  }
  insert(category, attachment.text, attachment.id, itemImage(attachment.kind));
  expand(category);
}

class TreeObserver : public AttachmentObserver {
 public:
  void attachmentAdded(Document& document, const LineAttachment& attachment) override {
    addAttachment(document, attachment);
  }
  void attachmentChanged(Document& document, const LineAttachment& attachment) override {
    updateTreeItem(document, &attachment);
  }
  void attachmentRemoved(Document& document, const LineAttachment& attachment) override {
    removeTreeItem(document, &attachment);
  }
  void documentRenamed(Document& document) override {
    updateTreeItem(document, nullptr);
    // The language may have changed with the name; a document still being
    // opened gets its Build Info afterwards.
    HTREEITEM node = documentNode(document);
    if (node && buildInfoNode(node)) buildInfoItems(document, true);
  }
};

void configureDocument(Document& document) {
  WrenApp& state = app();
  OpenEntry* entry = findEntry(document);
  if (runConfigureDocumentDialog(state.frame, state.instance, document)) buildInfoItems(document, true);
  if (entry && entry->window) SetFocus(entry->window);
}

void selectionChanged(HTREEITEM item) {
  WrenApp& state = app();
  Document* document = item ? documentOfNode(item) : nullptr;
  if (!document) return;
  int32_t identifier = static_cast<int32_t>(dataOf(item));
  switch (selectionAction(depthOf(item), identifier)) {
    case TreeAction::FocusDocument:
      state.treeSelection = {TreeSelection::DocumentEntry, document->documentNumber(), 0};
      focusDocument(document->documentNumber());
      if (HTREEITEM first = child(item)) select(first);
      break;
    case TreeAction::Nothing:
      break;
    case TreeAction::GoToAttachment:
      goToAttachment(document->documentNumber(), identifier);
      select(TreeView_GetParent(tree(), item));
      break;
    case TreeAction::ConfigureDocument:
      configureDocument(*document);
      select(TreeView_GetParent(tree(), item));
      break;
  }
}

void doubleClicked() {
  WrenApp& state = app();
  const TreeSelection chosen = state.treeSelection;
  Document* focused = state.focusedDocument;
  if (chosen.kind == TreeSelection::None || !focused) return;
  OpenEntry* entry = findEntryByNumber(chosen.documentNumber);
  if (!entry) return;
  if (chosen.kind == TreeSelection::DocumentEntry) {
    configureDocument(*entry->document);
    return;
  }
  for (const LineAttachment& attachment : entry->document->attachments()) {
    if (attachment.id != chosen.attachmentId) continue;
    if (attachment.kind != kAttachInsert || attachment.text.rfind("<", 0) == 0) return;
    std::string path = focused->directory() + "\\" + attachment.text;
    int32_t language = focused->handler() ? focused->handler()->info().id : -1;
    if (Document* opened = openFile(&path, language)) showDocument(*opened);
    return;
  }
}

}  // namespace

std::string treeItemText(HTREEITEM item) {
  char text[256] = {};
  TVITEMA entry{};
  entry.mask = TVIF_TEXT | TVIF_HANDLE;
  entry.hItem = item;
  entry.pszText = text;
  entry.cchTextMax = sizeof text;
  SendMessageA(tree(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&entry));
  return text;
}

void createProjectTree() {
  WrenApp& state = app();
  state.tree = CreateWindowExA(WS_EX_CLIENTEDGE, WC_TREEVIEWA, "Project list",
                               WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS |
                                   TVS_LINESATROOT | TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS |
                                   TVS_NOTOOLTIPS,  // cut-off entries get the tooltip of tree_tooltip.cpp
                               0, 0, 0, 0, state.frame,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_PROJECT_TREE)),
                               state.instance, nullptr);
  state.treeImages = ImageList_Create(16, 16, ILC_COLOR8 | ILC_MASK, 6, 0);
  for (int id : {IDB_TREE_CATEGORY, IDB_TREE_DOCUMENT, IDB_TREE_ERRORS, IDB_TREE_PROCESSOR,
                 IDB_TREE_REFERENCE, IDB_TREE_PICTURE}) {
    HBITMAP picture = LoadBitmapA(state.instance, MAKEINTRESOURCEA(id));
    ImageList_AddMasked(state.treeImages, picture, RGB(255, 0, 255));
    DeleteObject(picture);
  }
  TreeView_SetImageList(state.tree, state.treeImages, TVSIL_NORMAL);
  createTreeTooltip();
}

void installTreeObserver() {
  static TreeObserver observer;
  setAttachmentObserver(&observer);
}

void addTreeItem(Document& document, const LineAttachment* attachment) {
  if (attachment) {
    addAttachment(document, *attachment);
    return;
  }
  if (documentNode(document)) return;
  insert(TVI_ROOT, document.name(), static_cast<LPARAM>(document.documentNumber()), kImageDocument);
  // What the document already carries: one a build opened has been read.
  for (const LineAttachment& carried : document.attachments()) addAttachment(document, carried);
}

void removeTreeItem(Document& document, const LineAttachment* attachment) {
  HTREEITEM node = documentNode(document);
  if (!node) return;
  if (!attachment) {
    TreeView_DeleteItem(tree(), node);
    return;
  }
  HTREEITEM category = categoryNode(node, attachment->kind);
  if (!category) return;
  if (HTREEITEM item = childWithData(category, attachment->id)) TreeView_DeleteItem(tree(), item);
  if (!child(category)) TreeView_DeleteItem(tree(), category);
  WrenApp& state = app();
  if (state.treeSelection.kind == TreeSelection::Attachment &&
      state.treeSelection.documentNumber == document.documentNumber() &&
      state.treeSelection.attachmentId == attachment->id)
    state.treeSelection = TreeSelection{};
}

void updateTreeItem(Document& document, const LineAttachment* attachment) {
  HTREEITEM node = documentNode(document);
  if (!node) return;
  if (!attachment) {
    setText(node, document.name());
    TreeView_SortChildren(tree(), TVI_ROOT, FALSE);
    return;
  }
  HTREEITEM category = categoryNode(node, attachment->kind);
  HTREEITEM item = category ? childWithData(category, attachment->id) : nullptr;
  if (!item) {
    addAttachment(document, *attachment);
    return;
  }
  setText(item, attachment->text);
  TreeView_SortChildren(tree(), category, FALSE);
}

void buildInfoItems(Document& document, bool update) {
  HTREEITEM node = documentNode(document);
  if (!node) return;
  std::string language = document.handler() ? document.handler()->info().name : "";
  HTREEITEM info = buildInfoNode(node);
  if (!update || !info) {
    if (!info) info = insert(node, kBuildInfoText, kBuildInfoId, kImageCategory);
    insert(info, versionEntryText(document.version), kVersionEntryId, kImageDocument);
    insert(info, languageEntryText(language), kLanguageEntryId, kImageDocument);
    if (document.handler()) document.handler()->showInTree(app().tree, info, false);
  } else {
    if (HTREEITEM entry = childWithData(info, kVersionEntryId)) setText(entry, versionEntryText(document.version));
    if (HTREEITEM entry = childWithData(info, kLanguageEntryId)) setText(entry, languageEntryText(language));
    if (document.handler()) document.handler()->showInTree(app().tree, info, true);
  }
  expand(node);
  expand(info);
  TreeView_SortChildren(tree(), TVI_ROOT, FALSE);
}

void focusDocument(uint32_t documentNumber) {
  OpenEntry* entry = findEntryByNumber(documentNumber);
  if (entry && entry->window) {
    SendMessageA(app().mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(entry->window), 0);
    SetFocus(entry->window);
  }
}

void goToAttachment(uint32_t documentNumber, int32_t attachmentId) {
  WrenApp& state = app();
  state.treeSelection = TreeSelection{};
  OpenEntry* entry = findEntryByNumber(documentNumber);
  if (!entry) return;
  focusDocument(documentNumber);
  for (const LineAttachment& attachment : entry->document->attachments()) {
    if (attachment.id != attachmentId) continue;
    state.treeSelection = {TreeSelection::Attachment, documentNumber, attachmentId};
    int32_t line = attachment.kind == kAttachErrors ? attachment.line - 1 : attachment.line;
    if (entry->window) SendMessageA(entry->window, WRN_GOTOLINE, 0, line);
    return;
  }
}

LRESULT treeNotification(NMHDR& header) {
  WrenApp& state = app();
  switch (header.code) {
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDINGW:
      // Every node stays open.
      return (reinterpret_cast<NMTREEVIEWA&>(header).action & TVE_COLLAPSE) ? TRUE : FALSE;
    case TVN_ITEMEXPANDEDA:
    case TVN_ITEMEXPANDEDW: {
      // Some tree controls collapse from the keyboard whatever the answer
      // above: the node is opened again.
      const NMTREEVIEWA& change = reinterpret_cast<NMTREEVIEWA&>(header);
      if (change.action & TVE_COLLAPSE) expand(change.itemNew.hItem);
      return 0;
    }
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW:
      if (!state.treeSelecting) {
        state.treeSelecting = true;
        selectionChanged(reinterpret_cast<NMTREEVIEWA&>(header).itemNew.hItem);
        state.treeSelecting = false;
      }
      return 0;
    case NM_DBLCLK:
      doubleClicked();
      return 0;
    case NM_SETFOCUS:
      if (HWND last = lastActiveEditor()) SetFocus(last);
      return 0;
  }
  return 0;
}

}  // namespace zede::wren
