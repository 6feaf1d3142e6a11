#pragma once
// Rewriting of macro body lines as the innermost expansion reads them, and
// the compressed form of a line for the expanded source.
#include <string>

#include "macro_processing.h"

namespace tarn {

// The body line with the parameters, text variables, call counters, local
// names and text functions of the innermost expansion put in; a fault
// leaves the line as it is and its code in `substitutionError`.
std::string substitute(const std::string& line, MacroProcessing& macros);
// The statement without its comment and with blanks squeezed, where it
// holds no string; empty for a line without a statement.
std::string compressed(const std::string& line);

}  // namespace tarn
