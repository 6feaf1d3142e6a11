/*
 * Owns the open documents through unique pointers in one list, in the order they joined it.
 * Growing the list moves the pointers and not the documents, so a Document pointer handed out by
 * create, open, find or all holds until close erases that document.
 */
#include "open_documents.h"

#include <algorithm>

#include "path_text.h"

namespace zede::wren {

// With a courier set, the change is handed to it to deliver; otherwise it runs at once on the
// caller's thread.
void OpenDocuments::change(const std::function<void()>& change) {
  if (courier_)
    courier_->deliver(change);
  else
    change();
}

Document* OpenDocuments::find(const std::string& path) const {
  for (const auto& document : documents_)
    if (equalsNoCase(document->name(), path)) return document.get();
  return nullptr;
}

Document& OpenDocuments::create() {
  documents_.push_back(std::make_unique<Document>());
  return *documents_.back();
}

Document* OpenDocuments::open(const std::string& path) {
  auto document = std::make_unique<Document>();
  document->setName(path);
  // The document joins the list only after loading, so a failed load leaves no trace in it.
  if (!document->loadFromFile(path)) return nullptr;
  documents_.push_back(std::move(document));
  return documents_.back().get();
}

// Destroys the document; a pointer that is not in the list removes nothing.
void OpenDocuments::close(Document* document) {
  documents_.erase(std::remove_if(documents_.begin(), documents_.end(),
                                  [document](const auto& open) { return open.get() == document; }),
                   documents_.end());
}

std::vector<Document*> OpenDocuments::all() const {
  std::vector<Document*> list;
  for (const auto& document : documents_) list.push_back(document.get());
  return list;
}

OpenDocuments& openDocuments() {
  static OpenDocuments documents;
  return documents;
}

}  // namespace zede::wren
