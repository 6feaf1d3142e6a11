#pragma once
// The documents open in the editor. The frame opens and closes them; a
// build looks up the files it copies and the files its error messages name
// here, and opens those that are not open yet.
#include <memory>
#include <string>
#include <vector>

#include "document.h"

namespace zede::wren {

class OpenDocuments {
 public:
  // The open document of that path, compared without regard to case.
  Document* find(const std::string& path) const;
  // A new untitled document.
  Document& create();
  // Opens a file into a new document named after it, with the language its
  // extension gives (none when no language claims it); nullptr when the
  // file cannot be read.
  Document* open(const std::string& path);
  void close(Document* document);
  std::vector<Document*> all() const;

 private:
  std::vector<std::unique_ptr<Document>> documents_;
};

// The editor's documents.
OpenDocuments& openDocuments();

}  // namespace zede::wren
