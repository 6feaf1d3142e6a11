#pragma once
// Where page templates are found: in the current directory, then beside
// the program. A producer whose template is missing falls back to
// "Default.htm"; when that is missing too, the locator's report hook says so.
#include <functional>
#include <string>

namespace wrenhelp {

class TemplateLocator {
 public:
  using Report = std::function<void(const std::string& message)>;

  TemplateLocator(std::string programDirectory, Report missing)
      : programDirectory_(std::move(programDirectory)), missing_(std::move(missing)) {}

  // The path of the template to use, or empty (after the report) when
  // neither it nor "Default.htm" exists.
  std::string locate(const std::string& templateName) const;

 private:
  std::string find(const std::string& name) const;

  std::string programDirectory_;
  Report missing_;
};

}  // namespace wrenhelp
