#pragma once
// The project tree: a node per open document, its attachments grouped by
// kind, and its Build Info; choosing a node moves to what it names, through
// the TreeChoices the tree is given. It is the documents' attachment
// observer, and it belongs to the window thread.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "open_documents.h"

namespace zede::wren {

// What choosing an entry of the tree asks of the frame's documents.
class TreeChoices {
 public:
  virtual ~TreeChoices() = default;
  // Activates the document's window and gives it the focus.
  virtual void focusDocument(uint32_t documentNumber) = 0;
  virtual void goToLine(uint32_t documentNumber, int32_t line) = 0;
  // The Configure document dialog; its Build Info rewritten after OK.
  virtual void configureDocument(Document& document) = 0;
  // Opens a file an Insert entry names, in that language, and shows it.
  virtual void openAndShow(const std::string& path, int32_t language) = 0;
  virtual Document* focusedDocument() const = 0;
  // The focus back to the document window that last had it.
  virtual void focusLastEditor() = 0;
};

// The tree's current choice: an attachment, a whole document, or nothing.
struct TreeSelection {
  enum Kind { None, Attachment, DocumentEntry } kind = None;
  uint32_t documentNumber = 0;
  int32_t attachmentId = 0;
};

class ProjectTree : public AttachmentObserver {
 public:
  ProjectTree(OpenDocuments& documents, TreeChoices& choices)
      : documents_(&documents), choices_(&choices) {}
  ~ProjectTree() override;
  ProjectTree(const ProjectTree&) = delete;
  ProjectTree& operator=(const ProjectTree&) = delete;

  // The tree control and its tooltip, children of the frame.
  void create(HWND frame, HINSTANCE instance);
  HWND window() const { return window_; }
  HWND tooltip() const { return tip_; }

  // The document's node, with what it already carries (one a build opened
  // has been read); removed with everything under it.
  void addDocument(Document& document);
  void removeDocument(Document& document);
  // The Build Info node and its entries, made or rewritten.
  void buildInfoItems(Document& document, bool update);
  // The caret to the attachment, as choosing it in the tree does.
  void goToAttachment(uint32_t documentNumber, int32_t attachmentId);
  // A closed document is no longer the tree's choice.
  void forgetDocument(uint32_t documentNumber);

  LRESULT notification(NMHDR& header);
  // TTN_GETDISPINFO of the tree's tooltip: the whole text of an entry the
  // tree's width cuts off.
  void tooltipText(NMHDR& header);

  void attachmentAdded(Document& document, const LineAttachment& attachment) override;
  void attachmentChanged(Document& document, const LineAttachment& attachment) override;
  void attachmentRemoved(Document& document, const LineAttachment& attachment) override;
  void documentRenamed(Document& document) override;

 private:
  static LRESULT CALLBACK mouseRelay(HWND tree, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self);
  void createTooltip(HWND frame, HINSTANCE instance);
  HWND tree() const;
  LPARAM dataOf(HTREEITEM item) const;
  std::string itemText(HTREEITEM item) const;
  HTREEITEM child(HTREEITEM parent) const;
  HTREEITEM next(HTREEITEM item) const;
  HTREEITEM insert(HTREEITEM parent, const std::string& text, LPARAM data, int image);
  void setText(HTREEITEM item, const std::string& text);
  void expand(HTREEITEM item);
  HTREEITEM documentNode(const Document& document) const;
  HTREEITEM categoryNode(HTREEITEM document, int32_t kind) const;
  HTREEITEM buildInfoNode(HTREEITEM document) const;
  HTREEITEM childWithData(HTREEITEM parent, LPARAM data) const;
  int depthOf(HTREEITEM item) const;
  Document* documentByNumber(uint32_t documentNumber) const;
  Document* documentOfNode(HTREEITEM item) const;
  void select(HTREEITEM item);
  void addAttachment(Document& document, const LineAttachment& attachment);
  void selectionChanged(HTREEITEM item);
  void doubleClicked();

  OpenDocuments* documents_;
  TreeChoices* choices_;
  HWND window_ = nullptr;
  HIMAGELIST images_ = nullptr;
  TreeSelection selection_;
  bool selecting_ = false;  // the tree's own selection changes
  // The tooltip of cut-off entries: the entry under the mouse and the text
  // it was given, which must outlive the notification.
  HWND tip_ = nullptr;
  HTREEITEM tipItem_ = nullptr;
  std::string tipText_;
  std::wstring tipWide_;
};

}  // namespace zede::wren
