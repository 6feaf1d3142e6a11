// Conditional assembly and the end of a source.
#include "assembly.h"
#include "message_codes.h"
#include "pseudo_ops.h"

namespace tarn {

// Statements inside a macro expansion are left out of the statistics.
void PseudoOps::ifOp(Assembly& a) {
  if (!a.inExpansion()) ++a.statistics().ifs;
  a.conditionLine();
  ConditionStack& conditions = a.conditions();
  if (conditions.full()) {
    a.report(kIfNesting);
    conditions.returnTo(0);
    a.line().skipStatement();
    return;
  }
  bool holds = false;
  // In a skipped region the expression is not evaluated, so it can report nothing. The level is
  // still opened as false, so that its .ENDIF closes this level and not an outer one.
  if (conditions.active()) {
    if (!a.evaluate(32, EV_SIGNED | EV_PASS1_VALUE | EV_REPORT)) return;
    holds = a.exprValue() != 0;
  } else {
    a.line().skipStatement();
  }
  conditions.open(holds);
}

void PseudoOps::elseOp(Assembly& a) {
  if (!a.inExpansion()) ++a.statistics().elses;
  a.conditionLine();
  a.line().skipStatement();
  if (!a.conditions().inside()) {
    a.report(kIfNesting);
    a.conditions().returnTo(0);
    return;
  }
  a.conditions().otherBranch();
}

void PseudoOps::endifOp(Assembly& a) {
  if (!a.inExpansion()) ++a.statistics().endifs;
  a.conditionLine();
  a.line().skipStatement();
  if (!a.conditions().inside()) {
    a.report(kIfNesting);
    a.conditions().returnTo(0);
    return;
  }
  a.conditions().close();
}

void PseudoOps::endOp(Assembly& a) { a.endOfSource(); }

// Inside an included file this ends only that file; the argument to the checks tells the two cases
// apart.
void Assembly::endOfSource() {
  if (pass2_ && errorFile_.isOpen() && !options_.expandedSource) writeOutput(errorFile_, line_.text());
  line_.skipStatement();
  if (sources_.includeOpen()) {
    lineState_.copied = false;
    endOfFileChecks(false);
    processing_ = false;  // the rest of the included file is only read
  } else {
    endOfFileChecks(true);
    processing_ = false;
  }
}

void Assembly::conditionLine() {
  if (!listing_.skippedShown) lineState_.notListed();
}

// Conditionals inside skipped text must still be followed to keep the nesting right; other
// statements are passed over.
void Assembly::processSkippedLine() {
  conditionLine();
  line_.pos = 0;
  line_.skipBlanks();
  // The dot must be the first character that is not blank, so an .IF behind a label is not seen
  // here.
  if (!line_.take('.')) return;
  const std::string name = line_.readName();
  line_.skipBlanks();
  if (name == "IF") PseudoOps::ifOp(*this);
  else if (name == "ELSE") PseudoOps::elseOp(*this);
  else if (name == "ENDIF") PseudoOps::endifOp(*this);
}

}  // namespace tarn
