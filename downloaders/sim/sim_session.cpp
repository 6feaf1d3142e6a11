/*
 * Runs a program image on a simulated core, for single steps, for longer runs or for a whole
 * headless run with a report. A session exists only once the core is found, the image read, the
 * named ports checked and the program loaded. It keeps the settings, the registry entry and the
 * image, so that reset can build the core again. Step, step over, run to and run all end in
 * runWith, which adds the cycle limit and the breakpoints and stores the outcome in last_.
 */
#include "sim_session.h"

#include <limits>

#include "image_loading.h"
#include "listing_lines.h"
#include "machine_map.h"
#include "report.h"
#include "whole_file.h"

namespace zede::downloaders {
namespace {

// The listing only adds source lines to the window: without one that can
// be read, the program runs all the same.
std::map<uint32_t, std::string> listingOf(const std::string& path) {
  std::string text;
  std::string unreadable;
  if (path.empty() || !files::readWholeFile(path, text, unreadable)) return {};
  return readListingLines(text);
}

}  // namespace

std::unique_ptr<SimSession> SimSession::open(const SimSettings& settings, const uint8_t* bytes, size_t count,
                                             std::string& error) {
  const sim::CoreEntry* entry = sim::findCore(settings.cpu);
  if (!entry) {
    error = "There is no simulator for the processor " + settings.cpu + "; it simulates " +
            sim::registeredCoreNames() + ".";
    return nullptr;
  }
  plugin::MemoryImage image;
  if (!sim::readObject(bytes, count, settings.load, image, error)) return nullptr;
  std::unique_ptr<sim::Core> core = entry->make(settings.machine);
  if (!sim::checkNamedPorts(*core, settings.machine, error)) return nullptr;
  if (!sim::loadProgram(*core, *entry, image, settings.start, error)) return nullptr;
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<SimSession>(new SimSession(settings, *entry, std::move(image), std::move(core)));
}

SimSession::SimSession(const SimSettings& settings, const sim::CoreEntry& entry, plugin::MemoryImage image,
                       std::unique_ptr<sim::Core> core)
    : settings_(settings),
      entry_(entry),
      image_(std::move(image)),
      core_(std::move(core)),
      listing_(listingOf(settings.listing)) {}

void SimSession::reset() {
  // The image loaded before, so it loads again.
  std::string error;
  // The old core is destroyed here, so a reference taken from core() before a reset must not be
  // used after it. Breakpoints and the listing stay; clearing last_ makes faulted() false again.
  core_ = entry_.make(settings_.machine);
  sim::loadProgram(*core_, entry_, image_, settings_.start, error);
  last_.reset();
}

sim::RunOutcome SimSession::runWith(sim::StopConditions stop) {
  const uint64_t budget = settings_.cycles.value_or(kDefaultCycles);
  const uint64_t now = core_->cycles();
  // The limit is a total on the core's own cycle counter: at cycle 500 with a budget of 1000 it is
  // 1500. A sum that wraps round comes out below now and becomes the largest value instead, or the
  // run would stop at once.
  const uint64_t limit = now + budget < now ? std::numeric_limits<uint64_t>::max() : now + budget;
  stop.cycles = stop.cycles ? std::min(*stop.cycles, limit) : limit;
  stop.breakpoints.assign(breakpoints_.begin(), breakpoints_.end());
  last_ = sim::run(*core_, stop, nullptr, nullptr);
  return *last_;
}

sim::RunOutcome SimSession::step() {
  sim::StopConditions stop;
  stop.steps = 1;
  return runWith(stop);
}

sim::RunOutcome SimSession::stepOver() {
  const uint32_t pc = core_->pc();
  // Decoded before anything runs, since the step moves the pc. A three-byte call at 0xE000 runs to
  // 0xE003; other instructions take a plain step.
  const sim::Disassembly instruction = core_->disassemble(pc);
  if (!instruction.isCall) return step();
  return runTo(pc + instruction.length);
}

sim::RunOutcome SimSession::runTo(uint32_t address) {
  sim::StopConditions stop;
  stop.until = address;
  // Already there: the instruction there runs first, so the run goes round.
  if (core_->pc() == address) {
    const sim::RunOutcome first = step();
    // Any reason but Steps, such as a fault, already ended the run, so the second part is not
    // started.
    if (first.reason != sim::StopReason::Steps) return first;
    sim::RunOutcome rest = runWith(stop);
    // The outcome covers both parts, and last_ is set again so that last() agrees with what is
    // returned.
    rest.steps += first.steps;
    return *(last_ = rest);
  }
  return runWith(stop);
}

sim::RunOutcome SimSession::run() {
  sim::StopConditions stop;
  stop.until = settings_.until;
  // A run that begins at its own stop address leaves it first.
  if (settings_.until && core_->pc() == *settings_.until) return runTo(*settings_.until);
  return runWith(stop);
}

void SimSession::toggleBreakpoint(uint32_t address) {
  // erase returns how many it removed; 0 means the breakpoint was not set, so it is added.
  if (!breakpoints_.erase(address)) breakpoints_.insert(address);
}

std::string SimSession::sourceLine(uint32_t address) const {
  const auto found = listing_.find(address);
  return found == listing_.end() ? std::string() : found->second;
}

std::string sessionReport(const SimSession& session, const sim::RunOutcome& outcome) {
  const sim::Core& core = session.core();
  return sim::stopReport(core, outcome) + "\n" + sim::registerReport(core) + sim::portChangeReport(core.portChanges()) +
         sim::portValueReport(core);
}

bool runHeadless(SimSession& session, std::string& report) {
  const sim::RunOutcome outcome = session.run();
  report = sessionReport(session, outcome);
  // Only a fault counts as failure; a run that uses up its cycles still returns true.
  return outcome.reason != sim::StopReason::Fault;
}

}  // namespace zede::downloaders
