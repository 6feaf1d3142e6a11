// Conditional assembly and the end of a source.
#include "conditional_statements.h"
#include "message_codes.h"
#include "pseudo_ops.h"

namespace tarn {

void PseudoOps::ifOp(PseudoParts& p) { p.run.conditional(&RunStatistics::ifs, ifStatement); }
void PseudoOps::elseOp(PseudoParts& p) { p.run.conditional(&RunStatistics::elses, elseStatement); }
void PseudoOps::endifOp(PseudoParts& p) { p.run.conditional(&RunStatistics::endifs, endifStatement); }

void PseudoOps::endOp(PseudoParts& p) { p.run.endOfSource(); }

}  // namespace tarn
