// .PROCSET and .PROCVAL: the options of the processor description.
#include "message_codes.h"
#include "pseudo_ops.h"

namespace tarn {

void PseudoOps::procset(PseudoParts& p) {
  LineBuffer& line = p.line;
  ProcessorSettings& proc = p.processor;
  do {
    const std::string name = line.readName();
    bool applied = false;
    if (proc.description) {
      for (const SelectionEntry& e : proc.description->selectionEntries())
        if (e.name == name) {
          proc.select(e);
          applied = true;
          break;
        }
    }
    if (!applied) {
      p.statement.report(kOperandRejected);
      line.skipStatement();
      return;
    }
  } while (line.takeComma());
  p.run.listProcessorSettings();
}

void PseudoOps::procval(PseudoParts& p) {
  LineBuffer& line = p.line;
  ProcessorSettings& proc = p.processor;
  do {
    const std::string name = line.readName();
    if (!isBlank(line.cur())) {
      p.statement.report(kBlankExpected);
      return;
    }
    line.skipBlanks();
    const std::vector<ValueEntry> entries = proc.description ? proc.description->valueEntries() : std::vector<ValueEntry>{};
    std::size_t index = 0;
    while (index < entries.size() && entries[index].name != name) ++index;
    if (index == entries.size()) {
      p.statement.report(kOperandRejected);
      line.skipStatement();
      return;
    }
    const ValueEntry& e = entries[index];
    int32_t value;
    const std::size_t wordStart = line.pos;
    if (line.readName() == "DEFAULT") {
      value = e.defaultValue;
    } else {
      line.pos = wordStart;
      if (!p.statement.evaluate(32, EV_SIGNED | EV_PASS1_VALUE | EV_REPORT)) return;
      value = p.statement.exprValue();
    }
    const int32_t masked = value & e.mask;
    if (masked < e.minimum || masked > e.maximum) {
      p.statement.report(kOutOfRange);
      return;
    }
    if (index >= proc.values.size()) {
      p.statement.report(kTooManyMacroItems);
      return;
    }
    proc.values[index] = value;
    p.statement.listValue(static_cast<uint32_t>(value));
  } while (line.takeComma());
  p.run.listProcessorSettings();
}

}  // namespace tarn
