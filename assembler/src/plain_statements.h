#pragma once
// Runs every statement as it stands, in both passes.
#include "operand_machine.h"
#include "statement_assembler.h"

namespace tarn {

class PlainStatements final : public StatementAssembler {
 public:
  explicit PlainStatements(Assembly& assembly) : assembly_(assembly) {}
  void startPass(bool, bool) override {}
  void lineRead(SourceFrame*, std::size_t) override {}
  void lineStarts(bool) override {}
  void lineSkipped() override {}
  void lineEnds() override {}
  bool plainLine() override { return false; }
  StatementResult instruction(std::string_view mnemonic) override;
  StatementResult data() override;
  Symbol* labelMetAgain(std::string_view) override { return nullptr; }
  void labelDefined(Symbol*) override {}
  StatementReads* reads() override { return nullptr; }

 private:
  Assembly& assembly_;
  // The bytes of the last statement, which its result points at.
  InstructionBytes bytes_{};
};

}  // namespace tarn
