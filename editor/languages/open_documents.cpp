#include "open_documents.h"

#include <algorithm>

#include "path_text.h"

namespace zede::wren {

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

Document& OpenDocuments::keep(std::unique_ptr<Document> document) {
  document->setHooks(hooks_);
  documents_.push_back(std::move(document));
  return *documents_.back();
}

Document& OpenDocuments::create() { return keep(make()); }

Document* OpenDocuments::open(const std::string& path) {
  auto document = make();
  document->setHooks(hooks_);
  document->setName(path);
  // Before the text: the header block holds the language's own keys.
  identifyLanguage(*document);
  const std::string asked = document->name();
  if (!document->loadFromFile(path)) return nullptr;
  // Found under the name with an extension added, it may be another
  // language's, whose header keys the first reading did not keep.
  if (document->name() != asked && identifyLanguage(*document)) document->reloadDocument();
  return &keep(std::move(document));
}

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

void OpenDocuments::setLanguage(Document& document, int languageIndex) {
  if (languageIndex < 0 || languageIndex >= languages_.count()) {
    document.setHandler(nullptr);
    return;
  }
  document.setHandler(languages_.at(languageIndex).createHandler());
}

bool OpenDocuments::identifyLanguage(Document& document) {
  int index = languages_.identify(document.name());
  if (index == kNoLanguage) return false;
  const LangIdent& language = languages_.at(index);
  if (document.handler() && document.handler()->info().id == language.info().id) return true;
  document.setHandler(language.createHandler());
  return true;
}

}  // namespace zede::wren
