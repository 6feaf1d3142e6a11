#pragma once
// Error markers into the editor's documents: a message's file is looked up
// among the open documents and opened when it is not; documents opened this
// way are kept so that the build can show them when it ends. Each marker is
// handed to the documents' own thread (OpenDocuments::change).
#include <string>
#include <vector>

#include "error_parser.h"
#include "open_documents.h"

namespace zede::wren {

constexpr size_t kMaxTouchedDocuments = 128;

// One message as the compiler reported it, and where it ended up: a
// message of a file that cannot be opened has no marker and must be shown
// some other way, and one whose line lies past the end of its file has its
// marker on the last line.
struct ReportedMessage {
  std::string path;
  ErrorMessage message;
  bool marked = false;
  bool beyondEnd = false;
};

// The message as one line, "file(line,column): text", for the console and
// for the messages that no marker shows; it says which kind it is when it
// is no error, and why it has no marker of its own.
std::string reportedLine(const ReportedMessage& reported);

class DocumentErrorSink : public ErrorMarkerSink {
 public:
  DocumentErrorSink(OpenDocuments& documents, std::vector<Document*>& touched, std::vector<ReportedMessage>& reported)
      : documents_(documents), touched_(touched), reported_(reported) {}

  void addErrorMarker(const std::string& path, const ErrorMessage& message) override;

 private:
  OpenDocuments& documents_;
  std::vector<Document*>& touched_;
  std::vector<ReportedMessage>& reported_;
};

}  // namespace zede::wren
