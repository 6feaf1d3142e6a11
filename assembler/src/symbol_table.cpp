/*
 * Finds symbols by name through slots that are probed one after another from the hash. Lookup and
 * insertion share slotOf, which returns the slot of the name or else the free slot where it
 * belongs. symbols_ and hashes_ run in parallel, so whatever adds or drops a symbol must change
 * both and bring the slots into line.
 */
#include "symbol_table.h"

namespace tarn {
namespace {

// FNV-1a: names are short; the final mix spreads the bits that the low end
// of a power-of-two table sees.
uint64_t hashName(std::string_view name) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return h ^ (h >> 29);
}

uint32_t tagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }


}  // namespace

std::size_t SymbolTable::slotOf(std::string_view name, uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  const uint32_t tag = tagOf(hash);
  std::size_t slot = hash & mask;
  // Ends even for an unknown name, because findOrInsert keeps at least a quarter of the slots
  // free.
  for (;;) {
    const Slot& s = slots_[slot];
    if (s.index == 0) return slot;
    if (s.tag == tag && symbols_[s.index - 1]->name == name) return slot;
    slot = (slot + 1) & mask;
  }
}

void SymbolTable::rehash(std::size_t slotCount) {
  slots_.assign(slotCount, Slot{0, 0});
  // Each symbol goes to the first free slot from its hash: no two symbols
  // have the same name, so no name is compared.
  const std::size_t mask = slotCount - 1;
  for (std::size_t i = 0; i < symbols_.size(); ++i) {
    std::size_t slot = hashes_[i] & mask;
    while (slots_[slot].index != 0) slot = (slot + 1) & mask;
    slots_[slot] = Slot{static_cast<uint32_t>(i + 1), tagOf(hashes_[i])};
  }
}

SymbolTable::Found SymbolTable::findOrInsert(const std::string& name) {
  const uint64_t hash = hashName(name);
  const std::size_t slot = slotOf(name, hash);
  if (slots_[slot].index != 0) return {symbols_[slots_[slot].index - 1], false};
  Symbol* made = &made_.emplace();
  made->name = name;
  symbols_.push_back(made);
  hashes_.push_back(hash);
  slots_[slot] = Slot{static_cast<uint32_t>(symbols_.size()), tagOf(hash)};
  // With 64 slots, the 48th symbol still fits (192 is not above 192) and the 49th doubles the
  // table to 128.
  if (4 * symbols_.size() > 3 * slots_.size()) rehash(2 * slots_.size());
  return {made, true};
}

Symbol* SymbolTable::find(const std::string& name) {
  const std::size_t slot = slotOf(name, hashName(name));
  return slots_[slot].index == 0 ? nullptr : symbols_[slots_[slot].index - 1];
}

std::vector<Symbol*> SymbolTable::removeUnusedFromRef() {
  std::vector<Symbol*> removed;
  std::vector<Symbol*> kept;
  std::vector<uint64_t> keptHashes;
  for (std::size_t i = 0; i < symbols_.size(); ++i) {
    Symbol* symbol = symbols_[i];
    if (!symbol->isLocal() && symbol->has(SYM_FROM_REF) && !symbol->has(SYM_USED)) {
      removed.push_back(symbol);
    } else {
      kept.push_back(symbol);
      keptHashes.push_back(hashes_[i]);
    }
  }
  symbols_ = std::move(kept);
  hashes_ = std::move(keptHashes);
  // Dropping a symbol shifts the index of those behind it, and freeing single slots would cut
  // probe runs short, so all slots are made again.
  rehash(slots_.size());
  return removed;
}

}  // namespace tarn
