/*
 * Joins the lines in order, each between the current OpenTag and CloseTag; an empty list gives an
 * empty string.
 */
#include "html_string_list.h"

#include "html_text.h"

namespace wrenhelp {

std::string THTMLStringList::HTML() const {
  std::string html;
  for (const std::string& line : lines_) html += OpenTag + line + CloseTag;
  return html;
}

std::string THTMLStringList::EscapedHTML() const {
  std::string html;
  for (const std::string& line : lines_) html += OpenTag + escapeHtml(line) + CloseTag;
  return html;
}

}  // namespace wrenhelp
