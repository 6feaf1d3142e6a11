#include "symbol_table.h"

namespace tarn {

SymbolTable::Found SymbolTable::findOrInsert(const std::string& name) {
  auto it = symbols_.find(name);
  if (it != symbols_.end()) return {it->second.get(), false};
  auto sym = std::make_unique<Symbol>();
  sym->name = name;
  Symbol* raw = sym.get();
  symbols_.emplace(name, std::move(sym));
  return {raw, true};
}

Symbol* SymbolTable::find(const std::string& name) {
  auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : it->second.get();
}

std::vector<std::unique_ptr<Symbol>> SymbolTable::removeUnusedFromRef() {
  std::vector<std::unique_ptr<Symbol>> removed;
  for (auto it = symbols_.begin(); it != symbols_.end();) {
    const Symbol& s = *it->second;
    bool localName = s.name[0] >= '0' && s.name[0] <= '9';
    if (!localName && s.has(SYM_FROM_REF) && !s.has(SYM_USED)) {
      removed.push_back(std::move(it->second));
      it = symbols_.erase(it);
    } else {
      ++it;
    }
  }
  return removed;
}

}  // namespace tarn
