/*
 * Turns the simulator's settings string into SimSettings and back. Reading splits the text into
 * words, takes the first as the processor and hands the others to readWord, which finds the key in
 * kKeys and calls its reader. Both readSimSettings and readMachineWords fill a local object and
 * copy it out at the end, so a failed read leaves the caller's settings unchanged. Writing puts
 * quotes round words that hold blanks, so that reading does not split them there.
 */
#include "sim_settings.h"

#include <vector>

#include "number_text.h"

namespace zede::downloaders {
namespace {

// Words end at blanks outside double quotes; the quotes themselves are not
// part of the word.
bool wordsOf(const std::string& text, std::vector<std::string>& words, std::string& error) {
  // A quote may open in the middle of a word: list="a b" becomes the one word list=a b. inWord is
  // kept apart from the text so that a pair of quotes with nothing between them still counts as a
  // word.
  std::string word;
  bool quoted = false, inWord = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) return (error = "a double quote is not closed: " + text, false);
  if (inWord) words.push_back(word);
  return true;
}

bool number64(const std::string& text, uint64_t& value) { return sim::parseNumber(text, value); }

bool number32(const std::string& text, uint32_t& value) {
  uint64_t wide;
  // 4294967296 is refused here; the cast alone would turn it into 0.
  if (!sim::parseNumber(text, wide) || wide > UINT32_MAX) return false;
  value = uint32_t(wide);
  return true;
}

// "a,b,c" into its parts at the last `count - 1` commas, so that the first
// part (a port's name) may hold commas of its own.
bool partsOf(const std::string& text, size_t count, std::vector<std::string>& parts) {
  // Works from the right: "A,B,memory,0x6000" with count 3 gives 0x6000, then memory, and leaves
  // "A,B" as the first part. Too few commas or an empty part is a failure.
  parts.assign(count, "");
  size_t end = text.size();
  for (size_t i = count - 1; i > 0; --i) {
    const size_t comma = text.rfind(',', end == 0 ? 0 : end - 1);
    // With end at 0 the search can find the comma at position 0 again, as for ",x" in three parts;
    // comma >= end catches that.
    if (comma == std::string::npos || comma >= end) return false;
    parts[i] = text.substr(comma + 1, end - comma - 1);
    end = comma;
  }
  parts[0] = text.substr(0, end);
  for (const std::string& part : parts)
    if (part.empty()) return false;
  return true;
}

using Reader = bool (*)(const std::string& value, SimSettings& settings);

bool readCycles(const std::string& v, SimSettings& s) {
  uint64_t n;
  // The assignment sits behind &&, so a value that is no number, or is 0, leaves cycles unset. The
  // other readers store their values the same way.
  return number64(v, n) && n > 0 && (s.cycles = n, true);
}
bool readUntil(const std::string& v, SimSettings& s) {
  uint32_t a;
  return number32(v, a) && (s.until = a, true);
}
bool readStart(const std::string& v, SimSettings& s) {
  uint32_t a;
  return number32(v, a) && (s.start = a, true);
}
bool readLoad(const std::string& v, SimSettings& s) {
  uint32_t a;
  return number32(v, a) && (s.load = a, true);
}
bool readListing(const std::string& v, SimSettings& s) { return !v.empty() && (s.listing = v, true); }

bool readPort(const std::string& v, SimSettings& s) {
  std::vector<std::string> p;
  sim::NamedPort port;
  if (!partsOf(v, 3, p) || !number32(p[2], port.address)) return false;
  port.name = p[0];
  port.space = p[1];
  // Each port= word adds a port, whereas a second input= for the same port replaces the first
  // value.
  s.machine.ports.push_back(port);
  return true;
}

bool readPlain(const std::string& v, SimSettings& s) {
  std::vector<std::string> p;
  if (!partsOf(v, 2, p)) return false;
  sim::PlainRange range;
  range.space = p[0];
  // "0x102C-0x102F" gives both ends. Without a dash, substr takes the whole text and the range is
  // that single address, from and to being equal.
  const size_t dash = p[1].find('-');
  if (!number32(p[1].substr(0, dash), range.from)) return false;
  range.to = range.from;
  if (dash != std::string::npos && !number32(p[1].substr(dash + 1), range.to)) return false;
  if (range.to < range.from) return false;
  s.machine.plain.push_back(range);
  return true;
}

bool readInput(const std::string& v, SimSettings& s) {
  std::vector<std::string> p;
  uint32_t value;
  if (!partsOf(v, 2, p) || !number32(p[1], value)) return false;
  s.machine.inputs[p[0]] = value;
  return true;
}

struct Key {
  const char* name;
  Reader read;
  const char* wants;
};
// The third member completes the message "<key> wants ...", so it has to describe what the reader
// accepts.
constexpr Key kKeys[] = {
    {"cycles", readCycles, "a number of cycles above 0"},
    {"until", readUntil, "an address"},
    {"start", readStart, "an address"},
    {"load", readLoad, "an address"},
    {"list", readListing, "the path of a listing"},
    {"port", readPort, "NAME,SPACE,ADDRESS"},
    {"plain", readPlain, "SPACE,FROM-TO"},
    {"input", readInput, "PORT,VALUE"},
};

bool readWord(const std::string& word, SimSettings& settings, std::string& error) {
  // The one word without a value. It must match whole, so "undocumented=1" goes on to the
  // unknown-setting error.
  if (word == "undocumented") return settings.machine.undocumented = true;
  // Split at the first equals sign, so a value, such as a path, may hold others.
  const size_t equals = word.find('=');
  const std::string key = word.substr(0, equals);
  for (const Key& k : kKeys) {
    if (key != k.name) continue;
    // The npos test has to come first: npos + 1 is 0, and the reader would be given the whole word
    // as its value.
    if (equals == std::string::npos || !k.read(word.substr(equals + 1), settings))
      return (error = key + " wants " + k.wants + ", not " + word, false);
    return true;
  }
  // These names are written out by hand, so a key added to kKeys has to be added here too.
  return (error = "unknown setting " + word +
                  " (cycles, until, start, load, list, port, plain, input, undocumented)",
          false);
}

std::string quotedIfNeeded(const std::string& value) {
  // Quotes go round the whole word, as in "list=C:\My Files\a.LST"; wordsOf drops them wherever
  // they stand. The blanks searched for are the ones wordsOf splits at, and the two sets have to
  // stay the same.
  return value.find_first_of(" \t\r\n") == std::string::npos ? value : '"' + value + '"';
}

std::string address(uint32_t value) { return sim::hexText(value, 4); }

}  // namespace

bool readSimSettings(const std::string& text, SimSettings& settings, std::string& error) {
  std::vector<std::string> words;
  if (!wordsOf(text, words, error)) return false;
  SimSettings read;
  // Text without words leaves the defaults of SimSettings, the processor HC11 among them.
  if (!words.empty()) {
    // An equals sign here means the processor was left out, as in "cycles=100 HC11".
    if (words[0].empty() || words[0].find('=') != std::string::npos)
      return (error = "the settings begin with the processor, not " + words[0], false);
    read.cpu = words[0];
  }
  for (size_t i = 1; i < words.size(); ++i)
    if (!readWord(words[i], read, error)) return false;
  settings = read;
  return true;
}

std::string writeMachineWords(const sim::MachineSetup& machine) {
  std::string text;
  auto add = [&text](const std::string& word) { text += (text.empty() ? "" : " ") + quotedIfNeeded(word); };
  for (const sim::NamedPort& port : machine.ports) add("port=" + port.name + "," + port.space + "," + address(port.address));
  // A range of one address is written without a dash, which readPlain reads back as equal ends.
  for (const sim::PlainRange& range : machine.plain)
    add("plain=" + range.space + "," + address(range.from) + (range.to == range.from ? "" : "-" + address(range.to)));
  for (const auto& [port, value] : machine.inputs) add("input=" + port + "," + sim::hexText(value, 2));
  if (machine.undocumented) add("undocumented");
  return text;
}

bool readMachineWords(const std::string& text, sim::MachineSetup& machine, std::string& error) {
  std::vector<std::string> words;
  if (!wordsOf(text, words, error)) return false;
  SimSettings read;
  for (const std::string& word : words) {
    const std::string key = word.substr(0, word.find('='));
    // readWord would accept cycles or list as well, but only the machine is copied out below, so
    // such a word would be lost without a message.
    if (key != "port" && key != "plain" && key != "input" && key != "undocumented")
      return (error = "not a word of the machine: " + word, false);
    if (!readWord(word, read, error)) return false;
  }
  machine = read.machine;
  return true;
}

std::string listingWord(const std::string& path) { return quotedIfNeeded("list=" + path); }

std::string writeSimSettings(const SimSettings& settings) {
  // The processor goes first because readSimSettings takes it by position. Optional values that
  // are not set are left out, so they are still unset when read back.
  std::string text = quotedIfNeeded(settings.cpu);
  if (settings.cycles) text += " cycles=" + std::to_string(*settings.cycles);
  if (settings.until) text += " until=" + address(*settings.until);
  if (settings.start) text += " start=" + address(*settings.start);
  if (settings.load) text += " load=" + address(*settings.load);
  const std::string machine = writeMachineWords(settings.machine);
  // The machine words are already quoted one by one; quoting the joined text would make them a
  // single word.
  if (!machine.empty()) text += " " + machine;
  if (!settings.listing.empty()) text += " " + listingWord(settings.listing);
  return text;
}

}  // namespace zede::downloaders
