#pragma once
// The symbol reference file: definitions that a later .REF can load back.
#include "run_options.h"
#include "run_outputs.h"
#include "symbol_table.h"

namespace tarn {

// Writes the global definitions the options select to the symbol file.
void writeSymbolFile(SymbolTable& symbols, const RunOptions& options, RunOutputs& outputs);

}  // namespace tarn
