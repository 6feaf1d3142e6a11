// The reuse of results as a layer around the plain assembler of
// statements: it hands a statement on only where no kept result holds, and
// hosts StatementReuse on the assembly's state.
#include "assembly.h"
#include "plain_statements.h"
#include "statement_reuse.h"

namespace tarn {

class ReusingStatements final : public StatementAssembler, public StatementReads, public ReuseHost {
 public:
  explicit ReusingStatements(Assembly& assembly) : a_(assembly), plain_(assembly) {}

  // --- StatementAssembler ---
  void startPass(bool second, bool everyLineShown) override { reuse_.startPass(second, everyLineShown); }
  void lineRead(SourceFrame* frame, std::size_t rawBytes) override { reuse_.lineRead(frame, rawBytes); }
  void lineStarts(bool blank) override { reuse_.lineStarts(blank); }
  void lineSkipped() override { reuse_.lineSkipped(); }
  void lineEnds() override { reuse_.lineEnds([this] { return a_.plainState(); }, a_.expr_.value, a_.symbols_.localBlock()); }
  bool plainLine() override {
    if (!a_.processor_.loaded() || a_.line_.cur() == '.') return false;
    if (a_.stats_.macrosDefined > 0 && !namesNoMacro(a_.line_.peekStatementName())) return false;
    return reuse_.plainLine(*this, a_.line_);
  }
  StatementResult instruction(std::string_view mnemonic) override {
    return reuse_.instruction(*this, a_.line_, mnemonic, !a_.lineState_.hasLabel && namesNoMacro(mnemonic));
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
    return a_.processor_.loaded() && a_.code_.unitBytes() == 1 && !a_.dataRanges_.checked();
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
    return a_.code_.location() + statements * kMostBytes <= 0xFFFFFFFFu;
  }
  void endOfStatement() override { a_.endOfStatement(); }
  uint8_t relOffset() const override { return a_.processor_.relOffset(); }
  int32_t lastValue() const override { return a_.expr_.value; }
  int localBlock() const override { return a_.symbols_.localBlock(); }
  uint64_t macroNames() const override { return a_.macros_.nameBits(); }
  void linesTaken(int lines, int globalLabels) override {
    a_.stats_.lines += lines;
    a_.symbols_.globalLabelsDefined(globalLabels);
  }

 private:
  // A statement of this name runs as the instruction it names wherever it
  // stands: no macro is defined, or none ever was under its name and no
  // expansion is running.
  bool namesNoMacro(std::string_view statementName) const {
    return a_.stats_.macrosDefined == 0 || (!a_.macros_.expanding() && !a_.macros_.mayBeMacro(statementName));
  }

  Assembly& a_;
  PlainStatements plain_;
  StatementReuse reuse_;
};

InstructionInputs ReusingStatements::instructionInputs() const {
  InstructionInputs in;
  in.text = a_.line_.text();
  in.pos = a_.line_.pos;
  in.location = a_.code_.location();
  in.value = a_.expr_.value;
  in.localBlock = a_.symbols_.localBlock();
  in.settings.base = a_.defaultBase_;
  in.settings.selection = a_.processor_.selection();
  in.settings.relOffset = a_.processor_.relOffset();
  in.settings.msbFirst = a_.processor_.msbFirst();
  in.settings.procValues = a_.processor_.values();
  return in;
}

// As the statement itself would: alignment, its fields, the unit filled,
// and what its last evaluation left. The attributes of that evaluation are
// read by nothing after it.
void ReusingStatements::emitKeptInstruction(const InstructionResult& kept) {
  if (kept.dataStatement) {
    a_.code_.emitBytes(kept.bytes, kept.count);
  } else {
    a_.processor_.emitKept(a_.code_, kept.bytes, kept.count);
  }
  a_.processor_.setRelOffset(kept.relOffset);
  a_.line_.pos = kept.endPos;
  if (kept.evaluated) a_.expr_ = {kept.value, kept.status};
}

std::unique_ptr<StatementAssembler> makeStatementAssembler(Assembly& assembly, bool reuse) {
  if (!reuse) return std::make_unique<PlainStatements>(assembly);
  return std::make_unique<ReusingStatements>(assembly);
}

}  // namespace tarn
