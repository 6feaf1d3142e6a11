#pragma once
// What a pseudo-instruction works on: the parts of the assembly it may
// change, each through an interface of its own, handed to it for one
// statement. No pseudo-instruction sees the whole assembly.
#include <cstddef>
#include <cstdint>
#include <string>

#include "condition_stack.h"
#include "console.h"
#include "data_ranges.h"
#include "listing.h"
#include "macro_processing.h"
#include "operand_context.h"
#include "run_statistics.h"
#include "symbol_table.h"

namespace tarn {

class LineBuffer;
class Processor;

// The statement being assembled: its expressions and errors, and what the
// listing and the expanded source show of it.
class PseudoStatement {
 public:
  virtual void report(int code) = 0;
  virtual bool evaluate(unsigned width, unsigned options) = 0;
  virtual int32_t exprValue() const = 0;
  virtual bool pass2() const = 0;
  // The listing shows this value instead of the statement's bytes.
  virtual void listValue(uint32_t v) = 0;
  virtual void notListed() = 0;
  virtual void notCopiedToExpandedSource() = 0;

 protected:
  ~PseudoStatement() = default;
};

enum class ByteOrder { LsbFirst, MsbFirst, ProcessorDefault };

// The location counter and the code placed at it.
class PlacedCode {
 public:
  virtual uint32_t location() const = 0;
  virtual void setLocation(uint32_t v) = 0;
  // After .LOC, .ALIGN, .BLK, .APC, .EVEN, .ODD.
  virtual void locationChanged() = 0;
  virtual void emitByte(uint8_t b) = 0;
  virtual void emitBytes(const uint8_t* bytes, std::size_t count) = 0;
  // In the byte order in force.
  virtual void emitValue(uint32_t value, int bytes) = 0;
  // The bytes of one memory unit of the processor.
  virtual unsigned unitBytes() const = 0;
  // .APC: the counter of this slot takes over, the current one keeps where
  // it stands.
  virtual void switchLocationCounter(int slot) = 0;
  virtual void setStartAddress(uint32_t address) = 0;  // .START
  virtual void setByteOrder(ByteOrder order) = 0;

 protected:
  ~PlacedCode() = default;
};

struct PseudoParts;

// The directives the assembly carries out itself, because they change the
// course of the run: its sources, its processor, its conditions and macros.
class RunDirectives {
 public:
  using StatisticsCount = decltype(RunStatistics::ifs);
  using ConditionalStatement = void (*)(OperandContext&, ConditionStack&);
  using MacroStatement = void (*)(PseudoParts&, MacroProcessing&);

  virtual void endOfSource() = 0;  // .END
  virtual void includeFile() = 0;  // .INS
  virtual void loadRefFile() = 0;  // .REF
  virtual void loadProcessor() = 0;  // .PROC
  // The pass-1 listing shows the processor's options in force.
  virtual void listProcessorSettings() = 0;
  // .IF, .ELSE or .ENDIF, counted in the statistics outside expansions.
  virtual void conditional(StatisticsCount RunStatistics::*count, ConditionalStatement statement) = 0;
  // .MACRO and the statements of definitions and expansions, which work on
  // the state of the macros.
  virtual void macroStatement(MacroStatement statement) = 0;
  virtual void exitMacro() = 0;  // .EXITMACRO
  virtual bool defineSystemCall() = 0;  // .SYSCALL
  virtual void setDefaultBase(int base) = 0;  // .BASE
  // .TITLE, .CHAP: the object names them too.
  virtual void retitle(Listing::TitleField field, const std::string& text, const char* keyword) = 0;
  // The symbol a statement defines, entered when pass 1 meets it first.
  virtual SymbolTable::Found lookupOrInsert(const std::string& name) = 0;
  virtual void macroDefined(const std::string& name) = 0;

 protected:
  ~RunDirectives() = default;
};

struct PseudoParts {
  LineBuffer& line;  // of the statement
  PseudoStatement& statement;
  PlacedCode& code;
  Listing& listing;
  DataRanges& dataRanges;
  Processor& processor;  // .PROCSET, .PROCVAL
  Console& console;  // .MESSAGE
  RunDirectives& run;
};

}  // namespace tarn
