/*
 * Scans a module list in order, so of two names differing only in case the earlier is preselected.
 */
#include "handler_windows.h"

#include "path_text.h"

namespace zede::wren {
int initialModuleSelection(const std::vector<std::string>& names, const std::string& moduleName) {
  for (size_t i = 0; i < names.size(); ++i)
    if (equalsNoCase(names[i], moduleName)) return static_cast<int>(i);
  return static_cast<int>(names.size()) - 1;
}

}  // namespace zede::wren
