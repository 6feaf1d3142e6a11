/*
 * Carries out one simulator run, from argument list to exit status. Options choose a registered
 * core, which is built from the machine setup and then loaded with the object file. Dump requests
 * and output files are settled before the run starts, so a mistake there costs no simulation time.
 * After the run, the reports are read from the core's final state, and the stop reason becomes the
 * exit status unless an output file failed.
 */
#include "wrensim_run.h"

#include <fstream>
#include <memory>

#include "core_registry.h"
#include "image_loading.h"
#include "machine_map.h"
#include "report.h"
#include "runner.h"
#include "trace.h"
#include "wrensim_options.h"

namespace zede::wrensim {
namespace {

int usageError(std::ostream& err, const std::string& message) {
  err << "wrensim: " << message << "\n(wrensim --help lists the options)\n";
  return kUsageOrFile;
}

int fileError(std::ostream& err, const std::string& message) {
  err << "wrensim: " << message << "\n";
  return kUsageOrFile;
}

sim::StopConditions stopConditionsOf(const WrensimOptions& options) {
  sim::StopConditions stop;
  stop.until = options.until;
  stop.cycles = options.cycles;
  stop.steps = options.steps;
  stop.breakpoints = options.breakpoints;
  // Breakpoints don't count as a limit here: a run given only breakpoints still gets 100000000
  // cycles, in case none is reached. With --steps 50 alone, cycles stays empty.
  if (!stop.until && !stop.cycles && !stop.steps) stop.cycles = kDefaultCycleLimit;
  return stop;
}

int exitStatusOf(sim::StopReason reason) {
  switch (reason) {
    case sim::StopReason::Fault: return kProgramFaulted;
    case sim::StopReason::Interrupted: return kInterrupted;
    // Reaching a limit or a breakpoint is a normal end, so it yields 0.
    default: return kStopReached;
  }
}

}  // namespace

int runWrensim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const std::atomic<bool>* interrupt) {
  WrensimOptions options;
  std::string error;
  if (!parseWrensimOptions(args, options, error)) return usageError(err, error);
  if (options.help) {
    out << kWrensimUsage;
    return kStopReached;
  }
  if (options.version) {
    out << kWrensimVersion;
    return kStopReached;
  }

  const sim::CoreEntry* entry = sim::findCore(options.cpu);
  if (!entry)
    return usageError(err, "no processor " + options.cpu + "; this wrensim runs " + sim::registeredCoreNames());

  sim::MachineSetup setup;
  setup.undocumented = options.undocumented;
  if (!options.map.empty() && !sim::readMachineMapFile(options.map, setup, error)) return fileError(err, error);

  plugin::MemoryImage image;
  if (!sim::readObjectFile(options.object, options.load, image, error)) return fileError(err, error);

  const std::unique_ptr<sim::Core> core = entry->make(setup);
  // Needs the built core to check against, so a bad port name surfaces here and not when the map
  // is read.
  if (!sim::checkNamedPorts(*core, setup, error)) return fileError(err, options.map + ": " + error);
  if (!sim::loadProgram(*core, *entry, image, options.start, error))
    return fileError(err, options.object + ": " + error);

  std::vector<sim::DumpRequest> dumps;
  for (const std::string& text : options.dumps) {
    sim::DumpRequest request;
    if (!sim::parseDumpRequest(text, *core, request, error)) return usageError(err, error);
    dumps.push_back(request);
  }

  // Opening empties an existing file, so this waits until the earlier checks have passed. Declared
  // before the trace writer, the streams outlive it.
  std::ofstream traceFile, portsFile;
  if (!options.trace.empty()) {
    traceFile.open(options.trace, std::ios::binary);
    if (!traceFile) return fileError(err, "cannot write " + options.trace);
  }
  if (!options.ports.empty()) {
    portsFile.open(options.ports, std::ios::binary);
    if (!portsFile) return fileError(err, "cannot write " + options.ports);
  }

  std::unique_ptr<sim::TraceWriter> trace;
  if (traceFile.is_open()) trace = std::make_unique<sim::TraceWriter>(traceFile);
  const sim::RunOutcome outcome = sim::run(*core, stopConditionsOf(options), interrupt, trace.get());

  out << sim::stopReport(*core, outcome) << "\n";
  if (options.regs) out << sim::registerReport(*core);
  // With --ports the changes go to that file instead of out; the port values below go to out
  // either way.
  if (portsFile.is_open()) portsFile << sim::portChangeReport(core->portChanges());
  else out << sim::portChangeReport(core->portChanges());
  out << sim::portValueReport(*core);
  for (const sim::DumpRequest& request : dumps) out << sim::dumpReport(*core, request);

  // Buffered output may fail only when flushed by close, so the check follows it. A failure
  // returns 2 even if the program faulted, with the report already printed.
  for (auto [file, name] : {std::pair{&traceFile, &options.trace}, std::pair{&portsFile, &options.ports}}) {
    if (!file->is_open()) continue;
    file->close();
    if (file->fail()) return fileError(err, "cannot write all of " + *name);
  }
  return exitStatusOf(outcome.reason);
}

}  // namespace zede::wrensim
