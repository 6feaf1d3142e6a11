#pragma once
// What an operand program reads and changes outside its own fields: the
// statement's line, the expression evaluator, the processor settings and
// the error sink. The assembly provides it; a program sees nothing else of
// the run.
#include <cstddef>
#include <cstdint>

namespace tarn {

class LineBuffer;

// Expression option bits.
enum ExprOption : unsigned {
  EV_NO_COMPARE = 0x01,
  EV_RELATIVE = 0x02,
  EV_PASS1_VALUE = 0x04,
  EV_SIGNED = 0x08,
  EV_REPORT = 0x10,
};

class OperandContext {
 public:
  virtual LineBuffer& line() = 0;
  // Evaluates the expression at the line's position (expression option
  // bits); leaves its value, low byte and status for the three below.
  virtual bool evaluate(unsigned width, unsigned options) = 0;
  virtual int32_t exprValue() const = 0;
  virtual uint8_t lastLowByte() const = 0;
  virtual int exprStatus() const = 0;
  // A line error, shown at `position` of the line.
  virtual void reportAt(int code, std::size_t position) = 0;

  virtual uint8_t selection() const = 0;
  virtual bool msbFirst() const = 0;
  virtual int32_t procValue(std::size_t k) const = 0;
  // The location counter, read by the program (which makes its result
  // depend on where it stands).
  virtual uint32_t locationRead() = 0;
  // The relative offset from this statement to the end of the pass.
  virtual void setRelOffset(uint8_t offset) = 0;

 protected:
  ~OperandContext() = default;
};

}  // namespace tarn
