#pragma once
// Error markers into the editor's documents: a message's file is looked up
// among the open documents and opened when it is not; documents opened this
// way are kept so that the build can show them when it ends. Each marker is
// handed to the documents' own thread (OpenDocuments::change).
#include <vector>

#include "error_parser.h"
#include "open_documents.h"

namespace zede::wren {

constexpr size_t kMaxTouchedDocuments = 128;

class DocumentErrorSink : public ErrorMarkerSink {
 public:
  DocumentErrorSink(OpenDocuments& documents, std::vector<Document*>& touched)
      : documents_(documents), touched_(touched) {}

  // A file that cannot be opened gets no marker.
  void addErrorMarker(const std::string& path, const ErrorMessage& message) override;

 private:
  OpenDocuments& documents_;
  std::vector<Document*>& touched_;
};

}  // namespace zede::wren
