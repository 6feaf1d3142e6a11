/*
 * Writes the selected global definitions one to a line, in name order, with system calls in a form
 * of their own.
 */
#include "symbol_file.h"

#include <cstdio>

namespace tarn {

void writeSymbolFile(SymbolTable& symbols, const RunOptions& options, RunOutputs& outputs) {
  symbols.forEach([&](Symbol& s) {
    const char c = s.name[0];
    if (!((c >= 'A' && c <= 'Z') || c == '?' || c == '_')) return;
    if (!s.has(SYM_DEFINED) || s.has(SYM_ERROR)) return;
    // Tested before isMacro(), which is true for system calls as well and would drop them.
    if (s.isSystemCall()) {
      if (!options.symS3)
        outputs.write(Output::SymbolFile, ".SYSCALL." + std::to_string(static_cast<uint32_t>(s.value) >> 8 & 0xFF) + " " + s.name + "\n");
      return;
    }
    if (s.isMacro()) return;
    if (s.builtIn && (!options.symSA || s.name == "APC")) return;
    const bool label = s.has(SYM_LABEL), set = s.has(SYM_SET);
    if (options.symS0 && !label && !set) return;
    if (options.symS1 && label) return;
    if (options.symS2 && set && !label) return;
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(static_cast<uint32_t>(s.value)));
    // For the value 4096, a label under symSA gives NAME:16'1000 and a set symbol that is no label
    // gives NAME==16'1000; -1 prints as FFFFFFFF.
    std::string line = s.name + (label && options.symSA ? ":" : "=") + (set ? "=" : "") + "16'" + hex + "\n";
    outputs.write(Output::SymbolFile, line);
  });
}

}  // namespace tarn
