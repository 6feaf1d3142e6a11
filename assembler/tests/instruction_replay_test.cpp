// The results pass 1 keeps for pass 2, one record after another: a record
// that no longer holds must leave the ones behind it readable.
#include <gtest/gtest.h>

#include "instruction_replay.h"

namespace tarn {
namespace {

struct Kept {
  LineBuffer line;
  InstructionInputs inputs;
  std::vector<uint8_t> bytes;
  // The inputs with the text of this copy of the line.
  InstructionInputs here() const {
    InstructionInputs in = inputs;
    in.text = line.text();
    return in;
  }
};

Kept statement(const char* text, uint32_t location, std::vector<uint8_t> bytes) {
  Kept k;
  k.line.set(text);
  k.inputs.pos = 4;
  k.inputs.location = location;
  k.inputs.statementKey = location * 7919u + 1;
  k.bytes = std::move(bytes);
  return k;
}

void record(InstructionReplay& log, const Kept& k, std::initializer_list<const Symbol*> reads) {
  log.begin();
  for (const Symbol* s : reads) log.symbolRead(*s);
  InstructionResult r;
  r.bytes = k.bytes.data();
  r.count = k.bytes.size();
  r.endPos = k.line.text().size() - 1;
  log.end(k.here(), r);
}

TEST(InstructionReplay, ARecordThatNoLongerHoldsLeavesTheNextReadable) {
  Symbol first, second;
  first.flags = second.flags = SYM_DEFINED;
  first.value = 1;
  second.value = 2;
  const Kept reading = statement(" LDA #FIRST+SECOND", 0, {0x86, 0x03});
  const Kept after = statement(" LDA #4", 2, {0x86, 0x04});
  const Kept last = statement(" LDA #5", 4, {0x86, 0x05});

  InstructionReplay log;
  record(log, reading, {&first, &second});
  record(log, after, {});
  record(log, last, {&second});

  first.value = 10;  // pass 2 finds the first symbol changed
  log.rewind();
  InstructionResult r;
  EXPECT_FALSE(log.take(reading.here(), r));
  ASSERT_TRUE(log.take(after.here(), r));
  EXPECT_EQ(std::vector<uint8_t>(r.bytes, r.bytes + r.count), after.bytes);
  ASSERT_TRUE(log.take(last.here(), r));
  EXPECT_EQ(std::vector<uint8_t>(r.bytes, r.bytes + r.count), last.bytes);
  EXPECT_FALSE(log.take(last.here(), r));  // nothing kept behind it
}

TEST(InstructionReplay, ADifferentLineOrLocationIsNotTaken) {
  const Kept kept = statement(" LDA #4", 2, {0x86, 0x04});
  InstructionReplay log;
  record(log, kept, {});
  record(log, kept, {});
  log.rewind();
  InstructionResult r;
  Kept otherLine = kept;
  otherLine.line.set(" LDA #5");
  EXPECT_FALSE(log.take(otherLine.here(), r));
  Kept otherLocation = kept;
  otherLocation.inputs.location = 3;
  EXPECT_FALSE(log.take(otherLocation.here(), r));
}

}  // namespace
}  // namespace tarn
