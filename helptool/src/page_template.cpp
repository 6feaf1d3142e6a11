#include "page_template.h"

#include <array>

#include "help_producer.h"
#include "help_text.h"

namespace wrenhelp {
namespace {

using TagText = std::string (*)(const THelpProducer&, const PageContext&);

std::string listHTML(const THTMLStringList& list) { return list.HTML(); }

struct Tag {
  std::string_view name;
  TagText text;
};

// kTagCount must change with the entries: a count too high would leave an entry with an empty name
// and a null function.
const std::array<Tag, kTagCount> kTags = {{
    {"MainTitle", [](const THelpProducer&, const PageContext& c) { return c.mainTitle; }},
    {"MainPageLink", [](const THelpProducer&, const PageContext& c) { return c.mainPageLink; }},
    {"Title", [](const THelpProducer& p, const PageContext&) { return p.Title; }},
    {"ShortTitle", [](const THelpProducer& p, const PageContext&) { return p.ShortTitle; }},
    {"Description", [](const THelpProducer& p, const PageContext&) { return listHTML(p.Description); }},
    {"Info", [](const THelpProducer& p, const PageContext&) { return listHTML(p.Info); }},
    {"In", [](const THelpProducer& p, const PageContext&) { return listHTML(p.In); }},
    {"Out", [](const THelpProducer& p, const PageContext&) { return listHTML(p.Out); }},
    {"Mod", [](const THelpProducer& p, const PageContext&) { return listHTML(p.Mod); }},
    {"Code",
     [](const THelpProducer& p, const PageContext& c) {
       return c.escapeCode ? p.Code.EscapedHTML() : p.Code.HTML();
     }},
    {"CopyRight", [](const THelpProducer&, const PageContext&) { return footerText(); }},
}};

// The cast keeps bytes from 0x80 up out of the blanks where char is signed.
bool endsTagName(char c) { return c == '>' || static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::string_view tagName(int tag) { return tag >= 0 && tag < kTagCount ? kTags[tag].name : std::string_view(); }

std::string fillTemplate(std::string_view text, const THelpProducer& producer, const PageContext& context) {
  std::string page;
  page.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t open = text.find("<#", at);
    // The first '>' ends the tag even inside its parameters; a tag left open is copied as it
    // stands.
    std::size_t close = open == std::string_view::npos ? open : text.find('>', open + 2);
    if (close == std::string_view::npos) {
      page.append(text.substr(at));
      break;
    }
    page.append(text.substr(at, open - at));
    // With the name Title and a parameter x, the name stops at the blank and x is ignored.
    std::size_t nameEnd = open + 2;
    while (!endsTagName(text[nameEnd])) ++nameEnd;
    std::string_view name = text.substr(open + 2, nameEnd - open - 2);
    // A tag of no known name prints nothing, as a page producer does with
    // tags nobody handles.
    for (const Tag& tag : kTags) {
      if (equalsIgnoringCase(name, tag.name)) {
        page += tag.text(producer, context);
        break;
      }
    }
    at = close + 1;
  }
  return page;
}

}  // namespace wrenhelp
