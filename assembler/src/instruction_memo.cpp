#include "instruction_memo.h"

#include "statement_key.h"

namespace tarn {

using statement_key::finish;
using statement_key::mixIn;

uint64_t InstructionMemo::key(const LineBuffer& line, const std::string& mnemonic, const InstructionInputs& in) {
  uint64_t h = statement_key::kPrime1 ^ mnemonic.size();
  for (std::size_t i = 0; i < mnemonic.size(); i += 8) {
    uint64_t w = 0;
    for (std::size_t k = 0; k < 8 && i + k < mnemonic.size(); ++k)
      w |= static_cast<uint64_t>(static_cast<uint8_t>(mnemonic[i + k])) << (8 * k);
    h = mixIn(h, w);
  }
  // The operands and the rest of the line, which ends in its newline.
  const std::size_t end = line.text().size();
  for (std::size_t at = in.pos; at < end; at += 8) h = mixIn(h, line.wordAt(at));
  h = mixSettings(h, in);
  return finish(h);
}

InstructionMemo::Entry* InstructionMemo::slot(uint64_t key) const {
  if (entries_.empty()) entries_.resize(kEntries);
  return &entries_[key & (kEntries - 1)];
}

bool InstructionMemo::find(uint64_t key, const InstructionInputs& in, InstructionResult& r) const {
  const Entry& e = *slot(key);
  if (!e.used || e.key != key || (e.readLastValue && e.valueIn != in.value)) return false;
  r.bytes = e.bytes.data();
  r.count = e.count;
  r.endPos = in.pos + e.endDelta;
  r.evaluated = e.evaluated;
  r.value = e.value;
  r.status = e.status;
  r.readLastValue = e.readLastValue;
  return true;
}

void InstructionMemo::keep(uint64_t key, const InstructionInputs& in, const InstructionResult& r) {
  if (r.count > Entry{}.bytes.size() || r.endPos < in.pos || r.endPos - in.pos > UINT8_MAX || r.status < 0 ||
      r.status > UINT8_MAX)
    return;
  Entry& e = *slot(key);
  e.key = key;
  e.used = true;
  e.valueIn = in.value;
  e.value = r.value;
  e.status = static_cast<uint8_t>(r.status);
  e.count = static_cast<uint8_t>(r.count);
  e.endDelta = static_cast<uint8_t>(r.endPos - in.pos);
  e.evaluated = r.evaluated;
  e.readLastValue = r.readLastValue;
  for (std::size_t i = 0; i < r.count; ++i) e.bytes[i] = r.bytes[i];
}

}  // namespace tarn
