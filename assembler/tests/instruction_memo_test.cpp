// A statement met again takes the result kept for the first one with the
// same key: never the result of another statement, and never once a
// symbol it read has changed, however many statements share the table.
// Where the table is full, only a statement met before puts another out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instruction_memo.h"

namespace tarn {
namespace {

struct Statement {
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

Statement plainLine(int i) {
  Statement s;
  s.line.set(" LDA #S" + std::to_string(i));
  s.inputs.plainLine = true;
  s.inputs.text = s.line.text();
  s.inputs.statementKey = InstructionMemo::statementKey(s.line, {}, s.inputs);
  s.bytes = {0x86, static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8)};
  return s;
}

void keep(InstructionMemo& memo, const Statement& s, Symbol& read) {
  InstructionResult r;
  r.bytes = s.bytes.data();
  r.count = s.bytes.size();
  r.endPos = s.line.text().size() - 1;
  memo.keep(s.here(), r, {SymbolRead{&read, read.value, read.flags}}, false);
}

std::vector<uint8_t> found(const InstructionMemo& memo, const Statement& s) {
  InstructionResult r;
  if (!memo.find(s.here(), r)) return {};
  return {r.bytes, r.bytes + r.count};
}

TEST(InstructionMemo, ManyStatementsEachTakeOnlyTheirOwnResult) {
  // Far more statements than the table holds: places are shared and
  // results put out.
  constexpr int kStatements = 20000;
  std::vector<Symbol> symbols(kStatements);
  std::vector<Statement> statements;
  InstructionMemo memo;
  for (int i = 0; i < kStatements; ++i) {
    symbols[i].flags = SYM_DEFINED;
    symbols[i].value = i;
    statements.push_back(plainLine(i));
    // Met twice: kept even where the place is taken.
    keep(memo, statements[i], symbols[i]);
    keep(memo, statements[i], symbols[i]);
  }
  // The two kept last are there whether or not they share a place.
  EXPECT_EQ(found(memo, statements[kStatements - 1]), statements[kStatements - 1].bytes);
  EXPECT_EQ(found(memo, statements[kStatements - 2]), statements[kStatements - 2].bytes);

  // One more, met once, finds its place taken and is not kept; met again,
  // it is.
  Symbol extra;
  extra.flags = SYM_DEFINED;
  const Statement once = plainLine(kStatements);
  keep(memo, once, extra);
  EXPECT_TRUE(found(memo, once).empty());
  keep(memo, once, extra);
  EXPECT_EQ(found(memo, once), once.bytes);

  for (int i = 0; i < kStatements; i += 2) symbols[i].value = -1;
  int taken = 0;
  for (int i = 0; i < kStatements; ++i) {
    const std::vector<uint8_t> bytes = found(memo, statements[i]);
    if (bytes.empty()) continue;
    EXPECT_EQ(i % 2, 1) << "statement " << i << " took a result though its symbol changed";
    EXPECT_EQ(bytes, statements[i].bytes) << "statement " << i;
    ++taken;
  }
  EXPECT_GT(taken, 0);
}

TEST(InstructionMemo, TextsAlikeUpToTheirEndAreNotTakenForEachOther) {
  // Under one key, statements whose texts differ only in their last
  // character or beyond the room an entry gives its text: each is found
  // only as itself.
  Symbol read;
  read.flags = SYM_DEFINED;
  const std::string longComment(90, 'x');
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {" LDA #S1", " LDA #S2"},
      {" LDA #S1 ;" + longComment + "a", " LDA #S1 ;" + longComment + "b"},
      {" LDA #S1 ;" + std::string(60, 'x'), " LDA #S1 ;" + std::string(61, 'x')},
  };
  for (const auto& [first, second] : pairs) {
    InstructionMemo memo;
    Statement a = plainLine(1), b = plainLine(2);
    a.line.set(first);
    b.line.set(second);
    b.inputs.statementKey = a.inputs.statementKey;
    keep(memo, a, read);
    keep(memo, a, read);
    EXPECT_TRUE(found(memo, b).empty()) << second;
    const std::vector<uint8_t> mine = found(memo, a);
    EXPECT_TRUE(mine.empty() || mine == a.bytes) << first;
  }
}

TEST(InstructionMemo, ATableClearedForEachPassHoldsOnlyWhatThatPassKept) {
  // Every place filled in each of several passes: what a pass keeps lies
  // in the table's own room however often it was cleared, and nothing
  // from before the clearing is found.
  constexpr int kStatements = 9000;
  std::vector<Symbol> symbols(kStatements);
  std::vector<Statement> statements;
  for (int i = 0; i < kStatements; ++i) {
    symbols[i].flags = SYM_DEFINED;
    statements.push_back(plainLine(i));
  }
  InstructionMemo memo;
  for (int pass = 0; pass < 3; ++pass) {
    memo.clear();
    for (const Statement& s : statements) EXPECT_TRUE(found(memo, s).empty());
    for (int i = 0; i < kStatements; ++i) {
      keep(memo, statements[i], symbols[i]);
      keep(memo, statements[i], symbols[i]);
    }
    int taken = 0;
    for (const Statement& s : statements) {
      const std::vector<uint8_t> bytes = found(memo, s);
      if (bytes.empty()) continue;
      EXPECT_EQ(bytes, s.bytes);
      ++taken;
    }
    EXPECT_GT(taken, 0);
  }
}

}  // namespace
}  // namespace tarn
