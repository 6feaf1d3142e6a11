#include "instruction_replay.h"

#include <cstring>

namespace tarn {
namespace {

// Beyond this (about 256 MiB) the statements are run again in pass 2, as if
// never kept: a huge source must not run out of memory for the sake of
// speed.
constexpr std::size_t kMaxBlocks = 128;

// A kept record starts with kKept among its flags; one not kept is the
// byte kNotKept alone, or kNotKeptReads followed by a count and the
// symbols the statement read; a block ends with kBlockEnd.
enum RecordFlag : uint8_t {
  kNotKept = 0x00,
  kBlockEnd = 0x02,
  kNotKeptReads = 0x04,
  kKept = 0x01,
  kReadLastValue = 0x02,
  kEvaluated = 0x04,
  kSymbolsRead = 0x08,  // a count of symbols follows
  kStatus = 0x10,       // an evaluation ended with a status, which follows
  kPlainLine = 0x20,
  kRelOffset = 0x40,    // the statement changed the relative offset to the byte that follows
  kReadLocalName = 0x80,  // the block of local labels follows
};
// In a text's size: the text is not in the record but where it lies in a
// source kept for the run, which the record points at.
constexpr uint16_t kTextInSource = 0x8000;
// In a text's size as well: the record is a data statement's.
constexpr uint16_t kDataStatement = 0x4000;
// And: the record was kept under settings other than the kept record before
// it, the next of settingsInForce_; without it, under the same.
constexpr uint16_t kNewSettings = 0x2000;
// And: the text in a source lies within 2 GiB of the last text so kept,
// and 4 bytes of distance stand for the pointer. Consecutive statements lie
// close together in the same source.
constexpr uint16_t kNearText = 0x1000;
static_assert(kMaxLineLength + 1 < kNearText, "a text's size leaves its top bits free");
constexpr uint16_t kSizeFlags = kTextInSource | kDataStatement | kNewSettings | kNearText;
constexpr std::size_t kMaxReads = 255;
// A symbol read: a byte of its flags, the symbol and, in a kept record, its
// value. The symbol is 4 bytes of distance from the one read before it (in
// this record or an earlier one) when it lies within 2 GiB of it, as
// symbols made one after another do, and its address otherwise; which of
// them, the byte tells in place of the mark of a used symbol, which no
// check of a read looks at.
constexpr uint8_t kNearSymbol = SYM_USED;
constexpr std::size_t kReadSize = 1 + sizeof(void*) + 4;
// flags, location, text (copied in whole words), block, sizes, value, status, offset,
// bytes, symbols
constexpr std::size_t kMaxRecord =
    1 + 4 + 2 + (kMaxLineLength + 1 + 7) + 4 + 3 + 1 + 4 + 1 + 1 + 255 + kMaxReads * kReadSize;

template <typename T>
void put(uint8_t*& p, T v) {
  std::memcpy(p, &v, sizeof v);
  p += sizeof v;
}
template <typename T>
T get(const uint8_t*& p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  p += sizeof v;
  return v;
}

// A line is short: copied a word at a time, the last one whole. The line
// read has room behind its text, and a record behind the text it holds.
void copyText(uint8_t* to, std::string_view text) {
  for (std::size_t at = 0; at < text.size(); at += 8) std::memcpy(to + at, text.data() + at, 8);
}

}  // namespace

InstructionReplay::InstructionReplay() = default;
InstructionReplay::~InstructionReplay() = default;

uint8_t* InstructionReplay::reserve(std::size_t n) {
  if (blocks_.empty() || writeAt_ + n + 1 > writeLimit_) {
    if (blocks_.size() == kMaxBlocks) {
      full_ = true;
      return nullptr;
    }
    if (!blocks_.empty()) blocks_[writeBlock_].get()[writeAt_] = kBlockEnd;
    writeLimit_ = blocks_.empty() ? kFirstBlockSize : kLargeBlockSize;
    blocks_.push_back(newMemoryBlock(writeLimit_));
    writeBlock_ = blocks_.size() - 1;
    writeAt_ = 0;
  }
  return blocks_[writeBlock_].get() + writeAt_;
}

void InstructionReplay::begin() {
  watching_ = true;
  spoiled_ = false;
  undefinedRead_ = false;
  locationRead_ = false;
  localRead_ = false;
  reads_.clear();
}

void InstructionReplay::symbolRead(const Symbol& s) {
  if (!watching_) return;
  if (s.has(SYM_ERROR | SYM_MACRO)) spoiled_ = true;
  if (!s.has(SYM_DEFINED)) undefinedRead_ = true;
  reads_.push_back({&s, s.value, s.flags});
}

void InstructionReplay::end(const InstructionInputs& in, const InstructionResult& r) {
  watching_ = false;
  lastKept_ = false;
  if (full_) return;
  const bool kept = !spoiled_ && !undefinedRead_ && r.endPos <= UINT16_MAX && r.count <= UINT8_MAX && reads_.size() <= kMaxReads &&
                    r.status >= 0 && r.status <= UINT8_MAX && in.text.size() <= kMaxLineLength + 1 &&
                    settingsInForce_.size() < UINT32_MAX;
  uint8_t* p = reserve(kMaxRecord);
  if (!p) return;
  uint8_t* const start = p;
  ++recordsWritten_;
  lastKept_ = kept;
  if (!kept) {
    // Pass 2 runs the statement again: it finds the symbols pass 1 read
    // without looking them up.
    if (reads_.empty() || reads_.size() > kMaxReads) {
      put<uint8_t>(p, kNotKept);
    } else {
      put<uint8_t>(p, kNotKeptReads);
      put<uint8_t>(p, static_cast<uint8_t>(reads_.size()));
      for (const SymbolRead& d : reads_) putRead(p, d, false);
    }
  } else {
    const bool newSettings = settingsInForce_.empty() || settingsInForce_.back() != in.settings;
    if (newSettings) settingsInForce_.push_back(in.settings);
    // Most records hold only what they are compared by, sizes and bytes,
    // and a value.
    const bool status = r.evaluated && r.status != 0;
    const bool relOffset = r.relOffset != in.settings.relOffset;
    const bool localName = localRead_;
    put<uint8_t>(p, static_cast<uint8_t>(kKept | (r.readLastValue ? kReadLastValue : 0) |
                                         (r.evaluated ? kEvaluated : 0) | (reads_.empty() ? 0 : kSymbolsRead) |
                                         (status ? kStatus : 0) | (in.plainLine ? kPlainLine : 0) |
                                         (relOffset ? kRelOffset : 0) | (localName ? kReadLocalName : 0)));
    put<uint32_t>(p, in.location);
    // Pass 2 compares the text of most records with its line: one that lies
    // in a source kept for the run is compared where it lies.
    const uint16_t size = static_cast<uint16_t>(in.text.size() | (in.dataStatement ? kDataStatement : 0) |
                                                (newSettings ? kNewSettings : 0));
    if (in.sourceText.size() == in.text.size() && sameText(in.sourceText, in.text)) {
      const uintptr_t at = reinterpret_cast<uintptr_t>(in.sourceText.data());
      const int64_t distance = static_cast<int64_t>(at - written_.sourceText);
      const bool near = written_.sourceText != 0 && distance >= INT32_MIN && distance <= INT32_MAX;
      put<uint16_t>(p, static_cast<uint16_t>(size | kTextInSource | (near ? kNearText : 0)));
      if (near) {
        put<int32_t>(p, static_cast<int32_t>(distance));
      } else {
        put<uintptr_t>(p, at);
      }
      written_.sourceText = at;
    } else {
      put<uint16_t>(p, size);
      copyText(p, in.text);
      p += in.text.size();
    }
    if (localName) put<int32_t>(p, in.localBlock);
    if (r.readLastValue) put<int32_t>(p, in.value);
    put<uint8_t>(p, static_cast<uint8_t>(r.count));
    put<uint16_t>(p, static_cast<uint16_t>(r.endPos));
    if (!reads_.empty()) put<uint8_t>(p, static_cast<uint8_t>(reads_.size()));
    if (r.evaluated) put<int32_t>(p, r.value);
    if (status) put<uint8_t>(p, static_cast<uint8_t>(r.status));
    if (relOffset) put<uint8_t>(p, r.relOffset);
    for (std::size_t i = 0; i < r.count; ++i) *p++ = r.bytes[i];  // a few bytes: no library call
    for (const SymbolRead& d : reads_) putRead(p, d, true);
  }
  writeAt_ += static_cast<std::size_t>(p - start);
}

void InstructionReplay::putRead(uint8_t*& p, const SymbolRead& read, bool withValue) {
  const uintptr_t at = reinterpret_cast<uintptr_t>(read.symbol);
  const int64_t distance = static_cast<int64_t>(at - written_.symbol);
  const bool near = distance >= INT32_MIN && distance <= INT32_MAX;
  put<uint8_t>(p, static_cast<uint8_t>((read.flags & ~kNearSymbol) | (near ? kNearSymbol : 0)));
  if (near) {
    put<int32_t>(p, static_cast<int32_t>(distance));
  } else {
    put<uintptr_t>(p, at);
  }
  if (withValue) put<int32_t>(p, read.value);
  written_.symbol = at;
}

const uint8_t* InstructionReplay::getRead(const uint8_t* p, bool withValue, uintptr_t& last, SymbolRead& read) {
  read.flags = get<uint8_t>(p);
  last = read.flags & kNearSymbol ? last + static_cast<uintptr_t>(static_cast<intptr_t>(get<int32_t>(p)))
                                  : get<uintptr_t>(p);
  read.symbol = reinterpret_cast<const Symbol*>(last);
  read.value = withValue ? get<int32_t>(p) : 0;
  return p;
}

const uint8_t* InstructionReplay::walkReads(const uint8_t* p, const Parsed& parsed, uintptr_t& last, bool* hold) {
  for (std::size_t i = 0; i < parsed.symbolCount; ++i) {
    SymbolRead read;
    p = getRead(p, parsed.readsHaveValues, last, read);
    if (hold && *hold && !read.stillHoldsInPass2()) *hold = false;
  }
  return p;
}

void InstructionReplay::rewind() {
  readBlock_ = 0;
  readAt_ = 0;
  read_ = Carried{};
  recordsTaken_ = 0;
}

const uint8_t* InstructionReplay::recordAt(std::size_t& block, std::size_t& at) const {
  for (;;) {
    if (block >= blocks_.size()) return nullptr;
    if (block == writeBlock_ && at >= writeAt_) return nullptr;
    const uint8_t* p = blocks_[block].get() + at;
    if (*p != kBlockEnd) return p;
    ++block;
    at = 0;
  }
}

const uint8_t* InstructionReplay::nextRecord() { return recordAt(readBlock_, readAt_); }

const uint8_t* InstructionReplay::parse(const uint8_t* p, uint8_t relOffsetBefore, InstructionResult& r,
                                        Parsed& parsed, Carried& carried) {
  parsed.flags = get<uint8_t>(p);
  if (parsed.flags == kNotKept) return p;
  if (parsed.flags == kNotKeptReads) {
    parsed.symbolCount = get<uint8_t>(p);
    parsed.readsHaveValues = false;
    return p;
  }
  parsed.location = get<uint32_t>(p);
  const uint16_t sizeField = get<uint16_t>(p);
  const std::size_t textSize = sizeField & ~kSizeFlags;
  parsed.dataStatement = r.dataStatement = (sizeField & kDataStatement) != 0;
  if (sizeField & kNewSettings) ++carried.settings;
  parsed.settings = carried.settings;
  if (sizeField & kTextInSource) {
    carried.sourceText = sizeField & kNearText ? carried.sourceText + static_cast<uintptr_t>(static_cast<intptr_t>(get<int32_t>(p)))
                                               : get<uintptr_t>(p);
    parsed.text = std::string_view(reinterpret_cast<const char*>(carried.sourceText), textSize);
  } else {
    parsed.text = std::string_view(reinterpret_cast<const char*>(p), textSize);
    p += textSize;
  }
  if (parsed.flags & kReadLocalName) parsed.localBlock = get<int32_t>(p);
  r.readLastValue = parsed.flags & kReadLastValue;
  if (r.readLastValue) parsed.valueIn = get<int32_t>(p);
  r.count = get<uint8_t>(p);
  r.endPos = get<uint16_t>(p);
  parsed.symbolCount = parsed.flags & kSymbolsRead ? get<uint8_t>(p) : 0;
  parsed.readsHaveValues = true;
  r.evaluated = parsed.flags & kEvaluated;
  if (r.evaluated) r.value = get<int32_t>(p);
  r.status = parsed.flags & kStatus ? get<uint8_t>(p) : 0;
  r.relOffset = parsed.flags & kRelOffset ? get<uint8_t>(p) : relOffsetBefore;
  r.bytes = p;
  return p + r.count;
}

bool InstructionReplay::Parsed::sameInputs(const InstructionInputs& in, const std::vector<InstructionSettings>& settingsInForce) const {
  return static_cast<bool>(flags & kPlainLine) == in.plainLine && dataStatement == in.dataStatement &&
         location == in.location &&
         (!(flags & kReadLocalName) || localBlock == in.localBlock) &&
         (!(flags & kReadLastValue) || valueIn == in.value) && sameText(text, in.text) &&
         settingsInForce[settings] == in.settings;
}

bool InstructionReplay::holds(const uint8_t* p, const InstructionInputs& in, InstructionResult& r, std::size_t& size,
                              Parsed& parsed, Carried& carried) const {
  parsed.symbols = parse(p, in.settings.relOffset, r, parsed, carried);
  parsed.symbolBefore = carried.symbol;
  bool held = (parsed.flags & kKept) && parsed.sameInputs(in, settingsInForce_);
  // The next record starts behind the symbols, whether they are read or not.
  size = static_cast<std::size_t>(walkReads(parsed.symbols, parsed, carried.symbol, held ? &held : nullptr) - p);
  return held;
}

bool InstructionReplay::take(const InstructionInputs& in, InstructionResult& r) {
  symbolsLeft_ = 0;
  const uint8_t* p = nextRecord();
  if (!p) return false;
  std::size_t size = 0;
  Parsed parsed;
  const bool held = holds(p, in, r, size, parsed, read_);
  readAt_ += size;
  ++recordsTaken_;
  if (!held) {
    nextSymbol_ = parsed.symbols;
    symbolsLeft_ = parsed.symbolCount;
    symbolValues_ = parsed.readsHaveValues;
    symbolBefore_ = parsed.symbolBefore;
  }
  return held;
}

Symbol* InstructionReplay::symbolReadBefore(std::string_view name) {
  if (symbolsLeft_ == 0) return nullptr;
  SymbolRead read;
  nextSymbol_ = getRead(nextSymbol_, symbolValues_, symbolBefore_, read);
  const Symbol* s = read.symbol;
  // Only the symbol of this very name, and one still in the table (those
  // taken out have lost their flags): else the lookup decides, as it
  // would have.
  if (s->flags == 0 || s->name != name) {
    symbolsLeft_ = 0;
    return nullptr;
  }
  --symbolsLeft_;
  // The table owns its symbols; a record only points at them.
  return const_cast<Symbol*>(s);
}

bool InstructionReplay::takeWhenHolds(const InstructionInputs& in, InstructionResult& r) {
  const uint8_t* p = nextRecord();
  std::size_t size = 0;
  Parsed parsed;
  Carried carried = read_;
  if (!p || !holds(p, in, r, size, parsed, carried)) return false;
  read_ = carried;
  readAt_ += size;
  ++recordsTaken_;
  return true;
}

InstructionReplay::Kept InstructionReplay::nextKept() {
  const uint8_t* p = nextRecord();
  if (!p || !(*p & kKept)) return Kept::Nothing;
  return *p & kPlainLine ? Kept::PlainLine : Kept::OtherStatement;
}

bool InstructionReplay::nextHold(std::size_t count, bool& readsLastValue) const {
  std::size_t block = readBlock_, at = readAt_;
  Carried carried = read_;
  readsLastValue = false;
  bool evaluated = false;
  for (std::size_t i = 0; i < count; ++i) {
    const uint8_t* p = recordAt(block, at);
    if (!p) return false;
    InstructionResult r;
    Parsed parsed;
    const uint8_t* reads = parse(p, 0, r, parsed, carried);
    bool held = (parsed.flags & kKept) != 0;
    const uint8_t* end = walkReads(reads, parsed, carried.symbol, &held);
    if (!held) return false;
    readsLastValue = readsLastValue || (r.readLastValue && !evaluated);
    evaluated = evaluated || r.evaluated;
    at += static_cast<std::size_t>(end - p);
  }
  return true;
}

void InstructionReplay::takeHeld(uint8_t relOffsetBefore, InstructionResult& r) {
  const uint8_t* p = nextRecord();
  Parsed parsed;
  const uint8_t* reads = parse(p, relOffsetBefore, r, parsed, read_);
  readAt_ += static_cast<std::size_t>(walkReads(reads, parsed, read_.symbol, nullptr) - p);
  ++recordsTaken_;
}

}  // namespace tarn
