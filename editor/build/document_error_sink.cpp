#include "document_error_sink.h"

namespace zede::wren {

void DocumentErrorSink::addErrorMarker(const std::string& path, const ErrorMessage& message) {
  Document* document = documents_.find(path);
  if (!document) {
    document = documents_.open(path);
    if (!document) return;
    // Past the limit a document still gets its markers; it is only not
    // shown by itself when the build ends.
    if (touched_.size() < kMaxTouchedDocuments) touched_.push_back(document);
  }
  document->insertErrorMarker(message.line, message.column, message.text);
}

}  // namespace zede::wren
