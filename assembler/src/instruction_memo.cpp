#include "instruction_memo.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "statement_key.h"

namespace tarn {
namespace {

using statement_key::finish;
using statement_key::mixIn;

// Adds the settings of `in` to a statement key.
uint64_t mixSettings(uint64_t h, const InstructionInputs& in) {
  // The base is 2, 8, 10 or 16: one word holds it with the byte-sized
  // settings.
  const InstructionSettings& s = in.settings;
  h = mixIn(h, static_cast<uint64_t>(s.base & 0xFF) << 24 | static_cast<uint64_t>(s.selection) << 16 |
                   static_cast<uint64_t>(s.relOffset) << 8 | s.msbFirst);
  // Values stay 0 on most processors.
  const uint64_t values01 = static_cast<uint64_t>(static_cast<uint32_t>(s.procValues[0])) << 32 |
                            static_cast<uint32_t>(s.procValues[1]);
  const uint64_t values23 = static_cast<uint64_t>(static_cast<uint32_t>(s.procValues[2])) << 32 |
                            static_cast<uint32_t>(s.procValues[3]);
  if (values01 | values23) h = mixIn(mixIn(h, values01), values23);
  return h;
}

}  // namespace

uint64_t InstructionMemo::statementKey(const LineBuffer& line, std::string_view mnemonic, const InstructionInputs& in) {
  // The mnemonic as written and the rest of the line, which ends in its
  // newline. Under 32 characters the name stands whole in front of the
  // operands; a longer one is cut short for the lookup, and its key then
  // takes it from the mnemonic that was looked up.
  if (in.plainLine) return plainKey(plainTextKey(line), in);
  uint64_t h = statement_key::kPrime1;
  std::size_t at = in.pos;
  if (mnemonic.size() < kNameSignificant && mnemonic.size() <= at) {
    at -= mnemonic.size();
  } else {
    for (char c : mnemonic) h = mixIn(h, static_cast<uint8_t>(c));
    h = mixIn(h, mnemonic.size());
  }
  for (const std::size_t end = line.text().size(); at < end; at += 8) h = mixIn(h, line.wordAt(at));
  return finish(mixSettings(h, in));
}

uint64_t InstructionMemo::plainTextKey(const LineBuffer& line) {
  uint64_t h = statement_key::kPrime2;
  for (std::size_t i = 0; i < line.wordCount(); ++i) h = mixIn(h, line.word(i));
  return h;
}

uint64_t InstructionMemo::plainKey(uint64_t textKey, const InstructionInputs& in) {
  return finish(mixSettings(textKey, in));
}

bool InstructionMemo::Entry::sameAs(const InstructionInputs& in) const {
  if (settings != in.settings) return false;
  if (mnemonicLength == 0) return sameText(storedText(), in.text);
  return mnemonicLength == in.mnemonic.size() && storedText().substr(0, mnemonicLength) == in.mnemonic &&
         sameText(storedText().substr(mnemonicLength), in.text.substr(in.pos));
}

std::size_t InstructionMemo::setOf(uint64_t key) const {
  if (!placesStart_) {
    kept_ = newMemoryBlock(kEntriesSize + kEntries * sizeof(Reads));
    places_ = newClearedMemoryBlock(kPlacesSize + alignof(Place));
    const auto start = reinterpret_cast<std::uintptr_t>(places_.get());
    placesStart_ = places_.get() + (alignof(Place) - start % alignof(Place)) % alignof(Place);
  }
  return key & (kEntries - kWays);
}

uint64_t InstructionMemo::placed(uint64_t key) {
  // The lowest bit does not choose the place (kWays is even), and set it
  // tells a taken place from a free one.
  static_assert(kWays % 2 == 0, "the lowest bit of a key does not choose its place");
  return key | 1;
}

void InstructionMemo::clear() {
  if (placesStart_) std::memset(placesStart_, 0, kPlacesSize);
  entriesHandedOut_ = 0;
}

bool InstructionMemo::holds(std::size_t at, const InstructionInputs& in) const {
  const std::size_t index = entryAt(at);
  const Entry& e = entries()[index];
  if (e.plainLine != in.plainLine || (e.readLastValue && e.valueIn != in.value) ||
      (e.readLocalName && e.valueIn != in.localBlock) || !e.sameAs(in))
    return false;
  for (std::size_t i = 0; i < e.readCount; ++i)
    if (!keptReads()[index][i].unchanged()) return false;
  return true;
}

bool InstructionMemo::find(const InstructionInputs& in, InstructionResult& r) const {
  const std::size_t set = setOf(in.statementKey);
  std::size_t at = set;
  const uint64_t key = placed(in.statementKey);
  while (keyAt(at) != key || !holds(at, in))
    if (++at == set + kWays) return false;
  const std::size_t index = entryAt(at);
  const Entry& e = entries()[index];
  r.reads = keptReads()[index].data();
  r.readCount = e.readCount;
  r.bytes = e.bytes.data();
  r.count = e.count;
  r.endPos = (in.plainLine ? e.pos : in.pos) + e.endDelta;
  r.evaluated = e.evaluated;
  r.value = e.value;
  r.status = e.status;
  r.readLastValue = e.readLastValue;
  r.readLocalName = e.readLocalName;
  r.relOffset = e.relOffset;
  return true;
}

void InstructionMemo::keep(const InstructionInputs& in, const InstructionResult& r,
                           const std::vector<SymbolRead>& reads, bool readLocalName) {
  const uint64_t key = in.statementKey;
  const std::size_t textLength =
      in.plainLine ? in.text.size() : in.mnemonic.size() + (in.text.size() - std::min(in.pos, in.text.size()));
  if ((r.readLastValue && readLocalName) || r.count > Entry{}.bytes.size() || reads.size() > Reads{}.size() ||
      r.endPos < in.pos || r.endPos - in.pos > UINT8_MAX || in.pos > UINT16_MAX || r.status < 0 ||
      r.status > UINT8_MAX || (!in.plainLine && in.mnemonic.empty()) || textLength > Entry{}.text.size())
    return;
  // The entry of the same key, else a free one, else the first, the others
  // moving one place on and the last one going.
  const std::size_t set = setOf(key);
  std::size_t at = set;
  const uint64_t placedKey = placed(key);
  while (at < set + kWays && keyAt(at) != 0 && !(keyAt(at) == placedKey && entries()[entryAt(at)].sameAs(in))) ++at;
  if (at == set + kWays) {
    uint64_t& turnedAway = places()[set / kWays].turnedAway;
    if (turnedAway != placedKey) {
      turnedAway = placedKey;
      return;
    }
    // The last way's entry takes the new statement.
    const uint16_t reused = entryOf(set + kWays - 1);
    for (at = set + kWays - 1; at > set; --at) {
      keyAt(at) = keyAt(at - 1);
      entryOf(at) = entryOf(at - 1);
    }
    entryOf(at) = reused;
  } else if (entryOf(at) == 0) {
    entryOf(at) = static_cast<uint16_t>(++entriesHandedOut_);
  }
  keyAt(at) = placedKey;
  const std::size_t index = entryAt(at);
  Entry& e = entries()[index];
  e.valueIn = readLocalName ? in.localBlock : in.value;
  e.value = r.value;
  e.status = static_cast<uint8_t>(r.status);
  e.count = static_cast<uint8_t>(r.count);
  e.endDelta = static_cast<uint8_t>(r.endPos - in.pos);
  e.pos = static_cast<uint16_t>(in.pos);
  e.evaluated = r.evaluated;
  e.readLastValue = r.readLastValue;
  e.readLocalName = readLocalName;
  e.plainLine = in.plainLine;
  e.settings = in.settings;
  e.textLength = static_cast<uint8_t>(textLength);
  if (in.plainLine) {
    e.mnemonicLength = 0;
    std::copy(in.text.begin(), in.text.end(), e.text.begin());
  } else {
    e.mnemonicLength = static_cast<uint8_t>(in.mnemonic.size());
    const std::string_view rest = in.text.substr(in.pos);
    std::copy(rest.begin(), rest.end(), std::copy(in.mnemonic.begin(), in.mnemonic.end(), e.text.begin()));
  }
  e.relOffset = r.relOffset;
  e.readCount = static_cast<uint8_t>(reads.size());
  for (std::size_t i = 0; i < reads.size(); ++i) keptReads()[index][i] = reads[i];
  for (std::size_t i = 0; i < r.count; ++i) e.bytes[i] = r.bytes[i];
}

}  // namespace tarn
