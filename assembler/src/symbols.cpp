/*
 * Enters the built-in and predefined symbols in the table, and forms the names under which local
 * labels are stored.
 */
#include "symbols.h"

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
    // A name already present, whether built in or given earlier in the list, keeps its first
    // value.
    if (!found.isNew) continue;
    found.symbol->flags = SYM_DEFINED;
    found.symbol->value = p.value;
    found.symbol->builtIn = true;
  }
  return apc;
}

std::string Symbols::localName(const std::string& name) const {
  // In block 12 the name $A becomes 12$A, and block 10012 gives the same. The number stands in
  // front, so cutting a long name loses its tail and not its block.
  std::string local = std::to_string(localBlock_ % kLocalBlockModulus) + name;
  if (local.size() > kNameSignificant) local.resize(kNameSignificant);
  return local;
}

}  // namespace tarn
