#pragma once
// A source repeats many instruction statements word for word: RTS, INX,
// LDAA #0, JSR DELAY. One that does not read the location counter produces
// the same bytes wherever it stands, given the same settings and symbol
// values (and the same last expression value, or block of local labels,
// when it reads that). The results of such statements are kept by their
// text; a statement met again takes them instead of running its operand
// program.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "instruction_replay.h"
#include "line_buffer.h"
#include "memory_blocks.h"

namespace tarn {

class InstructionMemo {
 public:
  // The statement key (InstructionInputs::statementKey) of the statement
  // whose operands start at inputs.pos; neither that nor the mnemonic
  // counts for a plain line.
  static uint64_t statementKey(const LineBuffer& line, std::string_view mnemonic, const InstructionInputs& inputs);
  // The key of a plain line is made of what its text gives and of the
  // settings.
  static uint64_t plainTextKey(const LineBuffer& line);
  static uint64_t plainKey(uint64_t textKey, const InstructionInputs& inputs);
  // The kept result for the statement, when there is one that holds.
  bool find(const InstructionInputs& inputs, InstructionResult& result) const;
  // Keeps the result of a statement that did not read the location counter
  // and reported nothing, with the symbols it read.
  void keep(const InstructionInputs& inputs, const InstructionResult& result, const std::vector<SymbolRead>& reads,
            bool readLocalName);
  // Between the passes: what pass 1 kept is not taken in pass 2.
  void clear();

 private:
  // The keys stand apart from what they are kept with: most lookups of a
  // real program miss, and a miss reads only the keys of the key's place,
  // which stay small enough to be at hand.
  //
  // An entry holds what its key stands for, compared on every hit: the
  // settings and the text (the whole line of a plain line, else the
  // mnemonic and the line behind it), which lies in the entry itself so
  // that a hit reads one stretch of memory. A longer text is not kept.
  struct Entry {
    int32_t value = 0;
    // The last value the program read, or the block of local labels when
    // the statement read a local name (one that read both is not kept).
    int32_t valueIn = 0;
    std::array<uint8_t, 8> bytes{};
    uint16_t pos = 0;  // where the mnemonic ends, on a plain line
    uint8_t count = 0;
    uint8_t endDelta = 0;
    uint8_t status = 0;
    uint8_t relOffset = 0;
    uint8_t readCount = 0;
    bool evaluated : 1;
    bool readLastValue : 1;
    bool readLocalName : 1;
    bool plainLine : 1;
    InstructionSettings settings;
    uint8_t mnemonicLength = 0;
    uint8_t textLength = 0;
    std::array<char, 78> text;
    std::string_view storedText() const { return {text.data(), textLength}; }
    bool sameAs(const InstructionInputs& in) const;
  };
  static_assert(sizeof(Entry) == 128, "an entry fills two cache lines");
  // Most statements read no symbol: those that do keep their reads apart,
  // so that an entry stays small.
  using Reads = std::array<SymbolRead, 2>;
  // Two entries for every key, so that two statements a source repeats in
  // turn do not keep putting each other out. The table (700 KiB) stays
  // mostly in the second-level cache: one twice as large cost a ROM-sized
  // program more in faults and misses than its extra hits gave, one half
  // as large lost a fifth of the hits of a source that repeats a few
  // thousand different statements in turn.
  static constexpr std::size_t kEntries = 4096, kWays = 2;
  // The first of the entries for the key.
  std::size_t setOf(uint64_t key) const;
  // The key as its place holds it: a free place holds 0.
  static uint64_t placed(uint64_t key);
  bool holds(std::size_t at, const InstructionInputs& inputs) const;

  // The keys of a place's entries. Most statements of a real program
  // occur once: where its place is taken, a statement is kept only when it
  // is the one last turned away from there, met again before another was,
  // so that those met once do not put out the ones a source repeats (and
  // the table of a real program stays small enough to be at hand). The
  // key turned away lies beside the keys that turned it away, which the
  // lookup before has just read.
  // Each way names the entry it holds: entries are handed out in the order
  // ways are first taken, so that the few a real program keeps lie together
  // on a few pages rather than one or two on every page of the table.
  struct alignas(32) Place {
    std::array<uint64_t, kWays> keys{};
    uint64_t turnedAway = 0;
    std::array<uint16_t, kWays> entryOf{};  // entry index + 1, 0: none handed out yet
  };
  static_assert(sizeof(Place) == 32, "a place fills a quarter of a cache line");
  static_assert(kEntries <= UINT16_MAX, "an entry's index fits a way");
  Place* places() const { return reinterpret_cast<Place*>(placesStart_); }
  Entry* entries() const { return reinterpret_cast<Entry*>(kept_.get()); }
  Reads* keptReads() const { return reinterpret_cast<Reads*>(kept_.get() + kEntriesSize); }
  uint64_t& keyAt(std::size_t at) const { return places()[at / kWays].keys[at % kWays]; }
  uint16_t& entryOf(std::size_t at) const { return places()[at / kWays].entryOf[at % kWays]; }
  // The entry of a way that holds a key.
  std::size_t entryAt(std::size_t at) const { return entryOf(at) - 1u; }

  // Made on first use. Only the places must read as zeros (free): an entry
  // and its reads are read only where a key was placed, which wrote them,
  // so that they are not cleared and a short program touches only the few
  // pages of them it uses (cleared all at once, they cost a two-line
  // program a third of its run).
  static constexpr std::size_t kPlacesSize = kEntries / kWays * sizeof(Place);
  static constexpr std::size_t kEntriesSize = kEntries * sizeof(Entry);
  static_assert(kEntriesSize % alignof(Reads) == 0, "the reads start aligned behind the entries");
  mutable MemoryBlock places_;
  mutable uint8_t* placesStart_ = nullptr;  // in places_, aligned for a place
  mutable MemoryBlock kept_;                // the entries, then their reads
  std::size_t entriesHandedOut_ = 0;
};

}  // namespace tarn
