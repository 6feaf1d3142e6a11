// The pseudo-instructions that the assembly carries out itself, as they
// change the course of the run: its sources, its processor, its macros.
#include "pseudo_ops.h"

namespace tarn {

void PseudoOps::ins(PseudoParts& p) { p.run.includeFile(); }
void PseudoOps::ref(PseudoParts& p) { p.run.loadRefFile(); }
void PseudoOps::proc(PseudoParts& p) { p.run.loadProcessor(); }
void PseudoOps::exitmacro(PseudoParts& p) { p.run.exitMacro(); }
void PseudoOps::syscall(PseudoParts& p) { p.run.defineSystemCall(); }

}  // namespace tarn
