#pragma once
// The symbols of a run: the table, what statements define in it, and the
// blocks of local names that global labels open.
#include <cstdint>
#include <string>
#include <vector>

#include "fatal_stop.h"
#include "message_codes.h"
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

// Both run for every definition and nearly every operand: inline.
inline SymbolTable::Found Symbols::lookupOrInsert(const std::string& name) {
  if (!pass2_) {
    auto found = table_.findOrInsert(name);
    if (!found.isNew) found.symbol->flags |= SYM_USED;
    if (found.isNew && loadingRef_) found.symbol->flags |= SYM_FROM_REF;
    return found;
  }
  Symbol* s = table_.find(name);
  if (!s) throw FatalStop{kFatalPassMismatch};
  return {s, false};
}

inline bool Symbols::define(Symbol& s, bool isNew, DefinitionKind kind, int32_t value, bool evaluated) {
  const uint8_t kindFlag = kind == kDefineLabel ? SYM_LABEL : kind == kDefineSet ? SYM_SET : 0;
  const bool onlyUsedBefore = !pass2_ && s.has(SYM_FORWARD) && !s.has(SYM_DEFINED);
  if (isNew || onlyUsedBefore) {
    if (evaluated) s.value = value;
    s.flags |= SYM_DEFINED | kindFlag;
  } else if (kind == kDefineSet && s.has(SYM_SET) && !s.has(SYM_LABEL) && !s.isMacro()) {
    if (evaluated) s.value = value;
    if (pass2_) s.flags &= static_cast<uint8_t>(~SYM_FORWARD);
  } else if (pass2_) {
    if (s.has(SYM_DEFINED)) s.flags &= static_cast<uint8_t>(~SYM_FORWARD);
  } else {
    const uint8_t storedKind = s.flags & (SYM_LABEL | SYM_SET | SYM_MACRO);
    if (storedKind != kindFlag || !s.has(SYM_DEFINED) || (evaluated && s.value != value)) s.flags |= SYM_ERROR;
  }
  return !s.has(SYM_ERROR);
}

}  // namespace tarn
