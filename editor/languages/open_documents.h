#pragma once
// The documents open in the editor. The frame opens and closes them; a
// build looks up the files it copies and the files its error messages name
// here, and opens those that are not open yet. Opening gives each document
// the handler of its language and the editor's hooks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document.h"
#include "language_registry.h"
#include "platform_hooks.h"

namespace zede::wren {

// Carries a change of the documents to the thread that owns them (the
// window's, which draws them) and returns once it has been made there.
class DocumentCourier {
 public:
  virtual ~DocumentCourier() = default;
  virtual void deliver(const std::function<void()>& change) = 0;
};

class OpenDocuments {
 public:
  // Their handlers are made by `languages`, which outlives them; their
  // texts are cut into blocks near `textBlockBytes`.
  explicit OpenDocuments(const LanguageRegistry& languages,
                         size_t textBlockBytes = TextStore::kDefaultBlockTarget)
      : languages_(languages), textBlockBytes_(textBlockBytes) {}
  OpenDocuments(const OpenDocuments&) = delete;
  OpenDocuments& operator=(const OpenDocuments&) = delete;

  // Makes `change` (to the documents, or opening one) on their own thread:
  // through the courier while one is set, else at once. A build on a
  // thread of its own sets one for its run, so that the changes it makes
  // reach the documents in the order it makes them, one at a time.
  void change(const std::function<void()>& change);
  void setCourier(DocumentCourier* courier) { courier_ = courier; }

  // The languages their handlers come from.
  const LanguageRegistry& languages() const { return languages_; }

  // What the window layer does for every document here, read at each use.
  DocumentHooks& hooks() { return hooks_; }

  // The open document of that path, compared without regard to case.
  Document* find(const std::string& path) const;
  // A new untitled document, without a language yet.
  Document& create();
  // Opens a file into a new document named after it, with the language its
  // extension gives (none when no language claims it); nullptr when the
  // file cannot be read.
  Document* open(const std::string& path);
  void close(Document* document);
  std::vector<Document*> all() const;

  // A new handler of that language of the registry, with its default settings;
  // an index out of range drops the handler.
  void setLanguage(Document& document, int languageIndex);
  // The language the document's name claims; a handler of that language
  // already there is kept with its settings. False, and the handler left
  // as it was, when no language claims the name.
  bool identifyLanguage(Document& document);

 private:
  Document& keep(std::unique_ptr<Document> document);
  // Every document made takes the next number, opened files included, so
  // that the untitled ones of one editor count up as they are made.
  std::unique_ptr<Document> make() {
    return std::make_unique<Document>(DocumentStart{nextNumber_++, &attachmentIds_, textBlockBytes_});
  }

  // Before the documents, which read it until their last moment.
  DocumentHooks hooks_;
  std::vector<std::unique_ptr<Document>> documents_;
  DocumentCourier* courier_ = nullptr;
  const LanguageRegistry& languages_;
  const size_t textBlockBytes_;
  uint32_t nextNumber_ = 1;
  AttachmentIds attachmentIds_;
};

}  // namespace zede::wren
