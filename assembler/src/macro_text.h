#pragma once
// Reading the operands of macro statements and calls, and the body a macro
// symbol stores.
#include <memory>
#include <string>

#include "line_buffer.h"
#include "macro_body.h"
#include "symbol_table.h"

namespace tarn {

// Text from the current position up to a comma or the end of the
// statement, without trailing blanks.
inline std::string textUpToComma(LineBuffer& line) {
  const std::size_t begin = line.pos;
  while (!line.atEnd() && line.cur() != ',') ++line.pos;
  std::size_t end = line.pos;
  while (end > begin && isBlank(line.at(end - 1))) --end;
  return std::string(line.text().substr(begin, end - begin));
}

inline std::string textUpToBlank(LineBuffer& line, bool commaEnds) {
  const std::size_t begin = line.pos;
  while (!line.atEnd() && !isBlank(line.cur()) && !(commaEnds && line.cur() == ',')) ++line.pos;
  return std::string(line.text().substr(begin, line.pos - begin));
}

// The body of a macro symbol, made when it is first needed.
inline MacroBody& bodyOf(Symbol& s) {
  if (!s.body) s.body = std::make_shared<MacroBody>();
  return *s.body;
}

}  // namespace tarn
