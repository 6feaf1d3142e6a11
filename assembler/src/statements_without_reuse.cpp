// Built in place of the reuse layer: every statement is assembled in both
// passes.
#include "plain_statements.h"

namespace tarn {

std::unique_ptr<StatementAssembler> makeStatementAssembler(Assembly& assembly, const ReuseHostView&, bool) {
  return std::make_unique<PlainStatements>(assembly);
}

}  // namespace tarn
