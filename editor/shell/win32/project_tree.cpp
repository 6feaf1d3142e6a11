// The project tree: a node per open document, its attachments grouped by
// kind, and its Build Info; choosing a node moves to what it names.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>

#include "project_tree.h"

#include "frame_ids.h"
#include "language_handler.h"
#include "tree_nodes.h"

namespace zede::wren {

// Every use of the tree passes here: it belongs to the window thread, and a
// build's thread reaching it (through a document it changed) is a fault
// that ends the program before the tree and the documents part ways.
HWND ProjectTree::tree() const {
  HWND window = window_;
  // Before create the window is null and passes without the thread check.
  if (window && GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
    std::fprintf(stderr, "Wren: the project tree used outside the window thread\n");
    std::fflush(stderr);
    std::abort();
  }
  return window;
}

LPARAM ProjectTree::dataOf(HTREEITEM item) const {
  // The entry starts zeroed, so an item that can't be read yields 0.
  TVITEMA entry{};
  entry.mask = TVIF_PARAM | TVIF_HANDLE;
  entry.hItem = item;
  TreeView_GetItem(tree(), &entry);
  return entry.lParam;
}

HTREEITEM ProjectTree::child(HTREEITEM parent) const { return TreeView_GetChild(tree(), parent); }
HTREEITEM ProjectTree::next(HTREEITEM item) const { return TreeView_GetNextSibling(tree(), item); }

HTREEITEM ProjectTree::insert(HTREEITEM parent, const std::string& text, LPARAM data, int image) {
  TVINSERTSTRUCTA entry{};
  entry.hParent = parent;
  // New entries are sorted in among their siblings by text. A later setText doesn't move an entry,
  // which is why the callers that rename one sort the children again.
  entry.hInsertAfter = TVI_SORT;
  entry.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  entry.item.pszText = const_cast<char*>(text.c_str());
  entry.item.lParam = data;
  // Both images are the same, so the icon stays as it is when the entry is selected.
  entry.item.iImage = entry.item.iSelectedImage = image;
  return reinterpret_cast<HTREEITEM>(
      SendMessageA(tree(), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&entry)));
}

void ProjectTree::setText(HTREEITEM item, const std::string& text) {
  TVITEMA entry{};
  entry.mask = TVIF_TEXT | TVIF_HANDLE;
  entry.hItem = item;
  entry.pszText = const_cast<char*>(text.c_str());
  SendMessageA(tree(), TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&entry));
}

void ProjectTree::expand(HTREEITEM item) { TreeView_Expand(tree(), item, TVE_EXPAND); }

HTREEITEM ProjectTree::documentNode(const Document& document) const {
  // The top-level nodes carry document numbers. Where LPARAM has 32 bits a number above 0x7FFFFFFF
  // is stored as a negative value, and the cast back to unsigned makes it compare equal again.
  for (HTREEITEM item = TreeView_GetRoot(tree()); item; item = next(item))
    if (static_cast<uint32_t>(dataOf(item)) == document.documentNumber()) return item;
  return nullptr;
}

// Build Info carries -1 like no kind, so only the category's own text tells
// them apart from a category.
HTREEITEM ProjectTree::categoryNode(HTREEITEM document, int32_t kind) const {
  for (HTREEITEM item = child(document); item; item = next(item))
    if (dataOf(item) == kind && itemText(item) != kBuildInfoText) return item;
  return nullptr;
}

HTREEITEM ProjectTree::buildInfoNode(HTREEITEM document) const {
  for (HTREEITEM item = child(document); item; item = next(item))
    if (dataOf(item) == kBuildInfoId && itemText(item) == kBuildInfoText) return item;
  return nullptr;
}

HTREEITEM ProjectTree::childWithData(HTREEITEM parent, LPARAM data) const {
  for (HTREEITEM item = child(parent); item; item = next(item))
    if (dataOf(item) == data) return item;
  return nullptr;
}

// A document's node has depth 0, its categories and Build Info 1, and their entries 2;
// selectionAction decides by this number.
int ProjectTree::depthOf(HTREEITEM item) const {
  int depth = 0;
  for (HTREEITEM up = TreeView_GetParent(tree(), item); up; up = TreeView_GetParent(tree(), up)) ++depth;
  return depth;
}

Document* ProjectTree::documentByNumber(uint32_t documentNumber) const {
  for (Document* document : documents_->all())
    if (document->documentNumber() == documentNumber) return document;
  return nullptr;
}

Document* ProjectTree::documentOfNode(HTREEITEM item) const {
  HTREEITEM top = item;
  // Climbs until there is no parent; the last item reached is the document's own node, whose data
  // is the document number.
  for (HTREEITEM up = item; up; up = TreeView_GetParent(tree(), up)) top = up;
  return documentByNumber(static_cast<uint32_t>(dataOf(top)));
}

void ProjectTree::select(HTREEITEM item) {
  // The control reports the change while TreeView_SelectItem is still running, and the raised flag
  // makes notification ignore that report. The former value is put back rather than false, because
  // selectionChanged calls this while notification already holds the flag.
  bool selecting = selecting_;
  selecting_ = true;
  TreeView_SelectItem(tree(), item);
  selecting_ = selecting;
}

// A kind the tree doesn't show, or a document without a node, is passed over. addDocument picks up
// the document's attachments when its node is made.
void ProjectTree::addAttachment(Document& document, const LineAttachment& attachment) {
  if (!shownInTree(attachment.kind)) return;
  HTREEITEM node = documentNode(document);
  if (!node) return;
  HTREEITEM category = categoryNode(node, attachment.kind);
  // A category appears with the first attachment of its kind and goes with the last one, in
  // attachmentRemoved.
  if (!category) {
    category = insert(node, attachmentKindName(attachment.kind), attachment.kind, kImageCategory);
    expand(node);
  }
  insert(category, attachment.text, attachment.id, itemImage(attachment.kind));
  expand(category);
}

void ProjectTree::selectionChanged(HTREEITEM item) {
  Document* document = item ? documentOfNode(item) : nullptr;
  if (!document) return;
  int32_t identifier = static_cast<int32_t>(dataOf(item));
  switch (selectionAction(depthOf(item), identifier)) {
    case TreeAction::FocusDocument:
      selection_ = {TreeSelection::DocumentEntry, document->documentNumber(), 0};
      choices_->focusDocument(document->documentNumber());
      // The choice moves on to the first child, so that choosing the document's node again is a
      // new selection change and is reported again.
      if (HTREEITEM first = child(item)) select(first);
      break;
    case TreeAction::Nothing:
      break;
    case TreeAction::GoToAttachment:
      goToAttachment(document->documentNumber(), identifier);
      // Moving the choice to the category leaves the entry unselected, so a second click on it
      // jumps to the attachment once more.
      select(TreeView_GetParent(tree(), item));
      break;
    case TreeAction::ConfigureDocument:
      choices_->configureDocument(*document);
      select(TreeView_GetParent(tree(), item));
      break;
  }
}

void ProjectTree::doubleClicked() {
  // A copy, so that the rest works on one choice even if selection_ changes during the calls on
  // the frame.
  const TreeSelection chosen = selection_;
  Document* focused = choices_->focusedDocument();
  if (chosen.kind == TreeSelection::None || !focused) return;
  Document* document = documentByNumber(chosen.documentNumber);
  if (!document) return;
  if (chosen.kind == TreeSelection::DocumentEntry) {
    choices_->configureDocument(*document);
    return;
  }
  for (const LineAttachment& attachment : document->attachments()) {
    if (attachment.id != chosen.attachmentId) continue;
    // Only an Insert entry opens a file, and a text starting with "<" opens nothing.
    if (attachment.kind != kAttachInsert || attachment.text.rfind("<", 0) == 0) return;
    std::string path = focused->directory() + "\\" + attachment.text;
    int32_t language = focused->handler() ? focused->handler()->info().id : -1;
    choices_->openAndShow(path, language);
    return;
  }
}

std::string ProjectTree::itemText(HTREEITEM item) const {
  // Longer texts come back cut to 255 characters.
  char text[256] = {};
  TVITEMA entry{};
  entry.mask = TVIF_TEXT | TVIF_HANDLE;
  entry.hItem = item;
  entry.pszText = text;
  entry.cchTextMax = sizeof text;
  SendMessageA(tree(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&entry));
  return text;
}

ProjectTree::~ProjectTree() {
  // A tree view doesn't destroy the image list it was given, so the owner has to.
  if (images_) ImageList_Destroy(images_);
}

void ProjectTree::create(HWND frame, HINSTANCE instance) {
  window_ = CreateWindowExA(WS_EX_CLIENTEDGE, WC_TREEVIEWA, "Project list",
                               WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS |
                                   TVS_LINESATROOT | TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS |
                                   TVS_NOTOOLTIPS,  // cut-off entries get the tooltip of tree_tooltip.cpp
                               0, 0, 0, 0, frame,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_PROJECT_TREE)),
                               instance, nullptr);
  images_ = ImageList_Create(16, 16, ILC_COLOR8 | ILC_MASK, 6, 0);
  // The order is fixed: the first bitmap becomes image 0, the second image 1 and so on, and insert
  // picks icons by these indexes.
  for (int id : {IDB_TREE_CATEGORY, IDB_TREE_DOCUMENT, IDB_TREE_ERRORS, IDB_TREE_PROCESSOR,
                 IDB_TREE_REFERENCE, IDB_TREE_PICTURE}) {
    HBITMAP picture = LoadBitmapA(instance, MAKEINTRESOURCEA(id));
    // Pixels of this magenta become transparent. The list keeps its own copy, so the bitmap can be
    // deleted right away.
    ImageList_AddMasked(images_, picture, RGB(255, 0, 255));
    DeleteObject(picture);
  }
  TreeView_SetImageList(window_, images_, TVSIL_NORMAL);
  createTooltip(frame, instance);
}

void ProjectTree::attachmentAdded(Document& document, const LineAttachment& attachment) {
  addAttachment(document, attachment);
}

void ProjectTree::documentRenamed(Document& document) {
  HTREEITEM node = documentNode(document);
  if (!node) return;
  setText(node, document.name());
  TreeView_SortChildren(tree(), TVI_ROOT, FALSE);
  // The language may have changed with the name; a document still being
  // opened gets its Build Info afterwards.
  if (buildInfoNode(node)) buildInfoItems(document, true);
}

void ProjectTree::forgetDocument(uint32_t documentNumber) {
  if (selection_.kind != TreeSelection::None && selection_.documentNumber == documentNumber)
    selection_ = TreeSelection{};
}

void ProjectTree::addDocument(Document& document) {
  // A document that already has its node is left alone, so a repeated call makes no second one.
  if (documentNode(document)) return;
  insert(TVI_ROOT, document.name(), static_cast<LPARAM>(document.documentNumber()), kImageDocument);
  // What the document already carries: one a build opened has been read.
  for (const LineAttachment& carried : document.attachments()) addAttachment(document, carried);
}

void ProjectTree::removeDocument(Document& document) {
  if (HTREEITEM node = documentNode(document)) TreeView_DeleteItem(tree(), node);
}

void ProjectTree::attachmentRemoved(Document& document, const LineAttachment& removed) {
  const LineAttachment* attachment = &removed;
  HTREEITEM node = documentNode(document);
  if (!node) return;
  HTREEITEM category = categoryNode(node, attachment->kind);
  if (!category) return;
  if (HTREEITEM item = childWithData(category, attachment->id)) TreeView_DeleteItem(tree(), item);
  // An empty category isn't kept; addAttachment makes it again when needed.
  if (!child(category)) TreeView_DeleteItem(tree(), category);
  // A removed attachment must not stay the current choice, or a double click would go on looking
  // for it.
  if (selection_.kind == TreeSelection::Attachment &&
      selection_.documentNumber == document.documentNumber() && selection_.attachmentId == attachment->id)
    selection_ = TreeSelection{};
}

void ProjectTree::attachmentChanged(Document& document, const LineAttachment& changed) {
  const LineAttachment* attachment = &changed;
  HTREEITEM node = documentNode(document);
  if (!node) return;
  HTREEITEM category = categoryNode(node, attachment->kind);
  HTREEITEM item = category ? childWithData(category, attachment->id) : nullptr;
  // An attachment without an entry yet is treated as a new one.
  if (!item) {
    addAttachment(document, *attachment);
    return;
  }
  setText(item, attachment->text);
  TreeView_SortChildren(tree(), category, FALSE);
}

void ProjectTree::buildInfoItems(Document& document, bool update) {
  HTREEITEM node = documentNode(document);
  if (!node) return;
  std::string language = document.handler() ? document.handler()->info().name : "";
  HTREEITEM info = buildInfoNode(node);
  // An update that finds no Build Info node falls back to making it with its entries.
  if (!update || !info) {
    if (!info) info = insert(node, kBuildInfoText, kBuildInfoId, kImageCategory);
    insert(info, versionEntryText(document.version), kVersionEntryId, kImageDocument);
    insert(info, languageEntryText(language), kLanguageEntryId, kImageDocument);
    if (document.handler()) document.handler()->showInTree(window_, info, false);
  } else {
    if (HTREEITEM entry = childWithData(info, kVersionEntryId)) setText(entry, versionEntryText(document.version));
    if (HTREEITEM entry = childWithData(info, kLanguageEntryId)) setText(entry, languageEntryText(language));
    if (document.handler()) document.handler()->showInTree(window_, info, true);
  }
  expand(node);
  expand(info);
  TreeView_SortChildren(tree(), TVI_ROOT, FALSE);
}

void ProjectTree::goToAttachment(uint32_t documentNumber, int32_t attachmentId) {
  // Cleared first, so an unknown document or attachment leaves no choice behind. The new choice is
  // set only once the attachment has been found.
  selection_ = TreeSelection{};
  Document* document = documentByNumber(documentNumber);
  if (!document) return;
  choices_->focusDocument(documentNumber);
  for (const LineAttachment& attachment : document->attachments()) {
    if (attachment.id != attachmentId) continue;
    selection_ = {TreeSelection::Attachment, documentNumber, attachmentId};
    // An error's line is one higher than the position goToLine is given: 12 becomes 11. Other
    // kinds pass their line unchanged.
    int32_t line = attachment.kind == kAttachErrors ? attachment.line - 1 : attachment.line;
    choices_->goToLine(documentNumber, line);
    return;
  }
}

// The A and W forms of a code share a case because their structures differ only in the type of the
// text pointer; the action and the item handle lie at the same place.
LRESULT ProjectTree::notification(NMHDR& header) {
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
      // Handling a choice moves the focus and the selection, which can raise this notification
      // again from within. The flag drops those nested reports.
      if (!selecting_) {
        selecting_ = true;
        selectionChanged(reinterpret_cast<NMTREEVIEWA&>(header).itemNew.hItem);
        selecting_ = false;
      }
      return 0;
    case NM_DBLCLK:
      doubleClicked();
      return 0;
    case NM_SETFOCUS:
      // The tree hands the keyboard focus straight back, so typing goes on in the document.
      choices_->focusLastEditor();
      return 0;
  }
  return 0;
}

}  // namespace zede::wren
