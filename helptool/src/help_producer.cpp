/*
 * Splits a marker's text into a short and a full title, and turns a producer's collected lines
 * into a page. The constructor settles the titles and the template path once; Content then reads
 * that template and has fillTemplate put the producer and its context into it. The title functions
 * fall back to the other half of the text, then to a fixed title, so neither returns blank text.
 */
#include "help_producer.h"

#include "file_paths.h"
#include "help_text.h"
#include "page_template.h"
#include "template_locator.h"

namespace wrenhelp {
namespace {

constexpr const char* kUntitled = "SansTitre";

THTMLStringList lineList() {
  THTMLStringList list;
  list.CloseTag = "<BR>";
  return list;
}

}  // namespace

const char* templateNameFor(int kind) {
  switch (kind) {
    case kRoutineKind: return "Routine.htm";
    case kMacroKind: return "Macro.htm";
    default: return "Default.htm";
  }
}

// The part before the first bar: "Read|Reads a line" gives "Read". With nothing before it, "|Reads
// a line" gives "Reads a line", the bar being removed.
std::string shortTitleOf(const std::string& text) {
  std::string part = text.substr(0, text.find('|'));
  if (!isBlankText(part)) return part;
  std::string whole = trim(text);
  if (!whole.empty() && whole.front() == '|') whole.erase(0, 1);
  return isBlankText(whole) ? kUntitled : whole;
}

// The part after the first bar, so "a|b|c" gives "b|c". "Read|" has nothing there and falls back
// to "Read".
std::string titleOf(const std::string& text) {
  std::size_t bar = text.find('|');
  std::string part = bar == std::string::npos ? text : text.substr(bar + 1);
  if (!isBlankText(part)) return part;
  std::string whole = trim(text);
  if (!whole.empty() && whole.back() == '|') whole.pop_back();
  return isBlankText(whole) ? kUntitled : whole;
}

std::string footerText() {
  // The literal is split before the plain e because a hex escape takes in as many hex digits as
  // follow it.
  return "<HR><P ALIGN=RIGHT>Page cr\xE9\xE9" "e avec l'aide de Wren Help Producer"
         " - ZEDE tools<BR></P>";
}

THelpProducer::THelpProducer(int kind, const std::string& markerText, const TemplateLocator& templates)
    : Kind(kind),
      Title(titleOf(markerText)),
      ShortTitle(shortTitleOf(markerText)),
      Description(lineList()),
      Info(lineList()),
      In(lineList()),
      Out(lineList()),
      Mod(lineList()),
      Code(lineList()),
      TemplatePath(templates.locate(templateNameFor(kind))) {}

Page THelpProducer::Content(const PageContext& context) const {
  Page page;
  // No template counts as success with an empty page; a template that was located but cannot be
  // read leaves ok false with the error set.
  if (TemplatePath.empty()) {
    page.ok = true;
    return page;
  }
  std::string templateText;
  if (!readWholeFile(TemplatePath, templateText, page.error)) return page;
  page.text = fillTemplate(templateText, *this, context);
  page.ok = true;
  return page;
}

}  // namespace wrenhelp
