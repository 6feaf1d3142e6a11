#pragma once
// One run of the assembler: every piece of state of an assembly lives in
// this object, so that many assemblies can run in one process.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "condition_stack.h"
#include "console.h"
#include "cross_reference.h"
#include "data_ranges.h"
#include "expression_context.h"
#include "fatal_stop.h"
#include "file_search.h"
#include "host_files.h"
#include "line_state.h"
#include "listing.h"
#include "line_buffer.h"
#include "macro_processor.h"
#include "message_texts.h"
#include "muf_writer.h"
#include "operand_context.h"
#include "processor.h"
#include "placed_code.h"
#include "pseudo_parts.h"
#include "run_clock.h"
#include "run_options.h"
#include "run_outputs.h"
#include "run_statistics.h"
#include "source_reading.h"
#include "statement_result.h"
#include "statement_assembler.h"
#include "symbol_table.h"
#include "symbols.h"

namespace tarn {

// Where a run gets what the operating system would give it.
struct RunEnvironment {
  std::string workDir;                        // relative names start here
  std::optional<std::string> zede, path;      // search path variables
  // Searched after them for descriptions and the message file: the files
  // that come with the program lie beside it.
  std::optional<std::string> programDir;
  std::optional<std::string> sourceDateEpoch;
  // The files of the run; none: the host's, relative names in workDir.
  FileSystem* files = nullptr;
  // Statements are not assembled twice where their results are known
  // (statement_assembler.h); off, or in a program built without the reuse,
  // every statement is assembled in both passes.
  bool reusePass1Results = true;
};

class Assembly final : public OperandContext,
                       public ExpressionContext,
                       public PseudoStatement,
                       public RunDirectives {
 public:
  Assembly(const std::vector<std::string>& args, const RunEnvironment& env, std::ostream& out);
  // Options read elsewhere (the native command line): no ZEDE line to read.
  Assembly(const RunOptions& options, const RunEnvironment& env, std::ostream& out);
  // Runs both passes; returns the exit status (0, 4, or 2).
  int run();

  // --- what the expression evaluator asks of the assembly; it calls the
  // assembly directly (expression.cpp) ---
  LineBuffer& line() override { return line_; }
  bool pass2() const override { return pass2_; }
  void report(int code) override;
  int defaultBase() const override { return defaultBase_; }
  std::string localNameRead(const std::string& name) override {
    if (reads_) reads_->localNameRead();
    return symbols_.localName(name);
  }
  Symbol& symbolRead(const std::string& name) override {
    Symbol* s = reads_ ? reads_->symbolReadBefore(name) : nullptr;
    if (s) recordUse(name);
    else s = lookupOrInsert(name).symbol;
    if (reads_) reads_->symbolRead(*s);
    return *s;
  }
  bool symbolKnown(const std::string& name, bool local) override {
    if (reads_) reads_->unkeepable();
    return symbols_.table().find(local ? symbols_.localName(name) : name) != nullptr;
  }
  uint32_t relativeBase() override { return locationRead() + (processor_.loaded() ? processor_.relOffset() : 0u); }

  // --- what the assembler of statements has the assembly do ---
  // Runs the operand program of the instruction statement whose mnemonic
  // was just read and emits its bytes, gathered in `bytes`.
  StatementResult assembleInstruction(std::string_view mnemonic, InstructionBytes& bytes);
  // Runs the data statement whose name was just read.
  StatementResult assembleData();

 private:
  // What both public constructors share: the run's words or its options.
  Assembly(std::vector<std::string> args, std::optional<RunOptions> given, const RunEnvironment& env,
           std::ostream& out);

  // The parts of a run see the assembly through the interfaces below
  // (operand_context.h, pseudo_parts.h), never as a whole.

  // --- the statement and the operand programs ---
  // Reports a line error as if found at `position` of the line.
  void reportAt(int code, std::size_t position) override;
  [[noreturn]] void fatal(int code);

  // Expression evaluation (see expression.cpp).
  bool evaluate(unsigned width, unsigned options) override;
  int32_t exprValue() const override { return expr_.value; }
  int exprStatus() const override { return expr_.status; }
  // Every value, evaluated or kept, leaves its own low byte behind.
  uint8_t lastLowByte() const override { return static_cast<uint8_t>(expr_.value); }

  void listValue(uint32_t v) override { lineState_.listValue(v); }

  bool msbFirst() const override { return processor_.msbFirst(); }
  int32_t procValue(std::size_t k) const override { return processor_.value(k); }
  uint8_t selection() const override { return processor_.selection(); }
  void setRelOffset(uint8_t offset) override { processor_.setRelOffset(offset); }
  uint32_t locationRead() override {
    if (reads_) reads_->locationRead();
    return code_.location();
  }

  // --- what the pseudo-instructions have the assembly do (pseudo_parts.h) ---
  void notCopiedToExpandedSource() override { lineState_.copied = false; }
  void notListed() override { lineState_.notListed(); }
  void macroStatement(MacroStatement statement) override { macros_.run(statement); }
  void conditional(StatisticsCount RunStatistics::*count, ConditionalStatement statement) override;
  void macroDefined(const std::string& name) override { macros_.macroDefined(name); }
  void exitMacro() override { macros_.exitMacro(); }
  void setDefaultBase(int base) override { defaultBase_ = base; }
  SymbolTable::Found lookupOrInsert(const std::string& name) override;
  void retitle(Listing::TitleField field, const std::string& text, const char* keyword) override;
  void endOfSource() override;
  void includeFile() override;
  void loadRefFile() override;
  void loadProcessor() override;
  void listProcessorSettings() override { writeProcListing(); }
  // Here or in a .REF file.
  bool defineSystemCall() override { return macros_.defineSystemCall(); }


  // Driver (assembly.cpp)
  void startUp();
  void openOutputs();
  void createBuiltIns();
  void runPass(bool second);
  void resetPassState();
  void afterPass1();
  void endOfRun();
  // complete: both passes ran to their end.
  void closeAll(bool complete);
  void printFatal(int code);
  void writeOutput(Output which, std::string_view text) { outputs_.write(which, text); }
  void printStatistics();

  // Line loop (line_loop.cpp)
  bool nextLine();
  // The .END checks of the main source, and of an included file against
  // the levels it was opened at.
  void endOfMainChecks();
  void endOfIncludeChecks(const SourceFrame::Levels& openedAt);
  void processLine();
  void showLineError();

  // Conditions (run_directives.cpp)
  // A line of .IF, .ELSE or .ENDIF, listed only with .LISTIF.
  void conditionLine();

  // Statements (statement.cpp)
  void processStatement();
  void processSkippedLine();
  bool defineLabel(const std::string& name);
  void assign(const std::string& name, bool setMark);
  void define(Symbol& sym, bool isNew, DefinitionKind kind, int32_t value, bool evaluated);
  void pseudoInstruction(bool labelled);

  // Listing
  void listingPass1Entry(const char* keyword, const std::string& text) {
    listing_.pass1Entry(keyword, text, stats_.lines);
  }
  void listLine();

  // Cross reference
  void recordUse(const std::string& name) {
    if (pass2_) xref_.noteUse(name, stats_.lines);
  }

  // Processor (processor_directives.cpp, instruction_statement.cpp)
  void writeProcListing();
  void instructionStatement(std::string_view mnemonic);
  // The rest of the line after a statement: blanks, else trailing text.
  void endOfStatement();

  // --- state -------------------------------------------------------------
  RunEnvironment env_;
  std::unique_ptr<HostFiles> hostFiles_;  // unless the environment gives the files
  FileSystem& files_;
  Console console_;
  RunOptions options_;
  std::vector<std::string> args_;
  std::optional<RunOptions> given_;
  RunClock clock_;
  FileSearch search_{files_, options_, env_.programDir};
  MessageTexts messages_{search_};

  RunOutputs outputs_;
  MufWriter muf_;

  SourceReading reading_{search_, files_};
  LineBuffer line_;
  Symbols symbols_;
  bool pass2_ = false;

  ExpressionResult expr_;  // of the last expression
  unsigned evaluations_ = 0;  // tells whether a statement evaluated anything


  LineState lineState_;

  // per-pass state
  int defaultBase_ = 10;
  DataRanges dataRanges_;
  ConditionStack conditions_;
  Listing listing_;
  CrossReference xref_;
  bool processing_ = true;
  bool mainEnded_ = false;

  RunStatistics stats_;
  Processor processor_;
  CodePlacement code_{*this, processor_, lineState_, muf_, outputs_, stats_};
  std::unique_ptr<StatementAssembler> statements_;
  StatementReads* reads_ = nullptr;  // of statements_

  // Handed to every pseudo-instruction.
  PseudoParts pseudoParts_{line_, *this, code_, listing_, dataRanges_, processor_, console_, *this};
  MacroProcessor macros_{pseudoParts_, lineState_, symbols_, conditions_, xref_, stats_};
};

// Runs one assembly the way the command-line program does.
int runTarn(const std::vector<std::string>& args, const RunEnvironment& env, std::ostream& out);
int runTarn(const RunOptions& options, const RunEnvironment& env, std::ostream& out);

}  // namespace tarn
