// Conditional assembly and the end of a source.
#include "assembly.h"
#include "message_codes.h"
#include "pseudo_ops.h"

namespace tarn {
namespace {

constexpr int kMaxIfDepth = 32;

}  // namespace

void PseudoOps::ifOp(Assembly& a) {
  if (!a.inExpansion()) ++a.ifCount_;
  a.lineListable_ = a.lineListable_ && a.listSkipped_;
  if (a.condDepth_ >= kMaxIfDepth) {
    a.report(kIfNesting);
    a.condDepth_ = 0;
    a.line().skipStatement();
    return;
  }
  const bool current = a.conditions_[static_cast<std::size_t>(a.condDepth_)];
  bool level = false;
  if (current) {
    if (!a.evaluate(32, EV_SIGNED | EV_PASS1_VALUE | EV_REPORT)) return;
    level = a.exprValue() != 0;
  } else {
    a.line().skipStatement();
  }
  a.conditions_[static_cast<std::size_t>(++a.condDepth_)] = level && current;
}

void PseudoOps::elseOp(Assembly& a) {
  if (!a.inExpansion()) ++a.elseCount_;
  a.lineListable_ = a.lineListable_ && a.listSkipped_;
  a.line().skipStatement();
  if (a.condDepth_ == 0 || a.condDepth_ > kMaxIfDepth) {
    a.report(kIfNesting);
    a.condDepth_ = 0;
    return;
  }
  auto& c = a.conditions_;
  const std::size_t d = static_cast<std::size_t>(a.condDepth_);
  c[d] = !c[d] && c[d - 1];
}

void PseudoOps::endifOp(Assembly& a) {
  if (!a.inExpansion()) ++a.endifCount_;
  a.lineListable_ = a.lineListable_ && a.listSkipped_;
  a.line().skipStatement();
  if (a.condDepth_ == 0 || a.condDepth_ > kMaxIfDepth) {
    a.report(kIfNesting);
    a.condDepth_ = 0;
    return;
  }
  --a.condDepth_;
}

void PseudoOps::endOp(Assembly& a) {
  if (a.pass2_ && a.errorFile_.isOpen() && !a.options_.expandedSource) a.writeOutput(a.errorFile_, a.line().text());
  a.line().skipStatement();
  if (a.sources_.includeOpen()) {
    a.lineCopied_ = false;
    a.endOfFileChecks(false);
    a.processing_ = false;  // the rest of the included file is only read
  } else {
    a.endOfFileChecks(true);
    a.processing_ = false;
  }
}

void Assembly::processSkippedLine() {
  lineListable_ = lineListable_ && listSkipped_;
  line_.pos = 0;
  line_.skipBlanks();
  if (!line_.take('.')) return;
  const std::string name = line_.readName();
  line_.skipBlanks();
  if (name == "IF") PseudoOps::ifOp(*this);
  else if (name == "ELSE") PseudoOps::elseOp(*this);
  else if (name == "ENDIF") PseudoOps::endifOp(*this);
}

}  // namespace tarn
