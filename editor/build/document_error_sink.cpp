#include "document_error_sink.h"

namespace zede::wren {

void DocumentErrorSink::addErrorMarker(const std::string& path, const ErrorMessage& message) {
  // The parser runs on the build's thread; the documents belong to the
  // window's, which draws them, so the marker (and the opening of a file
  // not open yet) is made there.
  documents_.change([&] {
    Document* document = documents_.find(path);
    if (!document) {
      document = documents_.open(path);
      if (!document) return;
      // Past the limit a document still gets its markers; it is only not
      // shown by itself when the build ends.
      if (touched_.size() < kMaxTouchedDocuments) touched_.push_back(document);
    }
    document->insertErrorMarker(message.line, message.column, message.text);
  });
}

}  // namespace zede::wren
