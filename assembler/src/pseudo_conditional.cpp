// Conditional assembly and the end of a source.
#include "assembly.h"
#include "conditional_statements.h"
#include "message_codes.h"
#include "pseudo_ops.h"

namespace tarn {

void PseudoOps::ifOp(PseudoParts& p) { p.run.conditional(&RunStatistics::ifs, ifStatement); }
void PseudoOps::elseOp(PseudoParts& p) { p.run.conditional(&RunStatistics::elses, elseStatement); }
void PseudoOps::endifOp(PseudoParts& p) { p.run.conditional(&RunStatistics::endifs, endifStatement); }

void PseudoOps::endOp(PseudoParts& p) { p.run.endOfSource(); }

void Assembly::endOfSource() {
  if (pass2_ && outputs_.isOpen(Output::ErrorFile) && !options_.expandedSource) writeOutput(Output::ErrorFile, line_.text());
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

void Assembly::conditional(StatisticsCount RunStatistics::*count, ConditionalStatement statement) {
  if (!inExpansion()) ++(stats_.*count);
  conditionLine();
  statement(*this, conditions_);
}

void Assembly::conditionLine() {
  if (!listing_.state().skippedShown) lineState_.notListed();
}

void Assembly::processSkippedLine() {
  conditionLine();
  line_.pos = 0;
  line_.skipBlanks();
  if (!line_.take('.')) return;
  const std::string name = line_.readName();
  line_.skipBlanks();
  if (name == "IF") PseudoOps::ifOp(pseudoParts_);
  else if (name == "ELSE") PseudoOps::elseOp(pseudoParts_);
  else if (name == "ENDIF") PseudoOps::endifOp(pseudoParts_);
}

}  // namespace tarn
