#pragma once
// Symbols of one assembly: values, labels, macros and system calls. Lookups
// are hashed; whatever lists symbols sees them in ascending byte order of
// their names, which groups them by first character as the outputs show.
#include <cstdint>
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "memory_blocks.h"

namespace tarn {

enum SymbolFlag : uint8_t {
  SYM_LABEL = 0x01,
  SYM_MACRO = 0x02,
  SYM_DEFINED = 0x04,
  SYM_ERROR = 0x08,
  SYM_FORWARD = 0x10,
  SYM_USED = 0x20,
  SYM_FROM_REF = 0x40,
  SYM_SET = 0x80,
};

struct MacroBody;

struct Symbol {
  std::string name;
  int32_t value = 0;
  uint8_t flags = 0;
  bool builtIn = false;
  std::vector<int> xrefs;
  std::shared_ptr<MacroBody> body;

  bool has(uint8_t f) const { return (flags & f) != 0; }
  bool isMacro() const { return has(SYM_MACRO); }
  bool isSystemCall() const { return has(SYM_MACRO) && has(SYM_LABEL); }
  // A local label's name starts with the number of its block.
  bool isLocal() const { return !name.empty() && name[0] >= '0' && name[0] <= '9'; }
};

class SymbolTable {
 public:
  SymbolTable() = default;
  SymbolTable(const SymbolTable&) = delete;
  SymbolTable& operator=(const SymbolTable&) = delete;

  struct Found {
    Symbol* symbol;
    bool isNew;
  };
  // Finds the name, or inserts it with flags 0 and value 0.
  Found findOrInsert(const std::string& name);
  Symbol* find(const std::string& name);
  std::size_t count() const { return symbols_.size(); }

  // Removes .REF symbols that were never used; returns the symbols removed,
  // which live on with the table (results kept between the passes may
  // still point at them).
  std::vector<Symbol*> removeUnusedFromRef();

  // Visits the symbols in no particular order.
  template <typename F>
  void forEachUnordered(F&& f) {
    for (Symbol* symbol : symbols_) f(*symbol);
  }

  // Visits the symbols in name order.
  template <typename F>
  void forEach(F&& f) {
    std::vector<Symbol*> ordered;
    ordered.reserve(symbols_.size());
    for (Symbol* symbol : symbols_) ordered.push_back(symbol);
    std::sort(ordered.begin(), ordered.end(), [](const Symbol* a, const Symbol* b) { return a->name < b->name; });
    for (Symbol* s : ordered) f(*s);
  }

 private:
  // Every line looks up at least its statement name, so the table is an
  // open-addressing hash over the symbols in creation order. A slot holds
  // index + 1 into symbols_ (0 is free) and the upper half of the name's
  // hash, so that probing rarely touches a symbol that is not the one
  // looked for. The slot count is a power of two kept at least 4/3 of the
  // symbol count: the tags make a longer probe cheap, while a table twice
  // the symbols is pages of slots that a large source touches once each.
  struct Slot {
    uint32_t index;
    uint32_t tag;
  };
  std::size_t slotOf(std::string_view name, uint64_t hash) const;
  void rehash(std::size_t slotCount);

  std::vector<Symbol*> symbols_;
  std::vector<uint64_t> hashes_;  // of their names, for making the slots again
  // Where the symbols lie: a source may define a great many, which are
  // made in large blocks rather than one by one.
  BlockArray<Symbol> made_;
  std::vector<Slot> slots_ = std::vector<Slot>(64, Slot{0, 0});
};

}  // namespace tarn
