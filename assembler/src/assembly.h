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

#include "host_files.h"
#include "line_buffer.h"
#include "macro_body.h"
#include "message_table.h"
#include "muf_writer.h"
#include "operand_context.h"
#include "operand_machine.h"
#include "processor_description.h"
#include "run_clock.h"
#include "run_options.h"
#include "source_stack.h"
#include "statement_reuse.h"
#include "symbol_table.h"

namespace tarn {

// Where a run gets what the operating system would give it.
struct RunEnvironment {
  std::string workDir;                        // relative names start here
  std::optional<std::string> zede, path;      // search path variables
  // Searched after them for descriptions and the message file: the files
  // that come with the program lie beside it.
  std::optional<std::string> programDir;
  std::optional<std::string> sourceDateEpoch;
  // Statements are not assembled twice where their results are known
  // (statement_reuse.h); off, every statement is assembled in both passes.
  bool reusePass1Results = true;
};

enum DefinitionKind { kDefineLabel, kDefineValue, kDefineSet };

// Ends the run with a fatal message.
struct FatalStop {
  int code;
};

// Console output that knows whether the cursor stands in mid-line.
class Console {
 public:
  explicit Console(std::ostream& out) : out_(out) {}
  void write(const std::string& text);
  // Starts a new console line, ending a half-written one first.
  void beginLine();

 private:
  std::ostream& out_;
  bool midLine_ = false;
};

class Assembly final : public OperandContext, public ReuseHost {
 public:
  Assembly(const std::vector<std::string>& args, const RunEnvironment& env, std::ostream& out);
  // Runs both passes; returns the exit status (0, 4, or 2).
  int run();

  // --- services for the statement processors -------------------------
  void report(int code);
  // Reports a line error as if found at `position` of the line.
  void reportAt(int code, std::size_t position) override;
  [[noreturn]] void fatal(int code);
  bool pass2() const { return pass2_; }
  LineBuffer& line() override { return line_; }

  // Expression evaluation (see expression.cpp).
  bool evaluate(unsigned width, unsigned options) override;
  int32_t exprValue() const override { return exprValue_; }
  int exprStatus() const override { return exprStatus_; }
  uint8_t lastLowByte() const override { return lastLowByte_; }

  uint32_t location() const { return static_cast<uint32_t>(apc_->value); }
  void setLocation(uint32_t v) { apc_->value = static_cast<int32_t>(v); }
  void emitByte(uint8_t b);
  void emitBytes(const uint8_t* bytes, std::size_t count);
  void emitValue(uint32_t value, int bytes);
  // After .LOC, .ALIGN, .BLK, .APC, .EVEN, .ODD.
  void locationChanged();
  void listValue(uint32_t v);

  ProcessorDescription* processor() { return processor_.get(); }
  unsigned unitBytes() const { return unitBytes_; }
  bool msbFirst() const override { return msbFirst_; }
  int32_t procValue(std::size_t k) const override { return procValues_[k]; }
  uint8_t selection() const override { return selection_; }
  // The relative offset in force (A_RELOFFSET changes it for the rest of
  // the run).
  uint8_t relOffset() const { return relOffset_; }
  void setRelOffset(uint8_t offset) override { relOffset_ = offset; }
  uint32_t locationRead() override {
    reuse_.locationRead();
    return location();
  }

  // --- what the reuse of statements asks of the assembly (ReuseHost) ---
  InstructionInputs instructionInputs() const override;
  InstructionResult assembleInstruction(std::string_view mnemonic, InstructionBytes& bytes) override;
  void emitKeptInstruction(const InstructionResult& kept) override;
  void endOfStatement() override;
  int32_t lastValue() const override { return exprValue_; }
  void linesTaken(int lines) override { linesProcessed_ += lines; }

 private:
  friend class ExpressionEvaluator;
  friend struct PseudoOps;

  // Driver (assembly.cpp)
  void startUp();
  void openOutputs();
  void createBuiltIns();
  void runPass(bool second);
  void resetPassState();
  void afterPass1();
  void endOfRun();
  void closeAll();
  void printFatal(int code);
  void writeOutput(OutputFile& f, std::string_view text);
  void printStatistics();
  std::string messageText(int code);
  // Searches for a processor description, a .REF file or the message file;
  // only what comes with the program (`comesWithProgram`: descriptions, the
  // message file) is looked for beside it as well.
  std::FILE* searchAuxiliary(std::string& name, bool comesWithProgram);

  // Line loop (assembly.cpp)
  bool nextLine();
  void endOfFileChecks(bool mainSource);
  void processLine();
  // Where plain lines run as such: no definition is being recorded or
  // skipped, no condition is false and no macro is defined.
  bool plainState() const;
  void showLineError();

  // Statements (statement.cpp)
  void processStatement();
  void processSkippedLine();
  bool defineLabel(const std::string& name);
  void assign(const std::string& name, bool setMark);
  void define(Symbol& sym, bool isNew, int kind, int32_t value, bool evaluated);
  std::string localName(const std::string& name) const;
  void pseudoInstruction(bool labelled);

  // Symbols
  SymbolTable::Found lookupOrInsert(const std::string& name);

  // Listing (listing.cpp)
  void listingPass1Entry(const char* keyword, const std::string& text);
  void listLine();
  void listingWrite(const std::string& text);
  void pageHeader();
  bool listingEnabled() const;
  std::string hexField(uint32_t value, int digits) const;
  int prefixWidth() const;
  void titleChanged(const char* keyword);
  bool inExpansion() const { return macroLevel_ > 0; }

  // Cross reference and symbol file
  void recordUse(const std::string& name);
  void writeCrossReference();
  void writeSymbolFile();

  // Macros (macro_processor.cpp, macro_substitution.cpp)
  bool callIfMacro(std::string_view name);
  void callMacro(Symbol& macro, std::size_t nameStart);
  bool nextExpansionLine();
  void endExpansion();
  void recordDefinitionLine();
  void skipDefinitionLine();
  void resetMacros();
  std::string substitute(const std::string& line);
  bool defineSystemCall();
  std::string compressed(const std::string& line) const;

  // Inputs
  void includeFile();
  void loadRefFile();
  void loadProcessor();
  void procSet();
  void procVal();
  void writeProcListing();
  void instructionStatement(std::string_view mnemonic);
  // The line, read up to its first character, was taken whole as a plain
  // instruction line met before.
  bool plainLineTaken();

  // --- state -------------------------------------------------------------
  RunEnvironment env_;
  HostFiles files_;
  Console console_;
  RunOptions options_;
  std::vector<std::string> args_;
  RunClock clock_;
  MessageTable messages_;
  std::string lastFileName_;

  OutputFile objectFile_, listingFile_, symbolFile_, xrefFile_, errorFile_;
  MufWriter muf_;
  bool writeFailed_ = false;

  SourceStack sources_;
  LineBuffer line_;
  SymbolTable symbols_;
  Symbol* apc_ = nullptr;
  bool pass2_ = false;
  bool loadingRef_ = false;

  // expression state
  int32_t exprValue_ = 0;
  int exprStatus_ = 0;
  uint8_t exprAttr_ = 0;
  uint8_t lastLowByte_ = 0;
  unsigned evaluations_ = 0;  // tells whether a statement evaluated anything

  // per-line state
  int lineError_ = 0;
  std::size_t lineErrorColumn_ = 0;
  bool lineHasLabel_ = false;
  uint32_t lineLocation_ = 0;
  std::array<uint8_t, 32> lineBytes_{};  // the first bytes of the line, for the listing
  std::size_t lineByteCount_ = 0;
  bool lineBytesOverflow_ = false;
  bool lineValueListed_ = false;
  uint32_t lineValue_ = 0;
  bool lineListable_ = true;
  bool lineCopied_ = true;  // goes to the expanded source file

  // per-pass state
  std::array<uint32_t, 8> savedLocations_{};
  int locationSlot_ = 0;
  unsigned unitFill_ = 1;
  int defaultBase_ = 10;
  bool rangeChecks_ = false;
  std::array<int32_t, 3> rangeMin_{}, rangeMax_{};
  bool startSet_ = false;
  uint32_t startAddress_ = 0;
  std::array<bool, 33> conditions_{};
  int condDepth_ = 0;
  int listLevel_ = 0, listEnabledLevel_ = 0;
  bool listSkipped_ = false;
  std::string title_, chapter_;
  std::string moduleTitle_ = std::string(29, ' ');
  bool leadingZeros_ = true;
  bool msbFirst_ = true;
  int localBlock_ = 0;
  bool processing_ = true;
  bool mainEnded_ = false;
  int insIfDepth_ = 0, insListLevel_ = 0, insListEnabled_ = 0;

  // listing page state
  int pageLength_ = 60;
  int pageLines_ = 0;
  std::string xrefHeading_;  // repeated after page headers inside the table

  // counters
  int linesProcessed_ = 0, errorCount_ = 0, insCount_ = 0, refCount_ = 0;
  int ifCount_ = 0, elseCount_ = 0, endifCount_ = 0, macroCalls_ = 0;
  int macrosDefined_ = 0, macroDepthReached_ = 0;

  // object extent, collected in pass 1
  bool codeGenerated_ = false;
  uint32_t lowestAddress_ = 0xFFFFFFFF, highestAddress_ = 0;

  // macros
  Symbol* recording_ = nullptr;
  std::string recordedLines_;
  bool skippingDefinition_ = false;
  std::vector<MacroFrame> macroFrames_;
  int macroLevel_ = 0;
  int localCounter_ = 0;
  int substitutionError_ = 0;
  std::array<std::string, 10> textVariables_;
  bool layoutList_ = false, layoutError_ = false, layoutComment_ = false, layoutCompress_ = false,
       layoutReplace_ = false;

  // processor
  std::unique_ptr<ProcessorDescription> processor_;
  std::string processorName_;
  std::array<int32_t, 4> procValues_{};
  unsigned unitBytes_ = 1;  // of the memory unit, read from the description once
  uint8_t selection_ = 0;
  uint8_t relOffset_ = 0;

  StatementReuse reuse_;
};

// Runs one assembly the way the command-line program does.
int runTarn(const std::vector<std::string>& args, const RunEnvironment& env, std::ostream& out);

}  // namespace tarn
