/*
 * Reads a text description of a machine into a MachineSetup, one statement a line. A line is cut
 * into words, the first word picks a reader from kStatements, and that reader checks the rest and
 * changes the setup in place. Statements before a bad line therefore stay in the setup when
 * reading fails. Whether a port suits the processor is not asked while reading; checkNamedPorts
 * puts that to the core afterwards.
 */
#include "machine_map.h"

#include <sstream>
#include <vector>

#include "number_text.h"
#include "whole_file.h"

namespace zede::sim {
namespace {

// Without a comment sign the search gives npos and substr takes the whole line. A blank line or
// one with only a comment gives no words.
std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line.substr(0, line.find_first_of("#;")));
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Leaves `value` alone when the text is no number or is larger than 32 bits can hold.
bool address32(const std::string& text, uint32_t& value) {
  uint64_t wide;
  if (!parseNumber(text, wide) || wide > UINT32_MAX) return false;
  value = uint32_t(wide);
  return true;
}

bool plain(const std::vector<std::string>& w, MachineSetup& setup, std::string& error) {
  // The keyword is w[0], so the counts in these readers are one more than the words that follow
  // it.
  if (w.size() != 3) return (error = "plain needs a space and an address or a range FROM-TO", false);
  PlainRange range;
  range.space = w[1];
  const size_t dash = w[2].find('-');
  // Without a dash substr again takes everything, and a single address becomes a range of one.
  // "0x10-" leaves an empty end, which is refused as a number.
  const std::string from = w[2].substr(0, dash);
  const std::string to = dash == std::string::npos ? from : w[2].substr(dash + 1);
  if (!address32(from, range.from) || !address32(to, range.to))
    return (error = "not an address range: " + w[2], false);
  if (range.to < range.from) return (error = "the range " + w[2] + " ends before it begins", false);
  setup.plain.push_back(range);
  return true;
}

// The space and address are stored unchecked against any core.
bool port(const std::vector<std::string>& w, MachineSetup& setup, std::string& error) {
  if (w.size() != 4) return (error = "port needs a name, a space and an address", false);
  NamedPort named{w[1], w[2], 0};
  if (!address32(w[3], named.address)) return (error = "not an address: " + w[3], false);
  setup.ports.push_back(named);
  return true;
}

// The port's name may hold blanks ("IN 0x10"): it is everything between
// the keyword and the value.
bool input(const std::vector<std::string>& w, MachineSetup& setup, std::string& error) {
  if (w.size() < 3) return (error = "input needs a port name and a value", false);
  std::string name = w[1];
  // "input IN 0x10 0x05" gives the name "IN 0x10" and the value 5. The words are joined by one
  // space, however many blanks the line had.
  for (size_t i = 2; i + 1 < w.size(); ++i) name += " " + w[i];
  uint32_t value;
  if (!address32(w.back(), value)) return (error = "not a value: " + w.back(), false);
  // A later input for the same name replaces the earlier one.
  setup.inputs[name] = value;
  return true;
}

bool undocumented(const std::vector<std::string>& w, MachineSetup& setup, std::string& error) {
  if (w.size() != 1) return (error = "undocumented takes nothing after it", false);
  setup.undocumented = true;
  return true;
}

struct Statement {
  const char* keyword;
  bool (*read)(const std::vector<std::string>&, MachineSetup&, std::string&);
};
// A new statement needs its reader and a row here; the list in the "unknown statement" message is
// written by hand.
constexpr Statement kStatements[] = {
    {"plain", plain}, {"port", port}, {"input", input}, {"undocumented", undocumented}};

}  // namespace

bool readMachineMap(const std::string& text, MachineSetup& setup, std::string& error) {
  std::istringstream in(text);
  unsigned number = 0;
  for (std::string line; std::getline(in, line);) {
    // Blank and comment lines count too, so the number matches the user's file.
    ++number;
    const std::vector<std::string> words = wordsOf(line);
    if (words.empty()) continue;
    const Statement* statement = nullptr;
    for (const Statement& s : kStatements)
      if (words[0] == s.keyword) statement = &s;
    std::string reason;
    if (!statement) reason = "unknown statement " + words[0] + " (plain, port, input, undocumented)";
    else statement->read(words, setup, reason);
    // The text, not the reader's return value, tells of a failure: a reader that returns false
    // must also set its reason.
    if (!reason.empty()) {
      error = "line " + std::to_string(number) + ": " + reason;
      return false;
    }
  }
  return true;
}

bool checkNamedPorts(const Core& core, const MachineSetup& setup, std::string& error) {
  for (const NamedPort& port : setup.ports) {
    if (core.takesNamedPort(port)) continue;
    error = "the map names " + port.name + " a port at " + port.space + " " + hexText(port.address, 4) +
            ", where the " + core.cpuName() + " can have none";
    return false;
  }
  return true;
}

bool readMachineMapFile(const std::string& path, MachineSetup& setup, std::string& error) {
  std::string text;
  if (!files::readWholeFile(path, text, error)) return false;
  if (!readMachineMap(text, setup, error)) {
    // Gives "PATH line N: reason"; an error from reading the file itself is passed on as it came.
    error = path + " " + error;
    return false;
  }
  return true;
}

}  // namespace zede::sim
