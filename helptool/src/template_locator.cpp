/*
 * Resolves a template name to a path by trying two places for the name itself before trying them
 * for the default.
 */
#include "template_locator.h"

#include "file_paths.h"

namespace wrenhelp {

std::string TemplateLocator::find(const std::string& name) const {
  if (fileExists(name)) return name;
  std::string beside = joinPath(programDirectory_, name);
  // An empty program directory switches off this second place.
  return !programDirectory_.empty() && fileExists(beside) ? beside : std::string();
}

std::string TemplateLocator::locate(const std::string& templateName) const {
  std::string path = find(templateName);
  if (path.empty()) path = find("Default.htm");
  if (path.empty() && missing_) {
    missing_("Impossible de trouver " + templateName + " ou Default.htm");
  }
  return path;
}

}  // namespace wrenhelp
