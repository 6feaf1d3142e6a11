#pragma once
// The error markers a build left in a document, read back as the file,
// line and message the compiler reported, for a report on the console.
#include <cstdint>
#include <string>
#include <vector>

namespace zede::wren {

class Document;

struct ReportedError {
  int32_t line;    // the number the compiler reported
  int32_t column;
  std::string message;
};

std::vector<ReportedError> errorsMarkedIn(const Document& document);

}  // namespace zede::wren
