#pragma once
// The symbols of a run: the table, what statements define in it, and the
// blocks of local names that global labels open.
#include <cstdint>
#include <string>
#include <vector>

#include "run_options.h"
#include "symbol_table.h"

namespace tarn {

enum DefinitionKind { kDefineLabel, kDefineValue, kDefineSet };

class Symbols {
 public:
  SymbolTable& table() { return table_; }
  const SymbolTable& table() const { return table_; }

  void startPass(bool second) {
    pass2_ = second;
    localBlock_ = 0;
  }
  // TRUE, FALSE, APC, SYSDATE, SYSTIME and the names the command line
  // defines; returns APC, which holds the location counter.
  Symbol& createBuiltIns(uint32_t sysdate, uint32_t systime, const std::vector<Predefined>& predefined);

  // The symbol a statement names, entered when pass 1 meets it first;
  // pass 2 meets no name that pass 1 did not.
  SymbolTable::Found lookupOrInsert(const std::string& name);
  // Gives the symbol the value; false where that conflicts with what the
  // symbol already is.
  bool define(Symbol& s, bool isNew, DefinitionKind kind, int32_t value, bool evaluated);
  // While a .REF file is loaded, the symbols it enters are marked as its.
  void loadingRefFile(bool loading) { loadingRef_ = loading; }

  // The name `name$` stands for in the current block of local names.
  std::string localName(const std::string& name) const;
  int localBlock() const { return localBlock_; }
  // Each global label opens a new block.
  void globalLabelsDefined(int count) { localBlock_ += count; }

 private:
  SymbolTable table_;
  bool pass2_ = false;
  bool loadingRef_ = false;
  int localBlock_ = 0;
};

}  // namespace tarn
