// Statement syntax: labels, local labels, assignments, then a
// pseudo-instruction, a macro call or an instruction.
#include <cstdio>

#include "assembly.h"
#include "message_codes.h"
#include "pseudo_ops.h"

namespace tarn {
SymbolTable::Found Assembly::lookupOrInsert(const std::string& name) {
  const SymbolTable::Found found = symbols_.lookupOrInsert(name);
  recordUse(name);
  return found;
}

void Assembly::define(Symbol& s, bool isNew, DefinitionKind kind, int32_t value, bool evaluated) {
  if (kind == kDefineLabel) lineState_.hasLabel = true;
  if (!symbols_.define(s, isNew, kind, value, evaluated)) report(kSymbolConflict);
}

bool Assembly::defineLabel(const std::string& name) {
  SymbolTable::Found found;
  // Pass 2 meets the labels in the order pass 1 defined them: the next one
  // is tried before the table, where a source of many labels would look
  // far and wide. (None of them is removed after pass 1 as an unused .REF
  // symbol: defining a name .REF gave marks it used.)
  if (Symbol* next = pass2_ ? statements_->labelMetAgain(name) : nullptr) {
    recordUse(name);
    found = {next, false};
  } else {
    found = lookupOrInsert(name);
  }
  if (!pass2_) statements_->labelDefined(found.symbol);
  define(*found.symbol, found.isNew, kDefineLabel, static_cast<int32_t>(code_.location()), true);
  return true;
}

void Assembly::assign(const std::string& name, bool setMark) {
  auto found = lookupOrInsert(name);
  bool ok = evaluate(32, EV_SIGNED | EV_PASS1_VALUE | EV_REPORT);
  define(*found.symbol, found.isNew, setMark ? kDefineSet : kDefineValue, expr_.value, ok);
  if (ok) listValue(static_cast<uint32_t>(expr_.value));
}

void Assembly::processStatement() {
  line_.pos = 0;
  line_.skipBlanks();
  for (;;) {
    if (line_.cur() == '.') {
      ++line_.pos;
      pseudoInstruction(lineState_.hasLabel);
      break;
    }
    if (line_.atEnd()) break;
    const std::string_view name = line_.readStatementName();
    if (name.empty()) {
      report(kBadStatementStart);
      return;
    }
    if (line_.take(':')) {
      defineLabel(std::string(name));
      symbols_.globalLabelsDefined(1);
      line_.skipBlanks();
      continue;
    }
    if (line_.take('$')) {
      std::string local = symbols_.localName(std::string(name));
      if (line_.take(':')) {
        defineLabel(local);
        line_.skipBlanks();
        continue;
      }
      line_.skipBlanks();
      if (line_.take('=')) {
        bool set = line_.take('=');
        assign(local, set);
        break;
      }
      report(kBadLocalName);
      return;
    }
    std::size_t afterName = line_.pos;
    line_.skipBlanks();
    if (line_.take('=')) {
      bool set = line_.take('=');
      assign(std::string(name), set);
      break;
    }
    line_.pos = afterName;
    // Most sources define no macro: no lookup per statement then.
    if (stats_.macrosDefined > 0 && macros_.callIfMacro(name)) macros_.callMacro(*symbols_.table().find(std::string(name)), afterName - name.size());
    else instructionStatement(name);
    break;
  }
  if (lineState_.error) return;
  endOfStatement();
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

void Assembly::pseudoInstruction(bool labelled) {
  const std::size_t dot = line_.pos - 1;
  std::string name = line_.readName();
  const PseudoOps::Entry* entry = nullptr;
  if (name.empty() && line_.cur() >= '0' && line_.cur() <= '9') {
    line_.pos = dot;  // the data handler reads the suffixes from the dot
    entry = &PseudoOps::dataShorthand;
  } else {
    line_.skipBlanks();
    entry = PseudoOps::find(name);
  }
  if (!entry) {
    report(kUnknownPseudo);
    line_.skipStatement();
    return;
  }
  if (labelled && !entry->acceptsLabel) {
    report(kLabelNotAllowed);
    line_.skipStatement();
    return;
  }
  if (entry->handler == PseudoOps::data) {
    statements_->data();
    return;
  }
  entry->handler(pseudoParts_);
}

}  // namespace tarn
