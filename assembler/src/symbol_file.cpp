// The symbol reference file: definitions that a later .REF can load back.
#include <cstdio>

#include "assembly.h"

namespace tarn {

void Assembly::writeSymbolFile() {
  symbols_.forEach([&](Symbol& s) {
    const char c = s.name[0];
    if (!((c >= 'A' && c <= 'Z') || c == '?' || c == '_')) return;
    if (!s.has(SYM_DEFINED) || s.has(SYM_ERROR)) return;
    if (s.isSystemCall()) {
      if (!options_.symS3)
        writeOutput(Output::SymbolFile, ".SYSCALL." + std::to_string(static_cast<uint32_t>(s.value) >> 8 & 0xFF) + " " + s.name + "\n");
      return;
    }
    if (s.isMacro()) return;
    if (s.builtIn && (!options_.symSA || s.name == "APC")) return;
    const bool label = s.has(SYM_LABEL), set = s.has(SYM_SET);
    if (options_.symS0 && !label && !set) return;
    if (options_.symS1 && label) return;
    if (options_.symS2 && set && !label) return;
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(static_cast<uint32_t>(s.value)));
    std::string line = s.name + (label && options_.symSA ? ":" : "=") + (set ? "=" : "") + "16'" + hex + "\n";
    writeOutput(Output::SymbolFile, line);
  });
}

}  // namespace tarn
