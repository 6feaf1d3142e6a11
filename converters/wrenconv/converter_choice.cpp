/*
 * Finds the converter for a format given as a number or a name, then checks that it can do what is
 * asked. Reading takes the first match and writing the last, so two converters sharing an id can
 * divide the work by their order in the set. The result tells an unknown format from a converter
 * lacking the ability, each with its own error text.
 */
#include "converter_choice.h"

#include <cctype>

#include "data_block.h"

namespace zede::wrenconv {

namespace {

// The casts matter because std::tolower is undefined for negative values other than EOF, which a
// plain char can hold.
bool sameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(uint8_t(a[i])) != std::tolower(uint8_t(b[i]))) return false;
  return true;
}

bool parseId(const std::string& text, int32_t& id) {
  // At most 9 characters keeps the number within int32_t, 999999999 being the largest. Longer
  // digit strings are looked up as names.
  if (text.empty() || text.size() > 9) return false;
  size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  for (size_t k = i; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') return false;
  id = int32_t(std::stol(text));
  return true;
}

struct Wanted {
  int32_t flag;
  const char* verb;  // "read", "write"
  bool last;         // which of several converters of one id
};

Choice choose(const ConverterSet& set, const std::string& format, const Wanted& wanted, size_t& index,
            std::string& error) {
  const auto& entries = set.entries();
  int32_t id;
  const bool byId = parseId(format, id);
  bool found = false;
  for (size_t i = 0; i < entries.size(); ++i) {
    // The id is set only when parseId succeeded, so it must not be read in the name case.
    const bool match = byId ? entries[i].format == id : sameName(entries[i].name, format);
    if (!match) continue;
    if (!found || wanted.last) index = i;
    found = true;
  }
  if (!found) {
    error = byId ? "no converter reports format " + format
                 : "no converter is named \"" + format + "\" (wrenconv --list shows them)";
    return Choice::kUnknown;
  }
  // The ability is tested on the chosen entry alone; another match that has it is not tried.
  if (!(entries[index].flags & wanted.flag)) {
    error = "the converter \"" + entries[index].name + "\" (format " + std::to_string(entries[index].format) +
            ") cannot " + wanted.verb + " files";
    return Choice::kCannot;
  }
  return Choice::kChosen;
}

}  // namespace

Choice chooseReader(const ConverterSet& set, const std::string& format, size_t& index, std::string& error) {
  return choose(set, format, {plugin::kCapsRead, "read", false}, index, error);
}

Choice chooseWriter(const ConverterSet& set, const std::string& format, size_t& index, std::string& error) {
  return choose(set, format, {plugin::kCapsWrite, "write", true}, index, error);
}

}  // namespace zede::wrenconv
