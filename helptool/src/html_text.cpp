/*
 * Escapes text for HTML and, the other way round, reduces a page to plain text. readableText scans
 * the page once, decoding entities and turning tags into line breaks, tabs or bullets, while
 * TextBuilder gathers the output and folds white space. The scanner tracks the pre depth and
 * passes it on with each character, as that decides whether blanks are folded. All text stays in
 * single bytes of code page 1252.
 */
#include "html_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace wrenhelp {
namespace {

struct NamedEntity {
  std::string_view name;
  char byte;  // code page 1252
};

constexpr std::array<NamedEntity, 16> kEntities = {{
    {"amp", '&'},          {"lt", '<'},           {"gt", '>'},           {"quot", '"'},
    {"apos", '\''},        {"nbsp", '\xA0'},         {"copy", '\xA9'},      {"laquo", '\xAB'},
    {"raquo", '\xBB'},     {"agrave", '\xE0'},    {"ccedil", '\xE7'},    {"egrave", '\xE8'},
    {"eacute", '\xE9'},    {"ecirc", '\xEA'},     {"ocirc", '\xF4'},     {"ugrave", '\xF9'},
}};

// Tags after which the text goes on on a new line.
constexpr std::array<std::string_view, 27> kBlockTags = {
    "p",  "div", "h1",     "h2",    "h3",     "h4",      "h5",     "h6",  "ul",
    "ol", "li",  "tr",     "pre",   "table",  "header",  "footer", "nav", "main",
    "dl", "dt",  "dd",     "title", "section", "article", "blockquote", "hr", "body",
};

// The no-break space, byte 0xA0, is not in this list, so it survives the folding.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Collects output and holds a blank back until a visible character follows. A run of blanks thus
// becomes one space, and blanks around a line break vanish.
class TextBuilder {
 public:
  void text(char c, bool preformatted) {
    if (!preformatted && isSpace(c)) {
      pendingSpace_ = true;
      return;
    }
    // Nothing is written at the start of the text or of a line: "a", two spaces and "b" give "a
    // b", but a blank after a newline is dropped.
    if (pendingSpace_ && !out_.empty() && out_.back() != '\n') out_ += ' ';
    pendingSpace_ = false;
    out_ += c;
  }
  void lineBreak() {
    pendingSpace_ = false;
    out_ += '\n';
  }
  // Unlike lineBreak, adds no newline when the output is empty or already ends in one, so nested
  // block tags do not pile up empty lines.
  void blockEdge() {
    pendingSpace_ = false;
    if (!out_.empty() && out_.back() != '\n') out_ += '\n';
  }
  void raw(std::string_view s) {
    pendingSpace_ = false;
    out_ += s;
  }
  std::string finish() {
    // At most one empty line in a row, none at the ends.
    std::string folded;
    int newlines = 0;
    for (char c : out_) {
      newlines = c == '\n' ? newlines + 1 : 0;
      // Two newlines in a row make one empty line; further ones are dropped, so four between "a"
      // and "b" become two.
      if (newlines <= 2) folded += c;
    }
    std::size_t first = folded.find_first_not_of('\n');
    if (first == std::string::npos) return {};
    std::size_t last = folded.find_last_not_of('\n');
    // Text with something other than newlines ends in exactly one newline; otherwise the result is
    // empty.
    return folded.substr(first, last - first + 1) + '\n';
  }

 private:
  std::string out_;
  bool pendingSpace_ = false;
};

// Decodes the entity at html[at] == '&'; returns the characters consumed
// (0 when it is no entity we know, and the '&' is then plain text).
std::size_t decodeEntity(std::string_view html, std::size_t at, char& byte) {
  std::size_t end = html.find(';', at);
  // At most nine characters may stand between the & and the semicolon, so a bare & is not paired
  // with a distant one.
  if (end == std::string_view::npos || end - at > 10) return 0;
  std::string_view name = html.substr(at + 1, end - at - 1);
  if (name.size() >= 2 && name[0] == '#') {
    bool hex = name[1] == 'x' || name[1] == 'X';
    std::string digits(name.substr(hex ? 2 : 1));
    if (digits.empty()) return 0;
    char* stop = nullptr;
    long code = std::strtol(digits.c_str(), &stop, hex ? 16 : 10);
    // The digits must be used up to the end, and zero is refused, so no NUL gets into the text.
    if (*stop != '\0' || code <= 0) return 0;
    // "&#xE9;" gives byte 0xE9, while "&#8217;" does not fit in a byte and becomes a question
    // mark.
    byte = code < 256 ? static_cast<char>(code) : '?';
    return end - at + 1;
  }
  for (const NamedEntity& e : kEntities) {
    if (e.name == name) {
      byte = e.byte;
      return end - at + 1;
    }
  }
  return 0;
}

}  // namespace

// The input is read once and the output is not scanned again, so the & of an inserted entity is
// not escaped a second time.
std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Each turn of the loop moves `i` forward, so the scan ends on malformed pages too. Tags not
// handled below leave no trace: "a<b>c</b>" gives "ac".
std::string readableText(std::string_view html) {
  TextBuilder out;
  int preDepth = 0;
  std::size_t i = 0;
  while (i < html.size()) {
    char c = html[i];
    if (c == '&') {
      char byte = 0;
      // When no entity is decoded, the & falls through and is written as an ordinary character.
      if (std::size_t used = decodeEntity(html, i, byte)) {
        out.text(byte, preDepth > 0);
        i += used;
        continue;
      }
    }
    if (c != '<') {
      out.text(c, preDepth > 0);
      ++i;
      continue;
    }
    if (html.substr(i, 4) == "<!--") {
      std::size_t end = html.find("-->", i + 4);
      // A comment without an end swallows the rest of the page.
      i = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    std::size_t close = html.find('>', i);
    // With no > left in the page, the < is plain text.
    if (close == std::string_view::npos) {
      out.text(c, preDepth > 0);
      ++i;
      continue;
    }
    std::string_view tag = html.substr(i + 1, close - i - 1);
    bool closing = !tag.empty() && tag[0] == '/';
    if (closing) tag.remove_prefix(1);
    // The name stops at the first character that is no letter or digit, so "br/" and "br
    // clear=all" both read as br.
    std::size_t nameEnd = 0;
    while (nameEnd < tag.size() && std::isalnum(static_cast<unsigned char>(tag[nameEnd]))) ++nameEnd;
    std::string name = lower(tag.substr(0, nameEnd));
    i = close + 1;

    if (!closing && (name == "style" || name == "script")) {
      // Lower-casing keeps the length, so the position found also holds in `html`. The scan goes
      // on at the closing tag itself, which then adds nothing.
      std::size_t end = lower(html.substr(i)).find("</" + name);
      i = end == std::string::npos ? html.size() : i + end;
      continue;
    }
    if (name == "br") {
      out.lineBreak();
    } else if (name == "td" || name == "th") {
      if (!closing) out.raw("\t");
    } else if (std::find(kBlockTags.begin(), kBlockTags.end(), name) != kBlockTags.end()) {
      // Opening and closing tags both end the current line. This must come before the bullet or
      // the rule so that they start on a line of their own.
      out.blockEdge();
      // The floor of zero keeps a stray closing pre from cancelling a later opening one.
      if (name == "pre") preDepth = std::max(0, preDepth + (closing ? -1 : 1));
      if (name == "li" && !closing) out.raw("\x95 ");
      if (name == "hr") out.raw("________________________________________\n");
    }
  }
  return out.finish();
}

}  // namespace wrenhelp
