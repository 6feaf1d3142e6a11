// Start-up, the two passes, fatal errors and the end of a run.
#include "assembly.h"

#include <cstdio>
#include <new>

#include "message_codes.h"
#include "reuse_host_view.h"
#include "symbol_file.h"

namespace tarn {
namespace {

const char kBanner[] = "ZEDE macro assembler v1.5.0 Jul 22 1999";

// The result is cut to 63 characters. Arguments the format does not name are ignored, which lets a
// format with a single %d leave b and c at zero.
std::string format(const char* fmt, int a, int b = 0, int c = 0) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, a, b, c);
  return buf;
}

}  // namespace

Assembly::Assembly(const std::vector<std::string>& args, const RunEnvironment& env, std::ostream& out)
    : Assembly(args, std::nullopt, env, out) {}

Assembly::Assembly(const RunOptions& options, const RunEnvironment& env, std::ostream& out)
    : Assembly({}, options, env, out) {}

// Exactly one of args and given carries the run's options; startUp tells the two cases apart by
// whether given_ holds a value. files_ is a reference, bound either to the caller's file system or
// to the object hostFiles_ owns, so hostFiles_ has to be declared before files_ in the class and
// live as long.
Assembly::Assembly(std::vector<std::string> args, std::optional<RunOptions> given, const RunEnvironment& env,
                   std::ostream& out)
    : env_(env),
      hostFiles_(env.files ? nullptr : std::make_unique<HostFiles>(env.workDir)),
      files_(env.files ? *env.files : *hostFiles_),
      console_(out),
      args_(std::move(args)),
      given_(std::move(given)),
      outputs_(files_),
      listing_(outputs_, clock_),
      xref_(outputs_, files_, listing_, console_) {}

int runTarn(const std::vector<std::string>& args, const RunEnvironment& env, std::ostream& out) {
  return Assembly(args, env, out).run();
}

int runTarn(const RunOptions& options, const RunEnvironment& env, std::ostream& out) {
  return Assembly(options, env, out).run();
}

// Each way a run can stop early ends up as a code in fatalCode, where 0 means both passes and
// endOfRun finished. Running out of memory is kept apart: it prints nothing, closes what it can
// and returns 2, and a second bad_alloc while closing is swallowed.
int Assembly::run() {
  int fatalCode = 0;
  try {
    startUp();
    runPass(false);
    afterPass1();
    runPass(true);
    endOfRun();
  } catch (const FatalStop& stop) {
    if (stop.fileName) search_.noteFile(*stop.fileName);
    fatalCode = stop.code;
  } catch (const DescriptionFault& fault) {
    fatalCode = fault.code;
  } catch (const OutputWriteFailed& failure) {
    search_.noteFile(failure.fileName);
    fatalCode = kFatalOutputCreate;
  } catch (const std::bad_alloc&) {
    try {
      // Passing false makes closeAll remove the object, since the run did not reach its end.
      closeAll(false);
    } catch (const std::bad_alloc&) {
    }
    return 2;
  }
  try {
    // The message comes before closeAll because closeAll may note the name of an output that
    // failed to close, and that would replace the file name belonging to this fatal error.
    if (fatalCode) printFatal(fatalCode);
    closeAll(fatalCode == 0);
    // A file that could not be written completely must not pass for a good
    // run: it is reported like a file that could not be created.
    if (outputs_.writeFailed() && !fatalCode) {
      // Here the message follows closeAll on purpose: the last file name is then the output
      // closeAll found to have failed, if it returned one.
      printFatal(kFatalOutputCreate);
      return 4;
    }
  } catch (const std::bad_alloc&) {
    return 2;
  }
  return fatalCode ? 4 : 0;
}

void Assembly::printFatal(int code) {
  std::string shown(line_.text());
  shown.pop_back();
  console_.beginLine();
  console_.write("\n" + shown + "\n");
  console_.write("Fatal: " + messages_.text(code) + ", last filename: " + search_.lastFileName() + "\n");
}

void Assembly::fatal(int code) { throw FatalStop{code}; }

void Assembly::startUp() {
  clock_ = RunClock::now(env_.sourceDateEpoch);
  // ZEDE replaces PATH altogether when it is set; the two are not joined.
  if (env_.zede) options_.envSearchPath = splitEnvironmentPath(*env_.zede);
  else if (env_.path) options_.envSearchPath = splitEnvironmentPath(*env_.path);
  if (given_) {
    // The search path is moved into given_ first, because the next line overwrites options_ as a
    // whole and would lose it.
    given_->envSearchPath = std::move(options_.envSearchPath);
    options_ = std::move(*given_);
  } else if (!parseArguments(args_, options_)) {
    fatal(kFatalNoSource);
  }
  listing_.numberLines(options_.xrefName.has_value());
  // The cross reference notes every symbol use of pass 2.
  const ReuseHostView host{line_,  *this,      expr_,       defaultBase_, symbols_,    processor_, code_,
                           stats_, lineState_, dataRanges_, macros_,      conditions_, processing_};
  // A statement taken over from pass 1 would not look up its symbols again, so reuse is switched
  // off whenever a cross reference is wanted.
  statements_ = makeStatementAssembler(*this, host, env_.reusePass1Results && !options_.xrefName);
  reads_ = statements_->reads();

  // The source is opened before any output is created, so a mistyped source name leaves no new
  // output files behind.
  if (!reading_.openMain(options_.sourceName)) fatal(kFatalSourceOpen);
  openOutputs();
  createBuiltIns();
}

void Assembly::openOutputs() {
  auto create = [&](Output which, const std::optional<std::string>& name) {
    if (!name) return;
    // Noted before the attempt, so that the fatal message names the file that could not be
    // created.
    search_.noteFile(*name);
    if (!outputs_.create(which, *name)) fatal(kFatalOutputCreate);
  };
  if (options_.objectWanted) create(Output::Object, options_.objectName);
  create(Output::Listing, options_.listingName);
  create(Output::SymbolFile, options_.symbolFileName);
  create(Output::CrossReference, options_.xrefName);
  create(Output::ErrorFile, options_.errorFileName);
  // Puts the source back as the last file name; otherwise a later fatal error would name the
  // output created last.
  search_.noteFile(options_.sourceName);
  if (outputs_.isOpen(Output::Object)) muf_.attach([this](std::string_view text) { writeOutput(Output::Object, text); });
}

void Assembly::createBuiltIns() {
  code_.counterIn(symbols_.createBuiltIns(clock_.sysdate(), clock_.systime(), options_.predefined));
}

// Both passes must start from the same state, or the same line could assemble differently in each.
// A default base changed during pass 1, for example, goes back to 10 here. pass2_ has to be set
// beforehand, because several of these calls are handed it.
void Assembly::resetPassState() {
  code_.startPass(pass2_);
  defaultBase_ = 10;
  conditions_.reset();
  listing_.startPass(pass2_);
  processor_.startPass();
  dataRanges_.reset();
  symbols_.startPass(pass2_);
  processing_ = true;
  mainEnded_ = false;
  macros_.startPass();
  stats_.startPass();
}

void Assembly::runPass(bool second) {
  pass2_ = second;
  resetPassState();
  statements_->startPass(second, outputs_.isOpen(Output::Listing) || options_.expandedSource || options_.traceLines);
  if (!second) {
    console_.write(std::string("\n") + kBanner + "\n");
    if (outputs_.isOpen(Output::Listing)) listing_.write(std::string(kBanner) + "\n");
  } else {
    // The header opens the object but holds the lowest address and the size, which are known only
    // after pass 1. It is filled after resetPassState, so those figures and the loaded processor
    // must survive the reset.
    MufHeader h;
    h.hasProcessor = processor_.loaded();
    if (processor_.loaded()) {
      h.processorName = processor_.description().nameField();
      h.revision = processor_.description().revision();
      h.addressSize = processor_.description().objAddrSize();
    }
    h.title = listing_.state().moduleTitle;
    h.banner = kBanner;
    h.clock = clock_;
    h.unitBits = code_.unitBytes() * 8;
    h.msbFirst = processor_.msbFirst();
    h.lowest = stats_.lowest();
    h.size = stats_.binarySize();
    muf_.begin(h);
  }
  console_.beginLine();
  console_.write(format("\nPass %d\n", second ? 2 : 1));

  // The main source is finished by its end mark or by running out of lines. Neither stops the loop
  // while an include file is open or a macro is expanding, so a macro called on the very last line
  // is still expanded in full.
  auto mainFinished = [this] { return mainEnded_ || reading_.mainAtEnd(); };
  while (!mainFinished() || reading_.includeOpen() || macros_.expanding()) processLine();
  if (macros_.inDefinition()) fatal(kFatalEndInMacro);
  // A source that ran out without an end mark gets its closing checks here. The error of the last
  // line is cleared first so that it is not shown again as a result of these checks.
  if (!mainEnded_) {
    lineState_.error = 0;
    endOfMainChecks();
    if (pass2_) showLineError();
  }
}

void Assembly::afterPass1() {
  listing_.keepModuleTitle();
  if (options_.xrefName && outputs_.isOpen(Output::Listing)) listingPass1Entry("", "Cross reference table\n");
  // Only symbols from .REF files are candidates, so nothing is searched when none was read. The
  // removed symbols are still read and written below, so they must outlive their removal from the
  // table.
  if (stats_.refs > 0 && !options_.keepUnused) {
    auto removed = symbols_.table().removeUnusedFromRef();
    if (!removed.empty()) {
      for (const auto& s : removed)
        if (s->isSystemCall()) --stats_.macrosDefined;
      console_.beginLine();
      console_.write(std::to_string(removed.size()) + " unused symbols removed\n");
    }
    for (Symbol* s : removed) s->flags = 0;  // no longer defined: nothing that read it is taken again
  }
  macros_.endPass1();
  reading_.rewindMain();
}

// Reached only when both passes completed; a fatal error skips the statistics, the cross reference
// table and the symbol file.
void Assembly::endOfRun() {
  muf_.end(code_.startAddress());
  if (outputs_.isOpen(Output::Listing)) listing_.write("\n");
  printStatistics();
  if (options_.xrefName) xref_.writeTable(symbols_.table(), *options_.xrefName, options_.xrefLineWidth);
  if (options_.symbolFileName) writeSymbolFile(symbols_.table(), options_, outputs_);
}

void Assembly::printStatistics() {
  struct Row {
    const char* label;
    int64_t a, b, c;
  };
  const Row rows[] = {
      {"Macro def./calls/level: ", stats_.macrosDefined, stats_.macroCalls, stats_.macroDepthReached},
      {".IF/.ELSE/.ENDIF:       ", stats_.ifs, stats_.elses, stats_.endifs},
      {".INS/.REF/Binary size:  ", stats_.includes, stats_.refs,
       static_cast<int64_t>(stats_.binarySize())},
      {"Lines/Symbols/Errors:   ", stats_.lines, static_cast<int64_t>(symbols_.table().count()), stats_.errors},
  };
  console_.beginLine();
  console_.write("\nStatistics\n");
  if (outputs_.isOpen(Output::Listing)) listing_.write("\nStatistics\n");
  for (const Row& r : rows) {
    // A row is left out only when all three figures are zero: two .IF, no .ELSE and two .ENDIF
    // still print as 2/0/2.
    if (r.a == 0 && r.b == 0 && r.c == 0) continue;
    std::string text = std::string(r.label) + std::to_string(r.a) + "/" + std::to_string(r.b) + "/" + std::to_string(r.c) + "\n";
    console_.write(text);
    if (outputs_.isOpen(Output::Listing)) listing_.write(text);
  }
}

void Assembly::closeAll(bool complete) {
  reading_.closeAll();
  if (std::optional<std::string> failed = outputs_.closeAll()) search_.noteFile(*failed);
  // The expanded source is stored under the error file's name, so it is exempt from the removal of
  // an error file that stayed empty.
  if (options_.errorFileName && !options_.expandedSource && stats_.errors == 0 && outputs_.name(Output::ErrorFile).size())
    files_.remove(*options_.errorFileName);
  // A run with errors leaves no object, and neither does a failed write or
  // a run that stopped early: what they leave is empty or cut short, and a
  // later step would take it for the object.
  if (outputs_.name(Output::Object).size() && (stats_.errors > 0 || outputs_.objectFailed() || !complete)) {
    // A failed removal is only reported on the console; it does not change the exit status.
    if (!files_.remove(options_.objectName)) {
      console_.beginLine();
      console_.write("Delete error: M\n");
    }
  }
}

}  // namespace tarn
