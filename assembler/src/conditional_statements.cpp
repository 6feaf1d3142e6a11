/*
 * Keeps the stack of open conditions in step with the source: each handler reads its statement,
 * checks the nesting and then changes the stack, whose top level decides whether later lines are
 * assembled.
 */
#include "conditional_statements.h"

#include "line_buffer.h"
#include "message_codes.h"

namespace tarn {
namespace {

void nestingError(OperandContext& statement, ConditionStack& conditions) {
  // Level 0 stays active after a reset, so lines are assembled again after the error.
  statement.reportAt(kIfNesting, statement.line().pos);
  conditions.returnTo(0);
}

}  // namespace

void ifStatement(OperandContext& statement, ConditionStack& conditions) {
  if (conditions.full()) {
    nestingError(statement, conditions);
    statement.line().skipStatement();
    return;
  }
  bool holds = false;
  // A condition is evaluated only where lines are assembled.
  if (conditions.active()) {
    if (!statement.evaluate(32, EV_SIGNED | EV_PASS1_VALUE | EV_REPORT)) return;
    holds = statement.exprValue() != 0;
  } else {
    // A skipped .IF still opens a level, so its own .ENDIF closes that one and not the level
    // around it.
    statement.line().skipStatement();
  }
  conditions.open(holds);
}

void elseStatement(OperandContext& statement, ConditionStack& conditions) {
  statement.line().skipStatement();
  if (!conditions.inside()) return nestingError(statement, conditions);
  conditions.otherBranch();
}

void endifStatement(OperandContext& statement, ConditionStack& conditions) {
  statement.line().skipStatement();
  if (!conditions.inside()) return nestingError(statement, conditions);
  conditions.close();
}

}  // namespace tarn
