/*
 * Rewrites a macro body line for the innermost expansion. The scan in substitute goes left to
 * right, copying plain text and putting values in place of parameters, text variables, counters,
 * local names and text function calls. TextFunctions reads those calls from the same line and
 * moves the caller's position past them. A Failed thrown on the way drops the partly built output
 * and leaves the line unchanged. Otherwise the finished line goes through resolveTextComparison,
 * which must come last because it compares the inserted text.
 */
#include "macro_substitution.h"

#include <utility>
#include <cctype>

#include "fold_table.h"
#include "line_buffer.h"
#include "message_codes.h"
#include "symbol_table.h"

namespace tarn {
namespace {

struct Failed {
  int code;
};

// Reads the operands of text functions from one body line.
class TextFunctions {
 public:
  TextFunctions(const std::string& line, const MacroFrame& frame, const std::array<std::string, 10>& variables)
      : line_(line), frame_(frame), variables_(variables) {}

  bool isFunction(const std::string& name) const {
    for (const char* f : {"LENGTH", "UPCASE", "HEX", "DIGIT", "LETTER", "EMPTY", "POS", "COPY"})
      if (name == f) return true;
    return false;
  }

  // Called with `i` on the `(` after the function name; leaves it after `)`.
  std::string call(const std::string& name, std::size_t& i) {
    expect(i, '(');
    std::string result;
    if (name == "LENGTH") {
      result = std::to_string(text(i, false, false).size());
    } else if (name == "POS") {
      const std::string needle = text(i, false, true);
      skipBlanks(i);
      if (at(i) != ',') throw Failed{kBadPseudoOperand};
      ++i;
      const std::string haystack = text(i, false, true);
      const std::size_t found = haystack.find(needle);
      // Positions count from 1 and 0 means not found: B in ABC gives 2. An empty needle is found
      // at once and gives 1.
      result = std::to_string(found == std::string::npos ? 0 : found + 1);
    } else if (name == "COPY") {
      result = copy(i);
    } else {
      const std::string t = text(i, true, false);
      if (name == "UPCASE") {
        result = t;
        for (char& c : result) c = foldChar(c);
      } else {
        // Starts true, so empty text passes HEX, DIGIT and LETTER; EMPTY sets its own answer after
        // the loop.
        bool all = true;
        for (char c : t) {
          const unsigned char u = static_cast<unsigned char>(c);
          if (name == "HEX") all = all && std::isxdigit(u);
          else if (name == "DIGIT") all = all && std::isdigit(u);
          else if (name == "LETTER") all = all && std::isalpha(u);
        }
        if (name == "EMPTY") all = t.empty();
        result = all ? "TRUE" : "FALSE";
      }
    }
    expect(i, ')');
    return result;
  }

 private:
  char at(std::size_t i) const { return i < line_.size() ? line_[i] : '\0'; }
  void skipBlanks(std::size_t& i) const {
    while (isBlank(at(i))) ++i;
  }
  void expect(std::size_t& i, char c) const {
    skipBlanks(i);
    if (at(i) != c) throw Failed{kBadTextFunction};
    ++i;
  }
  bool digitAt(std::size_t i, char last) const { return at(i) >= '0' && at(i) <= last; }

  // %d, %Vd, "%d"; where allowed a nested COPY(...) or a plain name.
  std::string text(std::size_t& i, bool allowCopy, bool allowName) {
    skipBlanks(i);
    if (at(i) == '%' && digitAt(i + 1, '8')) {
      i += 2;
      return frame_.args[static_cast<std::size_t>(at(i - 1) - '0')];
    }
    if (at(i) == '%' && at(i + 1) == 'V' && digitAt(i + 2, '9')) {
      i += 3;
      return variables_[static_cast<std::size_t>(at(i - 1) - '0')];
    }
    if (at(i) == '"' && at(i + 1) == '%' && digitAt(i + 2, '8') && at(i + 3) == '"') {
      const std::size_t d = static_cast<std::size_t>(at(i + 2) - '0');
      i += 4;
      // Only the quoted form asks givenMask: with mask 5 (bits 0 and 2), "%1" reads as empty,
      // while a bare %1 takes args[1] whatever the mask says.
      return (frame_.givenMask >> d & 1) ? frame_.args[d] : std::string();
    }
    std::string name;
    // Looks ahead with j so that i still marks the start, from which a plain name is returned as
    // written, not folded.
    std::size_t j = i;
    while (isNameChar(foldChar(at(j)))) name.push_back(foldChar(at(j++)));
    if (name.empty() || !isNameStart(name[0])) throw Failed{kBadTextFunction};
    if (allowCopy && name == "COPY") {
      i = j;
      expect(i, '(');
      // copy reads its own text without allowCopy, so a COPY cannot hold another COPY.
      std::string r = copy(i);
      expect(i, ')');
      return r;
    }
    if (!allowName) throw Failed{kBadTextFunction};
    const std::string written = line_.substr(i, j - i);
    i = j;
    return written;
  }

  // A decimal number or LENGTH(...), optionally + or - one more such term.
  long number(std::size_t& i) {
    auto term = [&]() -> long {
      skipBlanks(i);
      if (std::isdigit(static_cast<unsigned char>(at(i)))) {
        // Digits are taken only until v reaches 100000, which keeps it from overflowing. Of
        // 1234567 this reads 123456; the 7 left over then fails the caller's expect.
        long v = 0;
        while (std::isdigit(static_cast<unsigned char>(at(i))) && v < 100000) v = v * 10 + (at(i++) - '0');
        return v;
      }
      std::string name;
      while (isNameChar(foldChar(at(i)))) name.push_back(foldChar(at(i++)));
      if (name != "LENGTH") throw Failed{kBadTextFunction};
      expect(i, '(');
      const long v = static_cast<long>(text(i, false, false).size());
      expect(i, ')');
      return v;
    };
    long v = term();
    skipBlanks(i);
    if (at(i) == '+' || at(i) == '-') {
      const bool minus = at(i++) == '-';
      const long w = term();
      v = minus ? v - w : v + w;
    }
    return v;
  }

  // COPY(text, start, count) after its `(`, before its `)`.
  std::string copy(std::size_t& i) {
    const std::string t = text(i, false, false);
    expect(i, ',');
    long start = number(i);
    expect(i, ',');
    const long count = number(i);
    // A start below 1 is raised without shortening the count: from ABCD, start 1-2 and count 2
    // give AB.
    if (start < 1) start = 1;
    // These tests must precede the casts, where a negative count would turn into a huge one. A
    // count beyond the end is cut by substr: ABCD from 3 for 9 gives CD.
    if (t.empty() || count <= 0 || static_cast<std::size_t>(start) > t.size()) return {};
    return t.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
  }

  // References, not copies: the line, frame and variables must outlive this object.
  const std::string& line_;
  const MacroFrame& frame_;
  const std::array<std::string, 10>& variables_;
};

// `.IF text1=text2` becomes `.IF TRUE` or `.IF FALSE`.
std::string resolveTextComparison(std::string line) {
  std::size_t i = 0;
  while (i < line.size() && isBlank(line[i])) ++i;
  auto at = [&](std::size_t k) { return k < line.size() ? line[k] : '\0'; };
  if (at(i) != '.' || foldChar(at(i + 1)) != 'I' || foldChar(at(i + 2)) != 'F' || !isBlank(at(i + 3))) return line;
  std::size_t end = i + 3;
  while (end < line.size() && !isEndOfStatement(line[end])) ++end;
  const std::size_t eq = line.find('=', i + 3);
  if (eq == std::string::npos || eq >= end) return line;
  std::size_t first = i + 3;
  while (isBlank(line[first])) ++first;
  // Blanks before the = stay part of the left text, so A =A compares unequal.
  const std::string left = line.substr(first, eq - first);
  std::size_t rightEnd = eq + 1;
  while (rightEnd < end && !isBlank(line[rightEnd])) ++rightEnd;
  const std::string right = line.substr(eq + 1, rightEnd - eq - 1);
  // Two empty texts do not count as equal. What follows the right text is kept: .IF AB=AB ;x
  // becomes .IF TRUE ;x.
  const bool equal = !left.empty() && left == right;
  return line.substr(0, i) + (equal ? ".IF TRUE" : ".IF FALSE") + line.substr(rightEnd);
}

}  // namespace

std::string substitute(const std::string& line, MacroProcessing& macros) {
  // level counts from 1, so an expansion must be open here; at 0 the index would wrap.
  const MacroFrame& frame = macros.frames[static_cast<std::size_t>(macros.level - 1)];
  const MacroBody& body = *frame.macro->body;
  TextFunctions functions(line, frame, macros.textVariables);
  std::string out;
  std::size_t i = 0;
  auto at = [&](std::size_t k) { return k < line.size() ? line[k] : '\0'; };
  auto digit = [&](std::size_t k, char last) { return at(k) >= '0' && at(k) <= last; };
  try {
    while (i < line.size()) {
      const char c = line[i];
      // Marks and names from here on stay as written.
      if (c == ';' || c == '\\') {
        out += line.substr(i);
        break;
      }
      if (c == '%' && digit(i + 1, '8')) {
        // Inserted text is not scanned again: a %2 inside an argument comes out as %2.
        out += frame.args[static_cast<std::size_t>(at(i + 1) - '0')];
        i += 2;
      } else if (c == '%' && at(i + 1) == 'V' && digit(i + 2, '9')) {
        out += macros.textVariables[static_cast<std::size_t>(at(i + 2) - '0')];
        i += 3;
      } else if (c == '%' && at(i + 1) == 'M' && (at(i + 2) == 'C' || at(i + 2) == 'L')) {
        out += std::to_string(at(i + 2) == 'C' ? body.calls : macros.level);
        i += 3;
      } else if (c == '"' && at(i + 1) == '%' && digit(i + 2, '8') && at(i + 3) == '"') {
        const std::size_t d = static_cast<std::size_t>(at(i + 2) - '0');
        if (frame.givenMask >> d & 1) out += frame.args[d];
        i += 4;
      } else if (isNameStart(foldChar(c))) {
        std::size_t j = i;
        while (j < line.size() && isNameChar(foldChar(line[j]))) ++j;
        // Most names are neither a text function's nor a local one's: they
        // stand as written, and are not folded for a comparison.
        if (at(j) != '(' && body.locals.empty()) {
          out.append(line, i, j - i);
          i = j;
          continue;
        }
        std::string name;
        // Folded and cut to kNameSignificant characters, so longer names that agree up to there
        // are the same name; entries of body.locals match only in this form.
        for (std::size_t k = i; k < j && name.size() < kNameSignificant; ++k) name.push_back(foldChar(line[k]));
        if (at(j) == '(' && functions.isFunction(name)) {
          out += functions.call(name, j);
          i = j;
          continue;
        }
        std::string replacement = line.substr(i, j - i);
        // locals and localNumbers run in parallel, so the frame needs a number for each local; one
        // with number 12 becomes M_12$.
        for (std::size_t k = 0; k < body.locals.size(); ++k)
          if (body.locals[k] == name) replacement = "M_" + std::to_string(frame.localNumbers[k]) + "$";
        out += replacement;
        i = j;
      } else {
        out.push_back(c);
        ++i;
      }
    }
  } catch (const Failed& f) {
    // Set only on a fault and not cleared on success, so an old code stays until the caller resets
    // it.
    macros.substitutionError = f.code;
    return line;
  }
  return resolveTextComparison(std::move(out));
}

std::string compressed(const std::string& line) {
  LineBuffer scan;
  scan.set(line);
  scan.skipBlanks();
  const std::size_t begin = scan.pos;
  scan.skipStatement();
  std::size_t end = scan.pos;
  while (end > begin && isBlank(scan.at(end - 1))) --end;
  if (end == begin) return {};
  std::string text(scan.text().substr(begin, end - begin));
  // A quote anywhere keeps the blanks of the whole statement, since those within a string count.
  if (text.find('"') == std::string::npos) {
    std::string squeezed;
    for (char c : text)
      if (!(c == ' ' && !squeezed.empty() && squeezed.back() == ' ')) squeezed.push_back(c);
    text = squeezed;
  }
  return text + "\n";
}

}  // namespace tarn
