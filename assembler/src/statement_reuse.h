#pragma once
// Everything tarn does to avoid assembling a statement twice, behind one
// door: pass 2 takes what pass 1 assembled (instruction_replay.h), a
// statement met again word for word takes the result of the first
// (instruction_memo.h), pass 2 takes whole stretches of plain lines
// (kept_stretches.h), and pass 2 meets the labels in the order pass 1
// defined them. The layer around the assembly's statements
// (reusing_statements.cpp) calls it; without it every statement is
// assembled in both passes, with the same outputs.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "instruction_memo.h"
#include "instruction_replay.h"
#include "kept_stretches.h"
#include "line_buffer.h"
#include "name_bits.h"
#include "operand_machine.h"
#include "source_stack.h"
#include "symbol_table.h"

namespace tarn {

// What the reuse needs of the assembly it serves. The steps that call it
// are templates over the host's own (final) class, so that these calls
// compile as direct ones in the assembly loop.
class ReuseHost {
 public:
  // What the instruction statement whose mnemonic was just read (or the
  // plain line about to be read) reads besides its symbols.
  virtual InstructionInputs instructionInputs() const = 0;
  // Runs the statement's operand program and emits its bytes.
  virtual InstructionResult assembleInstruction(std::string_view mnemonic) = 0;
  // Whether a data statement here may be kept: what it does depends on
  // nothing a record holds besides what an instruction's does.
  virtual bool dataKeepable() const = 0;
  // Runs the data statement whose name was just read and emits its bytes.
  virtual InstructionResult assembleData() = 0;
  // Emits a kept result as the statement (instruction or data) would have.
  virtual void emitKeptInstruction(const InstructionResult& kept) = 0;
  // Whether the kept results of `statements` statements may be emitted
  // here: not where they could reach the end of the address space, whose
  // report a kept result would give at another place of its line.
  virtual bool keptBytesFit(std::size_t statements) const = 0;
  // The rest of the line after a statement: blanks, else trailing text.
  virtual void endOfStatement() = 0;
  virtual uint8_t relOffset() const = 0;
  virtual int32_t lastValue() const = 0;
  virtual int localBlock() const = 0;
  // The bits (name_bits.h) of every name a macro was defined under.
  virtual uint64_t macroNames() const = 0;
  // `lines` lines were taken without being read; `globalLabels` of the
  // labels they define were global ones, each opening a block of local
  // labels.
  virtual void linesTaken(int lines, int globalLabels) = 0;

 protected:
  ~ReuseHost() = default;
};

class StatementReuse {
 public:
  // At the start of each pass. `everyLineShown`: a listing, the expanded
  // source or the traced lines show every line, so no stretch is taken.
  void startPass(bool second, bool everyLineShown);

  // --- the line loop ---
  // The line just read came whole from `frame` (nullptr: from a macro, or
  // across blocks), `rawBytes` long with its line end.
  void lineRead(SourceFrame* frame, std::size_t rawBytes) {
    lineFrame_ = frame;
    lineRawBytes_ = rawBytes;
  }
  void lineStarts(bool blank) {
    plainLineMissed_ = false;
    if (stretchesNoted_) noteLineStart(blank);
  }
  // `plainState()` tells whether the line was read where plain lines run
  // as such (see KeptStretches), asked only when stretches are noted;
  // `lastValue` is the last expression value after it, and `localBlock`
  // the block of local labels.
  template <typename PlainState>
  void lineEnds(PlainState plainState, int32_t lastValue, int localBlock) {
    if (stretchesNoted_) noteLineEnd(plainState(), lastValue, localBlock);
  }
  // A line that is no statement (the caret line of an error listing).
  void lineSkipped() {
    if (stretchesNoted_) stretches_.close();
  }
  // The line reported something: nothing it did is kept.
  void reported() {
    replay_.spoil();
    lineReported_ = true;
  }

  // --- what a statement reads ---
  // Pass 2: the symbol of this name when the statement, run again, reads
  // the symbols pass 1 saw it read; nullptr when it is to be looked up.
  Symbol* symbolReadBefore(std::string_view name) { return pass2_ ? replay_.symbolReadBefore(name) : nullptr; }
  void symbolRead(const Symbol& s) { replay_.symbolRead(s); }
  void localNameRead() { replay_.localNameRead(); }
  void locationRead() { replay_.locationRead(); }
  // It read something no record holds (.DEFINED.).
  void unkeepable() { replay_.spoil(); }

  // --- labels ---
  void labelDefined(Symbol* s) {
    labelsDefined_.push_back(s);
  }
  // Pass 2: the label pass 1 defined next, when it has this name.
  Symbol* labelMetAgain(std::string_view name) {
    if (labelsMetAgain_ < labelsDefined_.size() && labelsDefined_[labelsMetAgain_]->name == name)
      return labelsDefined_[labelsMetAgain_++];
    return nullptr;
  }

  // --- instruction statements ---
  // Assembles the instruction statement whose mnemonic was just read, or
  // takes a kept result; returns what it emitted. `plainLine`: it is all
  // its line holds, and its name is no macro's.
  template <typename Host>
  InstructionResult instruction(Host& host, const LineBuffer& line, std::string_view mnemonic, bool plainLine);
  // Runs the data statement whose name was just read, or takes its record
  // in pass 2. Pass 1 keeps records of data as of instructions, so that
  // pass 2 takes a table it meets again in the same state, within a
  // stretch too.
  template <typename Host>
  InstructionResult data(Host& host);
  // Takes the line, read up to its first character, as a plain line met
  // before whose kept result still holds, and the stretch behind it;
  // false when there is none and the line is still to be run. Only where
  // the line's first name is no macro's, a processor is loaded and the
  // line starts with no pseudo-instruction.
  template <typename Host>
  bool plainLine(Host& host, const LineBuffer& line);

 private:
  void noteLineStart(bool blank);
  void noteLineEnd(bool plainState, int32_t lastValue, int localBlock);
  template <typename Host>
  void takeStretchBehind(Host& host, std::size_t record);
  bool missed(uint64_t plainKey) {
    plainLineMissed_ = true;
    plainLineKey_ = plainKey;
    return false;
  }
  // The labels of a stretch are the next ones pass 2 meets, and none of
  // them is in conflict (pass 2 reports that on its line).
  bool stretchLabelsHold(const KeptStretches::Stretch& s) const;
  // Meets them as their lines would; returns how many are global.
  int meetStretchLabels(const KeptStretches::Stretch& s);

  bool pass2_ = false;
  InstructionReplay replay_;
  InstructionMemo memo_;
  KeptStretches stretches_;
  bool stretchesNoted_ = false;  // in pass 1
  bool stretchesTaken_ = false;  // in pass 2

  // The symbols of the labels pass 1 defined, in turn, and how many of
  // them pass 2 has met again.
  std::vector<Symbol*> labelsDefined_;
  std::size_t labelsMetAgain_ = 0;

  // The line was looked for as a plain line, by the key `plainLineKey_`,
  // and no kept result held: its statement, read in the same state right
  // behind, looks for none again.
  bool plainLineMissed_ = false;
  uint64_t plainLineKey_ = 0;

  // The line: where it came from, and what pass 1 notes of it.
  SourceFrame* lineFrame_ = nullptr;
  std::size_t lineRawBytes_ = 0;
  // The line's raw text with its line end, where it lies in a source kept
  // for the run; empty for a line from elsewhere.
  std::string_view keptSourceText() const {
    if (!lineFrame_ || !lineFrame_->keptWhole) return {};
    return {lineFrame_->buffer.data() + lineFrame_->bufferPos - lineRawBytes_, lineRawBytes_};
  }
  bool lineReported_ = false;
  bool lineBlank_ = false;
  bool plainLineKept_ = false;
  // Labels, then an instruction statement whose result was kept: pass 2
  // takes such a line within a stretch as well.
  bool labelledLineKept_ = false;
  // A data statement, behind labels or none, whose result was kept: a
  // stretch goes on over it (it starts with an instruction line only).
  bool dataLineKept_ = false;
  uint64_t lineNames_ = 0;  // the bit of the line's statement name
  std::size_t labelsAtLineStart_ = 0;
  std::size_t recordsAtLineStart_ = 0;
};

}  // namespace tarn

#include "statement_reuse_steps.h"
