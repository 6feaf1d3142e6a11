#pragma once
// Pass 2 repeats every statement of pass 1 with all symbols known, yet most
// instruction statements find nothing in pass 2 that pass 1 did not already
// know. Pass 1 keeps, for each instruction statement in turn, its line and
// everything else it read (the location counter, the settings, the last
// expression value, the block of local labels), the symbols it read and
// what it produced; pass 2 takes the kept result when all of that is still
// the same, compared in full, and runs the statement otherwise.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "line_buffer.h"
#include "memory_blocks.h"
#include "statement_result.h"
#include "symbol_table.h"

namespace tarn {

// The settings an operand program reads besides its operands. Compared
// as a whole on every reuse: no padding, nothing that is not a setting.
struct InstructionSettings {
  int32_t base = 10;
  uint8_t selection = 0;
  uint8_t relOffset = 0;
  uint8_t msbFirst = 1;
  uint8_t unused = 0;
  std::array<int32_t, 4> procValues{};
  bool operator==(const InstructionSettings& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
  bool operator!=(const InstructionSettings& o) const { return !(*this == o); }
};
static_assert(sizeof(InstructionSettings) == 24, "settings are compared byte for byte");

// What an instruction statement reads besides its symbols.
struct InstructionInputs {
  // The line, with its newline, and where its mnemonic ends. The text lies
  // in a LineBuffer, which may be read a word beyond it.
  std::string_view text;
  // The same text where it lies in a source kept for the run (its line
  // read whole from SourceFrame::keptWhole), else empty.
  std::string_view sourceText;
  std::size_t pos = 0;
  // The mnemonic as looked up (folded, cut to the significant length).
  std::string_view mnemonic;
  uint32_t location = 0;
  int32_t value = 0;    // the last expression value, which an operand
                        // program starts with
  int localBlock = 0;   // which symbols its local names mean
  InstructionSettings settings;
  // The statement is all its line holds (no label before it) and its name
  // is no macro's: the same text is the same instruction statement
  // wherever it stands, and its key covers the whole line.
  bool plainLine = false;
  // A data statement (.8 and the like) rather than an instruction: its
  // bytes are emitted as they stand, neither aligned nor filled up to a
  // unit as an instruction's.
  bool dataStatement = false;
  // A hash of the mnemonic, the text behind it (the whole line, for a
  // plain line) and the settings. It only finds the place of a kept
  // result: the result is taken when the text and the settings are the
  // same, never on the key alone.
  uint64_t statementKey = 0;
};

// A symbol a statement read, as it was then.
struct SymbolRead {
  const Symbol* symbol;
  int32_t value;
  uint8_t flags;
  // The symbol reads the same within a pass: its value and every flag an
  // evaluation looks at.
  bool unchanged() const {
    constexpr uint8_t kUnread = SYM_USED | SYM_FROM_REF;
    return symbol->value == value && (symbol->flags | kUnread) == (flags | kUnread);
  }
  // The symbol reads in pass 2 as it did when pass 1 read it. A label used
  // before its definition is forward in pass 1 and no longer once pass 2
  // has passed its definition; pass 1 computed the same value either way,
  // so the mark may go, but not come.
  bool stillHoldsInPass2() const {
    constexpr uint8_t kUnread = SYM_USED | SYM_FROM_REF | SYM_FORWARD;
    return symbol->value == value && !symbol->has(SYM_FORWARD) && (symbol->flags | kUnread) == (flags | kUnread);
  }
};

// What a statement leaves behind, as kept.
struct InstructionResult : StatementResult {
  // A result kept for a statement met again: the symbols it read, and
  // whether it read a local name (whose symbol the block of local labels
  // chose).
  const SymbolRead* reads = nullptr;
  std::size_t readCount = 0;
  bool readLocalName = false;
};

class InstructionReplay {
 public:
  InstructionReplay();
  ~InstructionReplay();

  // Watching what an instruction statement reads, from here to end() or
  // stopWatching().
  void begin();
  // A symbol the statement read. One in conflict or a macro spoils its
  // result; one not yet defined keeps it from pass 2, which will know it,
  // but not from a statement met again while it is still undefined.
  void symbolRead(const Symbol& s);
  // The statement read or did something no record holds: an error, a
  // .DEFINED. test.
  void spoil() { spoiled_ = true; }
  // The statement read the location counter, which a record holds.
  void locationRead() { locationRead_ = true; }
  // It read a local name, whose symbol depends on the block of locals.
  void localNameRead() { localRead_ = true; }
  // It took `kept` from the memo: what the statement that kept it read.
  void keptResultRead(const InstructionResult& kept) {
    for (std::size_t i = 0; i < kept.readCount; ++i) symbolRead(*kept.reads[i].symbol);
    if (kept.readLocalName) localNameRead();
  }
  // It read nothing but its text, the settings and the symbols of reads():
  // it may be taken over wherever these are the same.
  bool readTextAndSymbolsOnly() const { return !spoiled_ && !locationRead_; }
  const std::vector<SymbolRead>& reads() const { return reads_; }
  bool readLocalName() const { return localRead_; }
  void stopWatching() { watching_ = false; }

  // --- pass 1 ---
  // Keeps the result of the statement watched since begin().
  void end(const InstructionInputs& inputs, const InstructionResult& result);
  // How many records end() has written, and whether the last one holds a
  // result.
  std::size_t recordsWritten() const { return recordsWritten_; }
  bool lastKept() const { return lastKept_; }

  // --- pass 2 ---
  void rewind();
  // The result pass 1 kept for this statement, when it still holds.
  bool take(const InstructionInputs& inputs, InstructionResult& result);
  // After a take() that found no result: the next of the symbols the
  // statement read in pass 1, when it has this name, for the statement run
  // again; else nullptr, and the symbol is looked up.
  Symbol* symbolReadBefore(std::string_view name);
  // What the next record holds: the result of a plain line, of another
  // statement, or nothing (a statement not kept, or no record left).
  enum class Kept { Nothing, PlainLine, OtherStatement };
  Kept nextKept();
  // The same as take() for a plain line that is only to be run when
  // nothing was kept for it: a record that does not hold is left for
  // take().
  bool takeWhenHolds(const InstructionInputs& inputs, InstructionResult& result);
  // How many records pass 2 has taken so far.
  std::size_t recordsTaken() const { return recordsTaken_; }
  // The next `count` records hold results, and every symbol they read
  // still holds: statements met in the same state as in pass 1 may take
  // them without a key (see takeHeld()). `readsLastValue` tells whether
  // one of them reads the last expression value before any of them has
  // evaluated one.
  bool nextHold(std::size_t count, bool& readsLastValue) const;
  // Takes the next record's result, checked by nextHold(), for a
  // statement met where the relative offset is `relOffsetBefore`.
  void takeHeld(uint8_t relOffsetBefore, InstructionResult& result);

 private:
  uint8_t* reserve(std::size_t n);
  const uint8_t* nextRecord();
  // The record at the cursor, moving the cursor to the next block first
  // where this one has ended; nullptr behind the last record.
  const uint8_t* recordAt(std::size_t& block, std::size_t& at) const;
  // What a record leaves to the next: its settings and where its text lies
  // in a source, which the next record holds only where they differ.
  struct Carried {
    uint32_t settings = UINT32_MAX;  // the first kept record's are the next, 0
    uintptr_t sourceText = 0;
    uintptr_t symbol = 0;  // the last symbol read
  };
  // What a record was kept for: a record holds only for the same.
  struct Parsed {
    uint8_t flags = 0;
    uint32_t settings = 0;  // index into settingsInForce_
    uint32_t location = 0;
    // The text tells where the mnemonic ends, and the result where the
    // line is read on: the same text is the same statement.
    std::string_view text;
    bool dataStatement = false;
    int localBlock = 0;
    int32_t valueIn = 0;
    // The symbols it read, kept or not: `symbolCount` of them, with their
    // values in a kept record, from the last one read before them.
    const uint8_t* symbols = nullptr;
    std::size_t symbolCount = 0;
    bool readsHaveValues = false;
    uintptr_t symbolBefore = 0;
    bool sameInputs(const InstructionInputs& in, const std::vector<InstructionSettings>& settingsInForce) const;
  };
  void putRead(uint8_t*& p, const SymbolRead& read, bool withValue);
  static const uint8_t* getRead(const uint8_t* p, bool withValue, uintptr_t& last, SymbolRead& read);
  // Reads past the symbols of `parsed` at `p`, moving `last` on; returns
  // where the next record starts. `hold`, where given and true, becomes
  // whether each of them still holds.
  static const uint8_t* walkReads(const uint8_t* p, const Parsed& parsed, uintptr_t& last, bool* hold);
  // Reads the record at `p` into `result` (nothing of one not kept);
  // returns where the symbols it read follow.
  static const uint8_t* parse(const uint8_t* p, uint8_t relOffsetBefore, InstructionResult& result, Parsed& parsed,
                              Carried& carried);
  // Reads the record at `p`: true when it holds for the statement; `size`
  // is its length either way.
  bool holds(const uint8_t* p, const InstructionInputs& inputs, InstructionResult& result, std::size_t& size,
             Parsed& parsed, Carried& carried) const;

  // Records lie one after another in blocks; one never crosses a block.
  std::vector<MemoryBlock> blocks_;  // not cleared: a block is written before it is read
  std::size_t writeBlock_ = 0, writeAt_ = 0, writeLimit_ = 0;
  std::size_t readBlock_ = 0, readAt_ = 0;
  Carried written_, read_;  // behind the last record written, and read
  // The symbols of the record take() found no result in, still to be read.
  const uint8_t* nextSymbol_ = nullptr;
  std::size_t symbolsLeft_ = 0;
  bool symbolValues_ = false;
  uintptr_t symbolBefore_ = 0;
  std::vector<SymbolRead> reads_;  // of the statement watched
  // The settings records were kept under, each one once in turn: a record
  // holds the index of its own.
  std::vector<InstructionSettings> settingsInForce_;
  bool watching_ = false;
  bool spoiled_ = false;
  bool undefinedRead_ = false;
  bool locationRead_ = false;
  bool localRead_ = false;
  bool full_ = false;
  bool lastKept_ = false;
  std::size_t recordsWritten_ = 0, recordsTaken_ = 0;
};

}  // namespace tarn
