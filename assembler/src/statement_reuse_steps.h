#pragma once
// The steps of StatementReuse that call back into the assembly (see
// statement_reuse.h, which includes this).
#include <type_traits>

namespace tarn {

template <typename Host>
InstructionResult StatementReuse::instruction(Host& host, const LineBuffer& line, std::string_view mnemonic,
                                              bool plainLine) {
  static_assert(std::is_base_of_v<ReuseHost, Host>);
  InstructionInputs inputs = host.instructionInputs();
  inputs.plainLine = plainLine;
  inputs.mnemonic = mnemonic;
  InstructionResult result;
  const bool fits = host.keptBytesFit(1);
  if (pass2_ && replay_.take(inputs, result) && fits) {
    host.emitKeptInstruction(result);
    return result;
  }
  // Only the memo looks for a key.
  const bool missedAsPlainLine = inputs.plainLine && plainLineMissed_;
  inputs.statementKey = missedAsPlainLine ? plainLineKey_
                        : inputs.plainLine ? InstructionMemo::plainKey(InstructionMemo::plainTextKey(line), inputs)
                                           : InstructionMemo::statementKey(line, mnemonic, inputs);
  replay_.begin();
  if (!missedAsPlainLine && fits && memo_.find(inputs, result)) {
    // What pass 1 keeps for this statement must hold what the first one read.
    replay_.keptResultRead(result);
    host.emitKeptInstruction(result);
  } else {
    result = host.assembleInstruction(mnemonic);
    if (replay_.readTextAndSymbolsOnly()) memo_.keep(inputs, result, replay_.reads(), replay_.readLocalName());
  }
  if (pass2_) {
    replay_.stopWatching();
  } else {
    inputs.sourceText = keptSourceText();
    replay_.end(inputs, result);
    plainLineKept_ = inputs.plainLine && replay_.lastKept();
    labelledLineKept_ = !inputs.plainLine && replay_.lastKept();
    lineNames_ |= nameBit(mnemonic);
  }
  return result;
}

template <typename Host>
InstructionResult StatementReuse::data(Host& host) {
  if (!host.dataKeepable()) return host.assembleData();
  InstructionInputs inputs = host.instructionInputs();
  inputs.dataStatement = true;
  InstructionResult result;
  if (pass2_) {
    if (replay_.take(inputs, result) && host.keptBytesFit(1)) host.emitKeptInstruction(result);
    else result = host.assembleData();
    return result;
  }
  replay_.begin();
  result = host.assembleData();
  inputs.sourceText = keptSourceText();
  replay_.end(inputs, result);
  dataLineKept_ = replay_.lastKept();
  return result;
}

template <typename Host>
bool StatementReuse::plainLine(Host& host, const LineBuffer& line) {
  if (!host.keptBytesFit(1)) return false;
  // Pass 1 met this line as another statement (a labelled one, say), or
  // met it elsewhere.
  const InstructionReplay::Kept next = pass2_ ? replay_.nextKept() : InstructionReplay::Kept::Nothing;
  if (next == InstructionReplay::Kept::OtherStatement) return false;
  InstructionInputs inputs = host.instructionInputs();
  inputs.plainLine = true;
  // A record of pass 1 is compared without a key.
  if (next != InstructionReplay::Kept::PlainLine)
    inputs.statementKey = InstructionMemo::plainKey(InstructionMemo::plainTextKey(line), inputs);
  InstructionResult result;
  bool recordHeld = false;
  if (pass2_) {
    if (next == InstructionReplay::Kept::PlainLine) {
      if (!replay_.takeWhenHolds(inputs, result)) return false;
      recordHeld = true;
    } else {
      // The same line met earlier in pass 2, which pass 1 could not keep
      // (it read a label not yet defined, say): the record goes unused.
      if (!memo_.find(inputs, result)) return missed(inputs.statementKey);
      InstructionResult unused;
      replay_.take(inputs, unused);
    }
    host.emitKeptInstruction(result);
  } else {
    if (!memo_.find(inputs, result)) return missed(inputs.statementKey);
    // Read while the line still stands at its first character.
    lineNames_ |= nameBit(line.curFolded(), line.statementNameLength());
    replay_.begin();
    replay_.keptResultRead(result);
    host.emitKeptInstruction(result);
    inputs.sourceText = keptSourceText();
    replay_.end(inputs, result);
    plainLineKept_ = replay_.lastKept();
  }
  host.endOfStatement();
  if (recordHeld && stretchesTaken_) takeStretchBehind(host, replay_.recordsTaken() - 1);
  return true;
}

template <typename Host>
void StatementReuse::takeStretchBehind(Host& host, std::size_t record) {
  const KeptStretches::Stretch* s = stretches_.at(record);
  if (!s || !lineFrame_) return;
  SourceFrame& frame = *lineFrame_;
  bool readsLastValue = false;
  // Where pass 2 stands in another block of local labels than pass 1 did
  // (behind a global label that only one pass assembles), the same local
  // names are other symbols.
  if (host.localBlock() != s->localBlock || !host.keptBytesFit(s->records) || !KeptStretches::textAhead(*s, frame) ||
      !replay_.nextHold(s->records, readsLastValue) || (readsLastValue && host.lastValue() != s->lastValue) ||
      !stretchLabelsHold(*s) || (s->names & host.macroNames()) != 0)
    return;
  for (std::size_t i = 0; i < s->records; ++i) {
    InstructionResult result;
    replay_.takeHeld(host.relOffset(), result);
    host.emitKeptInstruction(result);
  }
  frame.bufferPos += s->bytes;
  frame.lineCount += s->lines;
  host.linesTaken(s->lines, meetStretchLabels(*s));
  stretches_.taken();
}

}  // namespace tarn
