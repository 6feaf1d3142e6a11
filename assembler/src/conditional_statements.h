#pragma once
// .IF, .ELSE and .ENDIF, each read from the statement's line after its
// name: they open, turn and close the levels of `conditions`. A nesting
// error goes back to the outermost level.
#include "condition_stack.h"
#include "operand_context.h"

namespace tarn {

void ifStatement(OperandContext& statement, ConditionStack& conditions);
void elseStatement(OperandContext& statement, ConditionStack& conditions);
void endifStatement(OperandContext& statement, ConditionStack& conditions);

}  // namespace tarn
