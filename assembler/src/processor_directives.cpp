// .PROC loads the processor description, .PROCSET and .PROCVAL set its
// options; instruction statements are handed to its operand programs.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "assembly.h"
#include "message_codes.h"
#include "operand_machine.h"
#include "pseudo_ops.h"

namespace tarn {
namespace {

// Reads until fread returns 0 and leaves the file open; the caller closes it.
std::string readWholeFile(std::FILE* f) {
  std::string text;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  return text;
}

}  // namespace

void PseudoOps::proc(Assembly& a) { a.loadProcessor(); }
void PseudoOps::procset(Assembly& a) { a.procSet(); }
void PseudoOps::procval(Assembly& a) { a.procVal(); }

// The description and its settings change in pass 1 only; pass 2 goes on with what pass 1 loaded.
// The checks run before the file is searched for, so a second .PROC or one after code ends the run
// without touching the settings in force.
void Assembly::loadProcessor() {
  // The name is read in both passes, ahead of the pass 2 return, so that the line position moves
  // past the operand either way.
  std::string name = line_.readFileName() + ".PRO";
  if (pass2_) return;
  if (proc_.description) fatal(kFatalBadDescription);
  if (stats_.codeGenerated) fatal(kFatalAfterCode);
  std::FILE* file = searchAuxiliary(name, true);
  if (!file) fatal(kFatalFileNotFound);
  console_.beginLine();
  console_.write("Load " + name);
  const std::string text = readWholeFile(file);
  std::fclose(file);
  // Built apart from proc_ and moved there only after parsing and the unit check have succeeded.
  auto description = std::make_unique<ProcessorDescription>();
  if (int code = ProcessorDescription::parse(text, *description)) fatal(code);
  console_.write(" rev " + std::to_string(description->revision()) + "\n");
  listingPass1Entry(".PROC", name + "\n");
  // Byte 18 is the unit width in bits, and load() divides it by 8. A width of 16 gives 2 bytes,
  // while 12 would be cut down to 1. Zero passes here because unitBits() reads it as 8.
  if (description->byte(18) % 8 != 0) fatal(kFatalBadDescription);
  proc_.load(std::move(description), name);
  // Must follow load(), which sets the unit size: the count of bytes still to come in the current
  // unit starts again at a full unit.
  unitFill_ = unitBytes();
  writeProcListing();
}

void Assembly::writeProcListing() {
  if (pass2_ || !listingEnabled() || !proc_.description) return;
  std::string inForce;
  for (const SelectionEntry& e : proc_.description->selectionEntries()) {
    // The mask holds the bits that select() leaves alone, so only the other bits tell whether an
    // entry is in force. With mask 0xF0 and xorByte 0x03, selection 0xA3 matches, since both low
    // halves are 3. An entry whose mask is 0xFF matches any selection.
    const uint8_t keep = static_cast<uint8_t>(~e.mask);
    if ((proc_.selection & keep) != (e.xorByte & keep)) continue;
    if (!inForce.empty()) inForce += ",";
    inForce += e.name;
  }
  listingPass1Entry(".PROCSET",
                    proc_.name + "   rev " + std::to_string(proc_.description->revision()) + "   selection: " + inForce + "\n");
  std::string values;
  const auto entries = proc_.description->valueEntries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i) values += ",";
    // Entries beyond the fourth have no slot; they show their default.
    const int32_t v = i < proc_.values.size() ? proc_.values[i] : entries[i].defaultValue;
    values += entries[i].name + " " + std::to_string(v);
  }
  listingPass1Entry(".PROCVAL", "value: " + values + "\n");
}

// Names take effect one by one, so those ahead of a rejected name stay applied, though the listing
// entry is then not written. Without a description each name is rejected.
void Assembly::procSet() {
  do {
    const std::string name = line_.readName();
    bool applied = false;
    if (proc_.description) {
      for (const SelectionEntry& e : proc_.description->selectionEntries())
        if (e.name == name) {
          proc_.select(e);
          applied = true;
          break;
        }
    }
    if (!applied) {
      report(kOperandRejected);
      line_.skipStatement();
      return;
    }
  } while (line_.takeComma());
  writeProcListing();
}

// Each item is a name, a blank and then either DEFAULT or an expression. Items before a failing
// one keep their new values.
void Assembly::procVal() {
  do {
    const std::string name = line_.readName();
    if (!isBlank(line_.cur())) {
      report(kBlankExpected);
      return;
    }
    line_.skipBlanks();
    const std::vector<ValueEntry> entries = proc_.description ? proc_.description->valueEntries() : std::vector<ValueEntry>{};
    std::size_t index = 0;
    while (index < entries.size() && entries[index].name != name) ++index;
    if (index == entries.size()) {
      report(kOperandRejected);
      line_.skipStatement();
      return;
    }
    const ValueEntry& e = entries[index];
    int32_t value;
    // Reading a word to test for DEFAULT consumes the start of an expression, so the position is
    // kept and restored before evaluating.
    const std::size_t wordStart = line_.pos;
    if (line_.readName() == "DEFAULT") {
      value = e.defaultValue;
    } else {
      line_.pos = wordStart;
      if (!evaluate(32, EV_SIGNED | EV_PASS1_VALUE | EV_REPORT)) return;
      value = expr_.value;
    }
    // The bounds apply to the masked value, but the full value is stored. With mask 0xFF and
    // bounds 0 to 15, 0x105 passes as 5 and is kept as 0x105.
    const int32_t masked = value & e.mask;
    if (masked < e.minimum || masked > e.maximum) {
      report(kOutOfRange);
      return;
    }
    // A description may name more values than there are slots; an entry beyond the fourth can be
    // found and checked but not set.
    if (index >= proc_.values.size()) {
      report(kTooManyMacroItems);
      return;
    }
    proc_.values[index] = value;
    listValue(static_cast<uint32_t>(value));
  } while (line_.takeComma());
  writeProcListing();
}

// Byte order and relative offset are taken from proc_ and not from the description, because
// statements can change them during a pass.
InstructionInputs Assembly::instructionInputs() const {
  InstructionInputs in;
  in.text = line_.text();
  in.pos = line_.pos;
  in.location = location();
  in.value = expr_.value;
  in.localBlock = localBlock_;
  in.settings.base = defaultBase_;
  in.settings.selection = proc_.selection;
  in.settings.relOffset = proc_.relOffset;
  in.settings.msbFirst = proc_.msbFirst;
  in.settings.procValues = proc_.values;
  return in;
}

// The last argument is true only when the line has no label and its mnemonic cannot be a macro
// name.
void Assembly::instructionStatement(std::string_view mnemonic) {
  if (!proc_.description) fatal(kFatalNoProcessor);
  reuse_.instruction(*this, line_, mnemonic, !lineState_.hasLabel && namesNoMacro(mnemonic));
}

// Errs towards false: once a macro is defined, it is false throughout an expansion and for a name
// that might be a macro.
bool Assembly::namesNoMacro(std::string_view statementName) const {
  return stats_.macrosDefined == 0 || (!macros_.expanding() && !macros_.mayBeMacro(statementName));
}

// Returns false to leave the line to ordinary processing. The statement name is looked at only
// when macros exist.
bool Assembly::plainLineTaken() {
  if (!proc_.description || line_.cur() == '.') return false;
  if (stats_.macrosDefined > 0 && !namesNoMacro(line_.peekStatementName())) return false;
  return reuse_.plainLine(*this, line_);
}

void Assembly::endOfStatement() {
  line_.skipBlanks();
  if (!line_.atEnd()) report(kTrailingText);
}

// As the statement itself would: alignment, its fields, the unit filled,
// and what its last evaluation left. The attributes of that evaluation are
// read by nothing after it.
void Assembly::emitKeptInstruction(const InstructionResult& kept) {
  if (kept.dataStatement) {
    emitBytes(kept.bytes, kept.count);
  } else {
    // An instruction's kept bytes hold its fields alone. Alignment depends on the present location
    // and is worked out anew.
    if (proc_.description->evenInstructions() && (location() & 1)) emitByte(0);
    emitBytes(kept.bytes, kept.count);
    while (unitFill_ != unitBytes()) emitByte(0);
  }
  // The kept statement may have changed the relative offset, and later branches must see that
  // change as if it had been assembled again.
  proc_.relOffset = kept.relOffset;
  line_.pos = kept.endPos;
  if (kept.evaluated) {
    expr_ = {kept.value, kept.status};
  }
}

// Returns an empty result after reporting an unknown mnemonic. Otherwise the result describes the
// emitted fields and the state left behind, which emitKeptInstruction() can replay.
InstructionResult Assembly::assembleInstruction(std::string_view mnemonic, InstructionBytes& bytes) {
  InstructionResult result;
  MnemonicEntry entry;
  if (int code = proc_.description->lookupMnemonic(mnemonic, entry)) {
    report(code);
    line_.skipStatement();
    return result;
  }
  const unsigned evaluationsBefore = evaluations_;
  // Aligns before the machine runs, so that operands using the location see the even address.
  if (proc_.description->evenInstructions() && (location() & 1)) emitByte(0);
  line_.skipBlanks();  // the operands start at their first character
  OperandMachine machine(*this, *proc_.description, entry);
  const AsmArea& area = machine.run();
  std::size_t count = 0;
  for (int k = 0; k < 8; ++k) {
    // A nonzero offset points at a field's first byte, with its length in the byte before. Offset
    // 5 with area[4] equal to 2 yields area[5] and area[6]. Offset 0 means no field.
    const std::size_t offset = machine.fieldOffset(k);
    if (offset == 0) continue;
    // A field placed beyond the area has no length byte to read.
    if (offset > area.size()) throw DescriptionFault{kFatalBadDescription};
    const std::size_t length = area[offset - 1];
    if (offset + length > area.size()) throw DescriptionFault{kFatalBadDescription};
    for (std::size_t i = 0; i < length; ++i) bytes[count++] = area[offset + i];  // a few bytes: no library call
  }
  // The fields go out in one run, then zeros complete the last unit: 3 bytes in 2-byte units get
  // one more.
  emitBytes(bytes.data(), count);
  while (unitFill_ != unitBytes()) emitByte(0);
  // Points into the caller's buffer, which must outlive the use of this result.
  result.bytes = bytes.data();
  result.count = count;
  result.endPos = line_.pos;
  result.evaluated = evaluations_ != evaluationsBefore;
  result.value = expr_.value;
  result.status = expr_.status;
  result.readLastValue = machine.readLastValue();
  result.relOffset = proc_.relOffset;
  return result;
}

bool Assembly::keptBytesFit(std::size_t statements) const {
  // A kept statement emits at most 255 bytes, an alignment byte and the
  // fill of a unit.
  constexpr uint64_t kMostBytes = 512;
  // The 64-bit product keeps the sum from wrapping. From 0xFFFFFC00 one statement fits, ending at
  // 0xFFFFFE00 at most, but two could reach 0x100000000.
  return location() + statements * kMostBytes <= 0xFFFFFFFFu;
}

// Kept bytes stand for a data statement's where each byte is one unit and
// no .RANGE checks them against bounds, which no record holds.
bool Assembly::dataKeepable() const { return proc_.description && unitBytes() == 1 && !dataRanges_.checked(); }

InstructionResult Assembly::assembleData() {
  InstructionResult result;
  const unsigned evaluationsBefore = evaluations_;
  // While this is set, emitBytes() copies what it emits into emitted_ besides its usual work. The
  // count is reset first so that no bytes of an earlier statement remain.
  emitted_.gathering = true;
  emitted_.overflow = false;
  emitted_.count = 0;
  PseudoOps::data(*this);
  emitted_.gathering = false;
  // The statement was emitted in full, but its copy is incomplete and must not be replayed.
  if (emitted_.overflow) reuse_.unkeepable();
  result.bytes = emitted_.bytes.data();
  result.count = emitted_.count;
  result.endPos = line_.pos;
  result.evaluated = evaluations_ != evaluationsBefore;
  result.value = expr_.value;
  result.status = expr_.status;
  result.relOffset = proc_.relOffset;
  result.dataStatement = true;
  return result;
}

}  // namespace tarn
