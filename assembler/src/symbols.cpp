#include "symbols.h"

#include "fatal_stop.h"
#include "line_buffer.h"
#include "message_codes.h"

namespace tarn {
namespace {

constexpr int kLocalBlockModulus = 10000;

}  // namespace

Symbol& Symbols::createBuiltIns(uint32_t sysdate, uint32_t systime, const std::vector<Predefined>& predefined) {
  struct BuiltIn {
    const char* name;
    uint8_t flags;
    int32_t value;
  };
  const BuiltIn builtIns[] = {
      {"TRUE", SYM_DEFINED, -1},
      {"FALSE", SYM_DEFINED, 0},
      {"APC", SYM_DEFINED | SYM_LABEL, 0},
      {"SYSDATE", SYM_DEFINED, static_cast<int32_t>(sysdate)},
      {"SYSTIME", SYM_DEFINED, static_cast<int32_t>(systime)},
  };
  for (const BuiltIn& b : builtIns) {
    Symbol& s = *table_.findOrInsert(b.name).symbol;
    s.flags = b.flags;
    s.value = b.value;
    s.builtIn = true;
  }
  Symbol& apc = *table_.find("APC");
  for (const Predefined& p : predefined) {
    auto found = table_.findOrInsert(p.name);
    if (!found.isNew) continue;
    found.symbol->flags = SYM_DEFINED;
    found.symbol->value = p.value;
    found.symbol->builtIn = true;
  }
  return apc;
}

SymbolTable::Found Symbols::lookupOrInsert(const std::string& name) {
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

std::string Symbols::localName(const std::string& name) const {
  std::string local = std::to_string(localBlock_ % kLocalBlockModulus) + name;
  if (local.size() > kNameSignificant) local.resize(kNameSignificant);
  return local;
}

bool Symbols::define(Symbol& s, bool isNew, DefinitionKind kind, int32_t value, bool evaluated) {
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
