// .PROCSET and .PROCVAL: the options of the processor description.
#include "message_codes.h"
#include "processor.h"
#include "pseudo_ops.h"

namespace tarn {

void PseudoOps::procset(PseudoParts& p) {
  LineBuffer& line = p.line;
  do {
    // Options are selected one by one, so those before a rejected name remain selected, though the
    // settings are then not listed.
    if (!p.processor.select(line.readName())) {
      p.statement.report(kOperandRejected);
      line.skipStatement();
      return;
    }
  } while (line.takeComma());
  p.run.listProcessorSettings();
}

void PseudoOps::procval(PseudoParts& p) {
  LineBuffer& line = p.line;
  do {
    const std::string name = line.readName();
    if (!isBlank(line.cur())) {
      p.statement.report(kBlankExpected);
      return;
    }
    line.skipBlanks();
    const std::optional<Processor::ValueSlot> slot = p.processor.valueEntry(name);
    if (!slot) {
      p.statement.report(kOperandRejected);
      line.skipStatement();
      return;
    }
    const ValueEntry& e = slot->entry;
    int32_t value;
    // The word is first tried as DEFAULT. If it is something else, the position goes back here,
    // since the expression would otherwise lose its first name.
    const std::size_t wordStart = line.pos;
    if (line.readName() == "DEFAULT") {
      value = e.defaultValue;
    } else {
      line.pos = wordStart;
      if (!p.statement.evaluate(32, EV_SIGNED | EV_PASS1_VALUE | EV_REPORT)) return;
      value = p.statement.exprValue();
    }
    // The mask serves the range test only; the value is stored and listed unmasked. With mask 0x0F
    // and limits 0 to 9, 0x15 is tested as 5 and passes as 0x15. A default value goes through the
    // same test.
    const int32_t masked = value & e.mask;
    if (masked < e.minimum || masked > e.maximum) {
      p.statement.report(kOutOfRange);
      return;
    }
    if (!p.processor.setValue(slot->index, value)) {
      p.statement.report(kTooManyMacroItems);
      return;
    }
    p.statement.listValue(static_cast<uint32_t>(value));
  } while (line.takeComma());
  p.run.listProcessorSettings();
}

}  // namespace tarn
