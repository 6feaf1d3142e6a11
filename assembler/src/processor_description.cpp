/*
 * Turns the hex text of a processor description into bytes, then answers lookups on them:
 * mnemonics, program steps, selections and values. parse() checks length, checksum and version
 * before it hands the bytes over. Mnemonic lists and steps are decoded on demand and remembered,
 * so even const calls change shared caches, and threads using one object need a lock.
 */
#include "processor_description.h"

#include "message_codes.h"

namespace tarn {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;  // lower case is not accepted either
}

constexpr std::size_t kSignificantMnemonic = 8;

}  // namespace

// The first two bytes give the total length, themselves included, high byte first. `out` is
// changed only on success, so a failed parse leaves an earlier description intact.
int ProcessorDescription::parse(std::string_view text, ProcessorDescription& out) {
  std::vector<uint8_t> bytes;
  std::size_t declared = 0;
  bool firstLine = true;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = text.find_first_of("\r\n", i);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(i, end - i);
    i = end + 1;
    // Skips the empty line between CR and LF, and also a line of a single character.
    if (line.size() <= 1) continue;
    if (firstLine && line.size() < 4) return kFatalBadDescription;
    if (line.size() % 2 != 0) return kFatalBadDescription;
    for (std::size_t k = 0; k < line.size(); k += 2) {
      int hi = hexDigit(line[k]), lo = hexDigit(line[k + 1]);
      if (hi < 0 || lo < 0) return kFatalBadDescription;
      bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    if (firstLine) declared = static_cast<std::size_t>(bytes[0]) << 8 | bytes[1];
    firstLine = false;
    if (bytes.size() > declared) return kFatalBadDescription;
  }
  if (firstLine || bytes.size() != declared) return kFatalBadDescription;
  unsigned sum = 0;
  // One is added per byte, so the byte sum plus the byte count must be a multiple of 256: 00 03 FA
  // passes, as 1 + 4 + 251 = 256.
  for (uint8_t b : bytes) sum += b + 1u;
  if (sum % 256 != 0) return kFatalBadDescription;
  if (bytes.size() <= 4 || bytes[4] != 1) return kFatalDescriptionVersion;
  out.bytes_ = std::move(bytes);
  return 0;
}

uint16_t ProcessorDescription::word(std::size_t offset) const {
  return static_cast<uint16_t>(byte(offset) << 8 | byte(offset + 1));
}

int32_t ProcessorDescription::dword(std::size_t offset) const {
  return static_cast<int32_t>(static_cast<uint32_t>(word(offset)) << 16 | word(offset + 2));
}

std::string ProcessorDescription::nameField() const {
  std::string name;
  for (std::size_t i = 32; i < 63; ++i) name.push_back(static_cast<char>(byte(i)));
  return name;
}

int ProcessorDescription::lookupMnemonic(std::string_view name, MnemonicEntry& entry) const {
  // Where the longest listed name has at most eight characters, a longer name is cut, so
  // ABCDEFGHIJ is looked up as ABCDEFGH.
  if (maxMnemonic() <= kSignificantMnemonic && name.size() > kSignificantMnemonic)
    name = name.substr(0, kSignificantMnemonic);
  // A NUL would make two names one key.
  uint64_t key = 0;
  bool packable = !name.empty() && name.size() <= 8;
  for (std::size_t i = 0; packable && i < name.size(); ++i) {
    const auto c = static_cast<uint8_t>(name[i]);
    packable = c != 0;
    key |= static_cast<uint64_t>(c) << (8 * i);
  }
  FoundMnemonic* slot = nullptr;
  if (packable) {
    if (found_.empty()) found_.resize(kFoundSlots);
    // Two names may share a slot; the full key is compared, so a clash costs a new search and
    // never gives a wrong entry.
    slot = &found_[((key * 0x9E3779B97F4A7C15ull) >> 54) & (kFoundSlots - 1)];
    if (slot->key == key) {
      entry = slot->entry;
      return 0;
    }
  }
  std::size_t at = 0;
  const int code = findInLists(name, entry, at);
  // An entry over byte 3, which a program may rewrite, is read afresh
  // every time.
  if (code == 0 && slot && at > 3) *slot = FoundMnemonic{key, entry};
  return code;
}

// Searches the list for names of this length and indexes it only as far as needed; the next search
// resumes there. An entry is the name, one or two opcode bytes and a program offset, so a
// three-letter name with one opcode takes 6 bytes.
int ProcessorDescription::findInLists(std::string_view name, MnemonicEntry& entry, std::size_t& where) const {
  const std::size_t n = name.size();
  if (n < minMnemonic() || n > maxMnemonic()) return kMnemonicLength;
  const std::size_t entrySize = n + 1 + (twoOpcodes() ? 1 : 0) + 2;
  const auto found = [&](std::size_t at) {
    where = at;
    std::size_t p = at + n;
    entry.opA = byte(p++);
    if (twoOpcodes()) entry.opB = byte(p++);
    entry.program = word(p);
    return 0;
  };
  if (mnemonicIndex_.size() <= maxMnemonic()) mnemonicIndex_.resize(maxMnemonic() + 1u);
  LengthIndex& index = mnemonicIndex_[n];
  const auto first = static_cast<uint8_t>(n ? name[0] : 0);
  // Entries already passed are tried first and in list order, so the earlier of two equal names
  // wins.
  for (std::size_t at : index.byFirst[first])
    if (entryNameEquals(at, name)) return found(at);
  if (!index.started) {
    index.next = word(66 + 2 * (n - minMnemonic()));
    index.started = true;
  }
  while (!index.complete) {
    const std::size_t at = index.next;
    const uint8_t lead = byte(at);
    if (lead == 0) {
      index.complete = true;
      break;
    }
    // Index and resume point are updated before the possible return; otherwise the next search
    // would add this entry twice.
    index.byFirst[lead].push_back(at);
    index.next = at + entrySize;
    if (lead == first && entryNameEquals(at, name)) return found(at);
  }
  return kUnknownMnemonic;
}

const ProgramStep& ProcessorDescription::decodeStep(std::size_t offset) const {
  ProgramStep s;
  s.test = byte(offset);
  s.parameter = byte(offset + 1);
  // The control word follows an action block of fixed size. A block running past the end still
  // yields a step, and finishStep() faults on the missing control word.
  const std::size_t block = offset + 2, control = block + actionSize();
  s.hasControl = control + 1 < bytes_.size();
  if (s.hasControl) {
    const uint8_t c1 = bytes_[control], c2 = bytes_[control + 1];
    s.failure = c1 >> 6;
    s.success = (c1 >> 4) & 3;
    s.next = static_cast<uint32_t>(control + 2);
    // The low 12 bits count words forward from the control word: 0x10 0x05 means failure 0,
    // success 1 and a target 10 bytes on.
    s.target = static_cast<uint32_t>(control + 2u * static_cast<std::size_t>((c1 & 0x0F) << 8 | c2));
    s.actions = static_cast<uint32_t>(block);
    // Op 0 ends the block, whatever its field bits.
    while (block + 2u * s.actionCount + 1 < control && (bytes_[block + 2u * s.actionCount] >> 3) != 0) ++s.actionCount;
  }
  // Such a step covers byte 3, which may change, so it is decoded afresh; the next one overwrites
  // it.
  if (offset <= 3) {
    uncachedStep_ = s;
    return uncachedStep_;
  }
  if (stepSlots_.size() != bytes_.size()) stepSlots_.assign(bytes_.size(), 0);
  steps_.push_back(s);
  // Holds the index plus one, since 0 marks an offset not yet decoded.
  stepSlots_[offset] = static_cast<uint32_t>(steps_.size());
  return steps_.back();
}

bool ProcessorDescription::entryNameEquals(std::size_t at, std::string_view name) const {
  for (std::size_t k = 0; k < name.size(); ++k)
    if (byte(at + k) != static_cast<uint8_t>(name[k])) return false;
  return true;
}

uint8_t ProcessorDescription::defaultSelection() const { return selTable() ? byte(selTable()) : 0; }

std::vector<SelectionEntry> ProcessorDescription::selectionEntries() const {
  std::vector<SelectionEntry> entries;
  if (!selTable()) return entries;
  std::size_t at = selTable() + 1u;
  while (uint8_t n = byte(at)) {
    SelectionEntry e;
    for (std::size_t k = 1; k <= n; ++k) e.name.push_back(static_cast<char>(byte(at + k)));
    e.mask = byte(at + n + 1);
    e.xorByte = byte(at + n + 2);
    entries.push_back(e);
    // Length byte, name, mask and XOR byte: a four-letter name takes 7 bytes.
    at += n + 3u;
  }
  return entries;
}

std::vector<ValueEntry> ProcessorDescription::valueEntries() const {
  std::vector<ValueEntry> entries;
  if (!valTable()) return entries;
  // A record is a two-byte name offset and four 4-byte numbers, 18 bytes in all; a name offset of
  // 0 ends the table.
  for (std::size_t at = valTable(); uint16_t nameAt = word(at); at += 18) {
    ValueEntry e;
    uint8_t n = byte(nameAt);
    for (std::size_t k = 1; k <= n; ++k) e.name.push_back(static_cast<char>(byte(nameAt + k)));
    e.defaultValue = dword(at + 2);
    e.mask = dword(at + 6);
    e.minimum = dword(at + 10);
    e.maximum = dword(at + 14);
    entries.push_back(e);
  }
  return entries;
}

}  // namespace tarn
