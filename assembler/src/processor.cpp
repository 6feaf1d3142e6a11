/*
 * Keeps the settings operand programs read and turns a mnemonic into placed bytes. load() must
 * succeed before assemble(), emitKept() or the listings, which use the description unchecked.
 * assemble() runs the program and gathers its fields, then emits them in one call; emitKept()
 * repeats just the placing for bytes already known. select() and setValue() change what later
 * programs read.
 */
#include "processor.h"

#include "line_buffer.h"
#include "message_codes.h"
#include "operand_context.h"
#include "placed_code.h"

namespace tarn {

int Processor::load(std::unique_ptr<ProcessorDescription> loaded, const std::string& from) {
  // Memory units are whole bytes: the code is placed byte by byte.
  if (loaded->byte(18) % 8 != 0) return kFatalBadDescription;
  description_ = std::move(loaded);
  name_ = from;
  // A unit byte of 0 passes the check above and unitBits() reads it as 8, giving 1; 16 gives 2.
  unitBytes_ = description_->unitBits() / 8;
  relOffset_ = description_->relOffsetAtLoad();
  msbFirst_ = description_->msbFirstDefault();
  selection_ = description_->defaultSelection();
  defaultValues();
  return 0;
}

// The selection is not reset here: it carries over from the pass before.
void Processor::startPass() {
  msbFirst_ = defaultMsbFirst();
  relOffset_ = description_ ? description_->relOffsetAtLoad() : 0;
  defaultValues();
}

void Processor::defaultValues() {
  values_.fill(0);
  if (!description_) return;
  const auto entries = description_->valueEntries();
  // Slots without an entry stay 0.
  for (std::size_t i = 0; i < entries.size() && i < values_.size(); ++i) values_[i] = entries[i].defaultValue;
}

Processor::Instruction Processor::assemble(std::string_view mnemonic, OperandContext& context, LineBuffer& line,
                                           CodePlacement& code, InstructionBytes& bytes) {
  Instruction done;
  MnemonicEntry entry;
  if ((done.error = description_->lookupMnemonic(mnemonic, entry))) return done;
  // Padding comes before the run, since the program can read the location counter: with one-byte
  // units, 0x101 becomes 0x102. The pad byte is in neither `bytes` nor the count, so emitKept()
  // adds its own.
  if (description_->evenInstructions() && (code.location() & 1)) code.emitByte(0);
  line.skipBlanks();  // the operands start at their first character
  OperandMachine machine(context, *description_, entry);
  const AsmArea& area = machine.run();
  std::size_t count = 0;
  for (int k = 0; k < 8; ++k) {
    const std::size_t offset = machine.fieldOffset(k);
    if (offset == 0) continue;
    // A field placed beyond the area has no length byte to read.
    if (offset > area.size()) throw DescriptionFault{kFatalBadDescription};
    // The length stands just before the field: offset 5 with area[4] = 2 copies area[5] and
    // area[6].
    const std::size_t length = area[offset - 1];
    if (offset + length > area.size()) throw DescriptionFault{kFatalBadDescription};
    for (std::size_t i = 0; i < length; ++i) bytes[count++] = area[offset + i];  // a few bytes: no library call
  }
  code.emitBytes(bytes.data(), count);
  code.fillUnit();
  done.count = static_cast<uint16_t>(count);
  done.readLastValue = machine.readLastValue();
  return done;
}

void Processor::emitKept(CodePlacement& code, const uint8_t* bytes, std::size_t count) const {
  if (description_->evenInstructions() && (code.location() & 1)) code.emitByte(0);
  code.emitBytes(bytes, count);
  code.fillUnit();
}

bool Processor::select(const std::string& name) {
  if (!description_) return false;
  for (const SelectionEntry& e : description_->selectionEntries())
    if (e.name == name) {
      // Bits set in the mask survive, then the xor byte is applied: 0x05 with mask 0xFC and xor
      // 0x02 gives 0x04, then 0x06.
      selection_ = static_cast<uint8_t>((selection_ & e.mask) ^ e.xorByte);
      return true;
    }
  return false;
}

std::optional<Processor::ValueSlot> Processor::valueEntry(const std::string& name) const {
  if (!description_) return std::nullopt;
  const std::vector<ValueEntry> entries = description_->valueEntries();
  for (std::size_t index = 0; index < entries.size(); ++index)
    if (entries[index].name == name) return ValueSlot{entries[index], index};
  return std::nullopt;
}

bool Processor::setValue(std::size_t index, int32_t value) {
  if (index >= values_.size()) return false;
  values_[index] = value;
  return true;
}

std::string Processor::selectionListing() const {
  std::string inForce;
  for (const SelectionEntry& e : description_->selectionEntries()) {
    const uint8_t keep = static_cast<uint8_t>(~e.mask);
    // Only the bits the entry's mask clears are compared: for mask 0xFC and xor 0x02, selection
    // 0x06 matches, as 0x06 & 0x03 is 2.
    if ((selection_ & keep) != (e.xorByte & keep)) continue;
    if (!inForce.empty()) inForce += ",";
    inForce += e.name;
  }
  return name_ + "   rev " + std::to_string(description_->revision()) + "   selection: " + inForce + "\n";
}

std::string Processor::valuesListing() const {
  std::string values;
  const auto entries = description_->valueEntries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i) values += ",";
    // Entries beyond the fourth have no slot; they show their default.
    const int32_t v = i < values_.size() ? values_[i] : entries[i].defaultValue;
    values += entries[i].name + " " + std::to_string(v);
  }
  return "value: " + values + "\n";
}

}  // namespace tarn
