#pragma once
// What the reuse of results reads and changes of the run, handed to it
// once as references to the parts that own it. The reuse reads several of
// them for every statement it meets; through calls of an interface that
// would cost more than many a kept statement saves.
#include "condition_stack.h"
#include "data_ranges.h"
#include "expression_context.h"
#include "line_buffer.h"
#include "line_state.h"
#include "macro_processor.h"
#include "placed_code.h"
#include "processor.h"
#include "pseudo_parts.h"
#include "run_statistics.h"
#include "symbols.h"

namespace tarn {

struct ReuseHostView {
  LineBuffer& line;
  PseudoStatement& statement;  // where a kept statement's trailing text is reported
  ExpressionResult& lastExpression;  // a kept statement leaves its own behind
  const int& defaultBase;
  Symbols& symbols;
  Processor& processor;
  CodePlacement& code;
  RunStatistics& stats;  // lines taken whole are counted
  const LineState& lineState;
  const DataRanges& dataRanges;
  const MacroProcessor& macros;
  const ConditionStack& conditions;
  const bool& processing;  // false once the source's .END was met
};

}  // namespace tarn
