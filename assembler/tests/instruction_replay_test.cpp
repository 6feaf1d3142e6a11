// The results pass 1 keeps for pass 2, one record after another: a record
// that no longer holds must leave the ones behind it readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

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

// A record leaves its settings, its place in the source and its last symbol
// to the next one, which holds only what differs: a record not taken, or
// looked at and left for take(), must still pass them on. The symbols and
// the texts lie on the heap, one before another, and on the stack, far
// from them where addresses are 64 bits.
TEST(InstructionReplay, WhatARecordPassesOnSurvivesOneNotTaken) {
  std::vector<Symbol> onHeap(2);
  Symbol onStack;
  onHeap[0].name = "LOW";
  onHeap[1].name = "HIGH";
  onStack.name = "STACK";
  for (Symbol* s : {&onHeap[0], &onHeap[1], &onStack}) s->flags = SYM_DEFINED;

  Kept first = statement(" LDA #HIGH", 0, {0x86, 0x00});
  Kept second = statement(" LDA #HIGH+LOW", 2, {0x86, 0x00});
  Kept third = statement(" LDA #LOW", 4, {0x86, 0x00});
  Kept fourth = statement(" LDA #STACK", 6, {0x86, 0x00});
  Kept fifth = statement(" LDA #HIGH", 8, {0x86, 0x00});
  const std::string heapSource = std::string(third.line.text()) + std::string(first.line.text()) +
                                 std::string(second.line.text());
  std::array<char, 32> stackSource{};
  std::copy(fourth.line.text().begin(), fourth.line.text().end(), stackSource.begin());
  const std::string_view heap(heapSource);
  third.inputs.sourceText = heap.substr(0, third.line.text().size());
  first.inputs.sourceText = heap.substr(third.inputs.sourceText.size(), first.line.text().size());
  second.inputs.sourceText = heap.substr(third.inputs.sourceText.size() + first.inputs.sourceText.size());
  fourth.inputs.sourceText = std::string_view(stackSource.data(), fourth.line.text().size());
  fifth.inputs.sourceText = first.inputs.sourceText;
  // Settings new with the second, the third and the fifth.
  second.inputs.settings.base = 16;
  third.inputs.settings.base = 8;
  fourth.inputs.settings.base = 8;

  InstructionReplay log;
  record(log, first, {&onHeap[1]});
  record(log, second, {&onHeap[1], &onHeap[0], &onStack});  // the stack only spoils it
  record(log, third, {&onHeap[0]});                          // behind its text and before
  record(log, fourth, {&onStack});
  record(log, fifth, {&onHeap[1]});

  onStack.value = 1;
  log.rewind();
  InstructionResult r;
  EXPECT_TRUE(log.take(first.here(), r));
  EXPECT_FALSE(log.take(second.here(), r));
  EXPECT_EQ(log.symbolReadBefore("HIGH"), &onHeap[1]);
  EXPECT_EQ(log.symbolReadBefore("LOW"), &onHeap[0]);
  EXPECT_EQ(log.symbolReadBefore("STACK"), &onStack);
  Kept otherBase = third;
  otherBase.inputs.settings.base = 10;
  EXPECT_FALSE(log.takeWhenHolds(otherBase.here(), r));
  EXPECT_TRUE(log.take(third.here(), r));
  EXPECT_FALSE(log.take(fourth.here(), r));  // read the stack's changed symbol
  EXPECT_TRUE(log.take(fifth.here(), r));
}

}  // namespace
}  // namespace tarn
