#pragma once
// What the expression evaluator reads and changes outside its own state:
// the line, the default base, the pass, the symbols, the location the
// relative values count from and the error sink. The assembly provides it;
// the evaluator sees nothing else of the run.
#include <cstdint>
#include <string>

namespace tarn {

class LineBuffer;
struct Symbol;

// What the last expression gave; the assembly keeps it for the statement
// and the operand program that asked.
struct ExpressionResult {
  int32_t value = 0;
  int status = 0;  // 0 or the message code of what went wrong
};

class ExpressionContext {
 public:
  virtual LineBuffer& line() = 0;
  // The base of numbers written without a prefix (.RADIX).
  virtual int defaultBase() const = 0;
  virtual bool pass2() const = 0;
  // The name `name$` stands for in the current block of locals; the
  // statement now depends on that block.
  virtual std::string localNameRead(const std::string& name) = 0;
  // The symbol an operand names, entered when pass 1 meets it first; the
  // statement now depends on it.
  virtual Symbol& symbolRead(const std::string& name) = 0;
  // Whether the symbol table holds `name` (.DEFINED.), a local name when
  // `local`. Pass 2 knows every name pass 1 met, so no kept result
  // holds such a test.
  virtual bool symbolKnown(const std::string& name, bool local) = 0;
  // Where relative values count from: the location plus the processor's
  // relative offset. The statement now depends on where it stands.
  virtual uint32_t relativeBase() = 0;
  // A line error at the line's position (0: nothing to report).
  virtual void report(int code) = 0;

 protected:
  ~ExpressionContext() = default;
};

}  // namespace tarn
