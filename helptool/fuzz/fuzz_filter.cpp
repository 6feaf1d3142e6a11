// Arbitrary bytes as ZEDE sources: the filter builds its tree, every
// producer fills a template that uses every tag, the page is turned into
// readable text and the site names are made. The input is cut at its first
// NUL into a main file and an include file that may name each other (or
// themselves), so include cycles are part of the game; nothing touches the
// disk.
#include <cstddef>
#include <cstdint>
#include <string>

#include "help_producer.h"
#include "html_text.h"
#include "page_template.h"
#include "site_names.h"
#include "zede_filter.h"

namespace {

const char kTemplate[] =
    "<title><#ShortTitle x></title><#MainTitle><#MainPageLink><#Title><#Description><#Info>"
    "<#In><#Out><#Mod><pre><#Code></pre><#CopyRight><#unknown><#";

void renderAll(const wrenhelp::HelpNode& node, const wrenhelp::PageContext& context) {
  if (node.Data) {
    std::string page = wrenhelp::fillTemplate(kTemplate, *node.Data, context);
    wrenhelp::readableText(page);
  }
  for (const auto& child : node.Children) renderAll(*child, context);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t cut = input.find('\0');
  wrenhelp::MemorySourceFiles files;
  files.add("main.asm", input.substr(0, cut));
  if (cut != std::string::npos) files.add("inc.asi", input.substr(cut + 1));

  wrenhelp::HelpTree tree;
  wrenhelp::TemplateLocator templates("", nullptr);
  wrenhelp::TZedeFilter filter(tree, templates, files);
  filter.ProcessFile("main.asm", true);
  filter.ProcessFile("inc.asi", true);

  wrenhelp::PageContext context = wrenhelp::windowPageContext(tree);
  context.escapeCode = size % 2 == 0;
  for (const auto& node : tree.TopLevel()) renderAll(*node, context);
  wrenhelp::SiteNames names(tree);
  return 0;
}
