/*
 * Builds the texts shown after a run and reads the user's request for a memory dump. The reports
 * take what they show from the core as it stands when they are called and change nothing in it.
 * parseDumpRequest checks a request against the core's spaces and turns the space's name into an
 * index, which dumpReport then uses, so both must be given the same kind of core.
 */
#include "report.h"

#include <algorithm>
#include <cstdio>

#include "number_text.h"

namespace zede::sim {
namespace {

int codeDigits(const Core& core) {
  const auto spaces = core.spaces();
  // The last address sets the width: a space of 0x10000 units ends at 0xFFFF and takes four
  // digits, and smaller ones are padded to four.
  return std::max(4, hexDigitsFor(spaces.at(core.codeSpace()).size - 1));
}

}  // namespace

std::string stopReport(const Core& core, const RunOutcome& outcome) {
  const std::string counts = std::to_string(outcome.steps) + " instructions, " + std::to_string(core.cycles()) + " cycles";
  // A fault is reported by the core's own message, without the PC or the reason's text.
  if (outcome.reason == StopReason::Fault) return "fault: " + core.fault().message + " (after " + counts + ")";
  return "stopped at " + hexText(core.pc(), codeDigits(core)) + ": " + describe(outcome.reason) + ", " + counts;
}

std::string registerReport(const Core& core) {
  std::string registers, flags;
  for (const Register& r : core.registers()) {
    // A register of one bit counts as a flag and goes to the second line, which is left out when
    // there are none.
    std::string& line = r.bits == 1 ? flags : registers;
    line += (line.empty() ? "" : " ") + r.name + "=" + unitText(r.value, r.bits);
  }
  return registers + "\n" + (flags.empty() ? "" : flags + "\n");
}

std::string portChangeReport(const std::vector<PortChange>& changes) {
  std::string text;
  for (const PortChange& change : changes) {
    char cycle[24];
    // Right-aligned, so the columns line up for cycle counts of up to 12 digits.
    snprintf(cycle, sizeof cycle, "%12llu", static_cast<unsigned long long>(change.cycle));
    text += std::string(cycle) + "  " + change.port + "  " + hexText(change.value, 2) + "\n";
  }
  return text;
}

std::string portValueReport(const Core& core) {
  std::string text;
  for (const auto& [name, v] : core.portValues()) text += " " + name + "=" + hexText(v, 2);
  return text.empty() ? "" : "ports:" + text + "\n";
}

bool parseDumpRequest(const std::string& text, const Core& core, DumpRequest& request, std::string& error) {
  const size_t colon = text.find(':');
  // The dash is looked for after the colon, so a dash in a space's name does not split the range.
  const size_t dash = text.find('-', colon == std::string::npos ? 0 : colon);
  if (colon == std::string::npos || dash == std::string::npos) {
    error = "--dump wants SPACE:FROM-TO, not " + text;
    return false;
  }
  const std::string name = text.substr(0, colon);
  const std::vector<SpaceInfo> spaces = core.spaces();
  std::string names;
  bool found = false;
  for (unsigned i = 0; i < spaces.size(); ++i) {
    names += (names.empty() ? "" : ", ") + spaces[i].name;
    if (spaces[i].name == name) {
      // Written before the range is checked: after a failure the request may hold the new space
      // with its old range.
      request.space = i;
      found = true;
    }
  }
  if (!found) {
    error = "the " + core.cpuName() + " has no space " + name + " (" + names + ")";
    return false;
  }
  uint64_t from, to;
  if (!parseNumber(text.substr(colon + 1, dash - colon - 1), from) || !parseNumber(text.substr(dash + 1), to)) {
    error = "--dump wants numbers in " + text;
    return false;
  }
  // With `from` not above `to`, checking `to` against the size covers both ends.
  if (to < from || to >= spaces[request.space].size) {
    error = "the range of " + text + " is empty or runs past the end of " + name;
    return false;
  }
  request.from = uint32_t(from);
  request.to = uint32_t(to);
  return true;
}

std::string dumpReport(const Core& core, const DumpRequest& request) {
  const std::vector<SpaceInfo> spaces = core.spaces();
  const SpaceInfo& space = spaces.at(request.space);
  const int addressDigits = std::max(4, hexDigitsFor(space.size - 1));
  std::string text;
  // The counters are 64 bits wide: near 0xFFFFFFFF a 32-bit one would wrap to 0 and the loop would
  // not end. Lines start from request.from and are not aligned: 0x0005-0x0017 prints a full line
  // at 0005 and three units at 0015.
  for (uint64_t line = request.from; line <= request.to; line += 16) {
    char address[24];
    snprintf(address, sizeof address, "%0*X:", addressDigits, unsigned(line));
    text += space.name + " " + address;
    for (uint64_t a = line; a < line + 16 && a <= request.to; ++a)
      text += " " + unitText(core.peek(request.space, uint32_t(a)), space.unitBits);
    text += "\n";
  }
  return text;
}

}  // namespace zede::sim
