#pragma once
// The names of the modules in a language's table, in the table's order, for
// the page on which the user chooses one. The build pipeline owns the tables
// and answers; the handlers' windows only list what they are told.
#include <string>
#include <string_view>
#include <vector>

namespace zede::wren {

class ModuleNames {
 public:
  virtual ~ModuleNames() = default;
  // Empty for a table that holds nothing or was never read.
  virtual std::vector<std::string> namesOf(std::string_view moduleFile) const = 0;
};

}  // namespace zede::wren
