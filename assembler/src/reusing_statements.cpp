// The reuse of results as a layer around the plain assembler of
// statements: it hands a statement on only where no kept result holds, and
// hosts StatementReuse on the parts of the run it is shown.
#include "message_codes.h"
#include "plain_statements.h"
#include "reuse_host_view.h"
#include "statement_reuse.h"

namespace tarn {

class ReusingStatements final : public StatementAssembler, public StatementReads, public ReuseHost {
 public:
  ReusingStatements(Assembly& assembly, const ReuseHostView& host) : a_(host), plain_(assembly) {}

  // --- StatementAssembler ---
  void startPass(bool second, bool everyLineShown) override { reuse_.startPass(second, everyLineShown); }
  void lineRead(SourceFrame* frame, std::size_t rawBytes) override { reuse_.lineRead(frame, rawBytes); }
  void lineStarts(bool blank) override { reuse_.lineStarts(blank); }
  void lineSkipped() override { reuse_.lineSkipped(); }
  void lineEnds() override { reuse_.lineEnds([this] { return plainState(); }, a_.lastExpression.value, a_.symbols.localBlock()); }
  bool plainLine() override {
    if (!a_.processor.loaded() || a_.line.cur() == '.') return false;
    if (a_.stats.macrosDefined > 0 && !namesNoMacro(a_.line.peekStatementName())) return false;
    return reuse_.plainLine(*this, a_.line);
  }
  StatementResult instruction(std::string_view mnemonic) override {
    return reuse_.instruction(*this, a_.line, mnemonic, !a_.lineState.hasLabel && namesNoMacro(mnemonic));
  }
  StatementResult data() override { return reuse_.data(*this); }
  Symbol* labelMetAgain(std::string_view name) override { return reuse_.labelMetAgain(name); }
  void labelDefined(Symbol* s) override { reuse_.labelDefined(s); }
  StatementReads* reads() override { return this; }

  // --- StatementReads ---
  Symbol* symbolReadBefore(std::string_view name) override { return reuse_.symbolReadBefore(name); }
  void symbolRead(const Symbol& s) override { reuse_.symbolRead(s); }
  void localNameRead() override { reuse_.localNameRead(); }
  void locationRead() override { reuse_.locationRead(); }
  void unkeepable() override { reuse_.unkeepable(); }
  void reported() override { reuse_.reported(); }

  // --- ReuseHost ---
  InstructionInputs instructionInputs() const override;
  InstructionResult assembleInstruction(std::string_view mnemonic) override {
    InstructionResult result;
    static_cast<StatementResult&>(result) = plain_.instruction(mnemonic);
    return result;
  }
  // Kept bytes stand for a data statement's where each byte is one unit
  // and no .RANGE checks them against bounds, which no record holds.
  bool dataKeepable() const override {
    return a_.processor.loaded() && a_.code.unitBytes() == 1 && !a_.dataRanges.checked();
  }
  InstructionResult assembleData() override {
    InstructionResult result;
    static_cast<StatementResult&>(result) = plain_.data();
    if (result.bytesCut) reuse_.unkeepable();
    return result;
  }
  void emitKeptInstruction(const InstructionResult& kept) override;
  bool keptBytesFit(std::size_t statements) const override {
    // A kept statement emits at most 255 bytes, an alignment byte and the
    // fill of a unit.
    constexpr uint64_t kMostBytes = 512;
    return a_.code.location() + statements * kMostBytes <= 0xFFFFFFFFu;
  }
  void endOfStatement() override {
    if (a_.line.textFollows()) a_.statement.report(kTrailingText);
  }
  uint8_t relOffset() const override { return a_.processor.relOffset(); }
  int32_t lastValue() const override { return a_.lastExpression.value; }
  int localBlock() const override { return a_.symbols.localBlock(); }
  uint64_t macroNames() const override { return a_.macros.nameBits(); }
  void linesTaken(int lines, int globalLabels) override {
    a_.stats.lines += lines;
    a_.symbols.globalLabelsDefined(globalLabels);
  }

 private:
  // Where plain lines run as such: no definition is being recorded or
  // skipped, no condition is false and no expansion is running. Asked
  // after every line of a pass that notes stretches.
  bool plainState() const {
    return a_.processor.loaded() && a_.processing && !a_.macros.inDefinition() && a_.conditions.active() &&
           !a_.macros.expanding();
  }
  // A statement of this name runs as the instruction it names wherever it
  // stands: no macro is defined, or none ever was under its name and no
  // expansion is running.
  bool namesNoMacro(std::string_view statementName) const {
    return a_.stats.macrosDefined == 0 || (!a_.macros.expanding() && !a_.macros.mayBeMacro(statementName));
  }

  const ReuseHostView a_;
  PlainStatements plain_;
  StatementReuse reuse_;
};

InstructionInputs ReusingStatements::instructionInputs() const {
  InstructionInputs in;
  in.text = a_.line.text();
  in.pos = a_.line.pos;
  in.location = a_.code.location();
  in.value = a_.lastExpression.value;
  in.localBlock = a_.symbols.localBlock();
  in.settings.base = a_.defaultBase;
  in.settings.selection = a_.processor.selection();
  in.settings.relOffset = a_.processor.relOffset();
  in.settings.msbFirst = a_.processor.msbFirst();
  in.settings.procValues = a_.processor.values();
  return in;
}

// As the statement itself would: alignment, its fields, the unit filled,
// and what its last evaluation left. The attributes of that evaluation are
// read by nothing after it.
void ReusingStatements::emitKeptInstruction(const InstructionResult& kept) {
  if (kept.dataStatement) {
    a_.code.emitBytes(kept.bytes, kept.count);
  } else {
    a_.processor.emitKept(a_.code, kept.bytes, kept.count);
  }
  a_.processor.setRelOffset(kept.relOffset);
  a_.line.pos = kept.endPos;
  if (kept.evaluated) a_.lastExpression = {kept.value, kept.status};
}

std::unique_ptr<StatementAssembler> makeStatementAssembler(Assembly& assembly, const ReuseHostView& host, bool reuse) {
  if (!reuse) return std::make_unique<PlainStatements>(assembly);
  return std::make_unique<ReusingStatements>(assembly, host);
}

}  // namespace tarn
