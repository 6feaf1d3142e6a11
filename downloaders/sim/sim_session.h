#pragma once
// One simulated machine as the download runs it: the core the settings
// name, loaded with the image, the user's breakpoints, and the runs a
// window asks for (step, step over a call, run to an address, run, reset).
// Every run is bounded by the settings' stop conditions, counted from where
// it begins, so that no button press runs for ever.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core.h"
#include "core_registry.h"
#include "memory_image.h"
#include "runner.h"
#include "sim_settings.h"

namespace zede::downloaders {

class SimSession {
 public:
  // The processor from the settings, the image from the bytes (MUF, Intel
  // Hex, Motorola S, or a binary at the settings' load address), the
  // listing where the settings name one that can be read. Null, with the
  // reason, when the processor is unknown or the image cannot be loaded.
  static std::unique_ptr<SimSession> open(const SimSettings& settings, const uint8_t* bytes, size_t count,
                                          std::string& error);

  const sim::Core& core() const { return *core_; }
  sim::Core& core() { return *core_; }

  // Back to the state right after loading.
  void reset();
  sim::RunOutcome step();
  // Over a call the whole call runs, to the instruction after it.
  sim::RunOutcome stepOver();
  sim::RunOutcome runTo(uint32_t address);
  // To the settings' stop condition, a breakpoint or a fault.
  sim::RunOutcome run();

  void toggleBreakpoint(uint32_t address);
  const std::set<uint32_t>& breakpoints() const { return breakpoints_; }

  // The outcome of the last run; none before the first.
  const std::optional<sim::RunOutcome>& last() const { return last_; }
  bool faulted() const { return last_ && last_->reason == sim::StopReason::Fault; }

  // The source line of the instruction at `address`, "" where the listing
  // has none (or there is no listing).
  std::string sourceLine(uint32_t address) const;
  bool hasListing() const { return !listing_.empty(); }

 private:
  SimSession(const SimSettings& settings, const sim::CoreEntry& entry, plugin::MemoryImage image,
             std::unique_ptr<sim::Core> core);
  sim::RunOutcome runWith(sim::StopConditions stop);

  SimSettings settings_;
  const sim::CoreEntry& entry_;
  plugin::MemoryImage image_;
  std::unique_ptr<sim::Core> core_;
  std::set<uint32_t> breakpoints_;
  std::optional<sim::RunOutcome> last_;
  std::map<uint32_t, std::string> listing_;
};

// The run under a console build: to the stop condition, then the report
// (how it stopped, the registers, the port changes and values). False when
// the program faulted, the report then ending with the fault.
bool runHeadless(SimSession& session, std::string& report);

// The report of a run that ended with `outcome`.
std::string sessionReport(const SimSession& session, const sim::RunOutcome& outcome);

}  // namespace zede::downloaders
