#pragma once
// The macros of a run: their definitions as they are recorded or skipped,
// the calls being expanded, the local-name counter, the text variables and
// the layout of expansions. The assembly asks it for the next expansion
// line and hands it the statements that concern macros.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "condition_stack.h"
#include "cross_reference.h"
#include "line_state.h"
#include "macro_processing.h"
#include "pseudo_parts.h"
#include "run_statistics.h"
#include "symbols.h"

namespace tarn {

class MacroProcessor {
 public:
  // `parts` are the ones every pseudo-instruction gets: the statement's
  // line, its errors, the placed code and the listing.
  MacroProcessor(PseudoParts& parts, LineState& lineState, Symbols& symbols, ConditionStack& conditions,
                 CrossReference& xref, RunStatistics& stats)
      : parts_(parts), line_(parts.line), lineState_(lineState), symbols_(symbols), conditions_(conditions),
        xref_(xref), stats_(stats) {}

  // No definition, call or text variable carries over from the last pass.
  void startPass();
  // After pass 1: the macros of the source are callable in pass 2 only
  // once their definition has been passed again.
  void endPass1();

  // --- what the line loop asks ---
  bool expanding() const { return state_.expanding(); }
  bool recording() const { return state_.recording != nullptr; }
  bool skippingDefinition() const { return state_.skippingDefinition; }
  bool inDefinition() const { return state_.inDefinition(); }
  bool compressExpandedSource() const { return state_.layoutCompress; }
  bool expansionsInErrorFile() const { return state_.layoutError; }
  // The error the substitution of the line just read found, once.
  int takeSubstitutionError() {
    const int code = state_.substitutionError;
    state_.substitutionError = 0;
    return code;
  }
  // The next line of the innermost expansion into the line buffer; false
  // once every expansion has ended.
  bool nextExpansionLine();
  void recordDefinitionLine();
  void skipDefinitionLine();

  // --- statements ---
  // Whether the statement name calls a macro; notes the use.
  bool callIfMacro(std::string_view name);
  void callMacro(Symbol& macro, std::size_t nameStart);
  void run(RunDirectives::MacroStatement statement) { statement(parts_, state_); }
  void exitMacro();  // .EXITMACRO
  void macroDefined(const std::string& name);
  bool defineSystemCall();  // .SYSCALL

  // The names macros and system calls were ever defined under
  // (name_bits.h).
  uint64_t nameBits() const { return state_.nameBits; }
  bool mayBeMacro(std::string_view name) const { return state_.mayBeMacro(name); }

 private:
  void endExpansion();  // .EXITMACRO, or the end of the body
  void recordUse(const std::string& name) {
    if (parts_.statement.pass2()) xref_.noteUse(name, stats_.lines);
  }

  PseudoParts& parts_;
  LineBuffer& line_;
  LineState& lineState_;
  Symbols& symbols_;
  ConditionStack& conditions_;
  CrossReference& xref_;
  RunStatistics& stats_;
  MacroProcessing state_;
};

}  // namespace tarn
