#include "document_error_sink.h"

#include "document.h"

namespace zede::wren {

namespace {

// The lines of the file as the compiler counts them: the markers of this
// build are not among them.
int32_t sourceLineCount(const Document& document) {
  int32_t count = 0;
  for (int32_t i = 0; i < document.lineCount(); ++i)
    if (document.line(i).type != kLineError) ++count;
  return count;
}

}  // namespace

std::string reportedLine(const ReportedMessage& reported) {
  const ErrorMessage& m = reported.message;
  std::string line = reported.path + "(" + std::to_string(m.line) + "," + std::to_string(m.column) + "): ";
  if (m.kind != 'E') line += "warning: ";
  line += m.text;
  if (!reported.marked) line += " (the file could not be opened)";
  if (reported.beyondEnd) line += " (the line lies beyond the end of the file)";
  return line;
}

void DocumentErrorSink::addErrorMarker(const std::string& path, const ErrorMessage& message) {
  ReportedMessage& reported = reported_.emplace_back(ReportedMessage{path, message});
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
    reported.marked = true;
    reported.beyondEnd = message.line > sourceLineCount(*document);
    // The marker can only go on the last line; it says where it belongs, in
    // front, where the marker's length limit cannot cut it off.
    const std::string text = reported.beyondEnd ? "(line " + std::to_string(message.line) +
                                                      " lies beyond the end of the file) " + message.text
                                                : message.text;
    document->insertErrorMarker(message.line, message.column, text);
  });
}

}  // namespace zede::wren
