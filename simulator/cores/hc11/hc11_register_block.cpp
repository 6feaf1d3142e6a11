/*
 * Keeps the port and direction latches of the register block, mixes them with fixed input levels
 * on a read, and logs what the pins drive. A write compares the driven outputs before and after
 * it, so the log shows changes at the pins and not every store. Writing INIT can move the block,
 * which also recomputes which offsets the user's map claims as plain memory. A poke sets latches
 * without logging, and restore returns latches, log and base address to an earlier snapshot.
 */
#include "hc11_register_block.h"

namespace zede::sim::hc11 {
namespace {

// The same offsets that modelled() accepts. A new one needs a case there and in read(), and in
// setLatch() if it can be written.
enum Offset : unsigned {
  kPorta = 0x00, kPortc = 0x03, kPortb = 0x04, kDdrc = 0x07, kPortd = 0x08, kDdrd = 0x09,
  kPorte = 0x0A, kPactl = 0x26, kInit = 0x3D,
};

constexpr const char* kNames[RegisterBlock::kSize] = {
    "PORTA", "reserved", "PIOC", "PORTC", "PORTB", "PORTCL", "reserved", "DDRC",
    "PORTD", "DDRD", "PORTE", "CFORC", "OC1M", "OC1D", "TCNT", "TCNT",
    "TIC1", "TIC1", "TIC2", "TIC2", "TIC3", "TIC3", "TOC1", "TOC1",
    "TOC2", "TOC2", "TOC3", "TOC3", "TOC4", "TOC4", "TI4/O5", "TI4/O5",
    "TCTL1", "TCTL2", "TMSK1", "TFLG1", "TMSK2", "TFLG2", "PACTL", "PACNT",
    "SPCR", "SPSR", "SPDR", "BAUD", "SCCR1", "SCCR2", "SCSR", "SCDR",
    "ADCTL", "ADR1", "ADR2", "ADR3", "ADR4", "BPROT", "EPROG", "reserved",
    "reserved", "OPTION", "COPRST", "PPROG", "HPRIO", "INIT", "TEST1", "CONFIG",
};

// PACTL bits 7 and 3 are the data directions of PA7 and PA3; the others
// run the pulse accumulator and the real-time interrupt.
constexpr uint8_t kPactlDirections = 0x88;
// PA4-PA6 are outputs only, PA0-PA2 inputs only.
constexpr uint8_t kPortAFixedOutputs = 0x70;
// Port D has six pins.
constexpr uint8_t kPortDPins = 0x3F;
// INIT is written once, within the first 64 E cycles after reset.
constexpr uint64_t kInitWindow = 64;

// A port that the setup does not mention reads as all pins low; a wider value is cut to its low 8
// bits.
uint8_t inputOf(const MachineSetup& setup, const char* port) {
  auto found = setup.inputs.find(port);
  return found == setup.inputs.end() ? 0 : uint8_t(found->second);
}

}  // namespace

RegisterBlock::RegisterBlock(const MachineSetup& setup)
    : inputA_(inputOf(setup, "PORTA")),
      inputC_(inputOf(setup, "PORTC")),
      inputD_(inputOf(setup, "PORTD")),
      inputE_(inputOf(setup, "PORTE")) {
  // The ranges must be collected before reset(), because placeBlock() reads them.
  for (const PlainRange& range : setup.plain)
    if (range.space == "memory") plainRanges_.push_back(range);
  reset();
}

void RegisterBlock::reset() {
  latches_ = {};
  // Must agree with the base given to placeBlock() below: the low nibble of INIT is the top digit
  // of the block's address.
  latches_.init = 0x01;
  changes_.clear();
  namedPortValues_.clear();
  placeBlock(0x1000);
}

// The ranges are absolute addresses with both ends included, so every move needs a new pass. A
// range 0x1000 to 0x1003 marks offsets 0 to 3 at base 0x1000 and none at base 0x2000.
void RegisterBlock::placeBlock(uint16_t base) {
  base_ = base;
  for (unsigned offset = 0; offset < kSize; ++offset) {
    const uint32_t address = base_ + offset;
    plain_[offset] = false;
    for (const PlainRange& range : plainRanges_)
      if (address >= range.from && address <= range.to) plain_[offset] = true;
  }
}

bool RegisterBlock::modelled(unsigned offset) const {
  switch (offset) {
    case kPorta: case kPortb: case kPortc: case kPortd: case kPorte:
    case kDdrc: case kDdrd: case kPactl: case kInit: return true;
    default: return false;
  }
}

const char* RegisterBlock::name(unsigned offset) { return kNames[offset % kSize]; }

// With PACTL at 0x80, PA7 joins the fixed outputs and the mask is 0xF0.
uint8_t RegisterBlock::portAOutputs() const {
  return kPortAFixedOutputs | (latches_.pactl & kPactlDirections);
}

// An output bit comes from its latch and an input bit from the outside level. With DDRC 0xF0,
// latch 0xAB and input 0x35, PORTC reads 0xA5. Unmodelled offsets read 0.
uint8_t RegisterBlock::read(unsigned offset) const {
  const auto& l = latches_;
  switch (offset) {
    case kPorta: return uint8_t((l.porta & portAOutputs()) | (inputA_ & ~portAOutputs()));
    case kPortb: return l.portb;
    case kPortc: return uint8_t((l.portc & l.ddrc) | (inputC_ & ~l.ddrc));
    // The final mask is needed because the inverted direction register has bits 6 and 7 set and
    // would let those input bits through.
    case kPortd: return uint8_t(((l.portd & l.ddrd) | (inputD_ & ~l.ddrd)) & kPortDPins);
    case kPorte: return inputE_;
    case kDdrc: return l.ddrc;
    case kDdrd: return l.ddrd;
    case kPactl: return l.pactl;
    case kInit: return l.init;
    default: return 0;
  }
}

// False means the value was refused and nothing changed: PACTL takes 0x88 but not 0x40. An INIT
// write that comes too late is ignored yet returns true, as does a write to an unmodelled offset.
bool RegisterBlock::write(unsigned offset, uint8_t value, uint64_t cycle) {
  if (offset == kPactl && (value & ~kPactlDirections)) return false;
  // Taken before any latch changes, since direction registers and PACTL alter the driven pins too.
  const Driven before = driven();
  if (offset == kInit) {
    // Protected after its first write or the first 64 cycles, as on the chip.
    if (!latches_.initWritten && cycle <= kInitWindow) {
      latches_.init = value;
      latches_.initWritten = true;
      // Only the low nibble places the block: 0x23 moves it to 0x2000 plus 0x1000, that is 0x3000,
      // and the high nibble is just kept in the latch.
      placeBlock(uint16_t((value & 0x0F) << 12));
    }
  } else {
    setLatch(offset, value);
  }
  logChanges(before, cycle);
  return true;
}

// Masks PACTL where write() would refuse it, and leaves INIT alone so that a poke cannot move the
// block.
void RegisterBlock::poke(unsigned offset, uint8_t value) {
  if (offset == kPactl) value &= kPactlDirections;
  if (offset != kInit) setLatch(offset, value);
}

// The latches a write sets; PORTE is input only, a write has no effect.
void RegisterBlock::setLatch(unsigned offset, uint8_t value) {
  auto& l = latches_;
  switch (offset) {
    case kPorta: l.porta = value; break;
    case kPortb: l.portb = value; break;
    case kPortc: l.portc = value; break;
    case kPortd: l.portd = value & kPortDPins; break;
    case kDdrc: l.ddrc = value; break;
    case kDdrd: l.ddrd = value & kPortDPins; break;
    case kPactl: l.pactl = value; break;
    default: break;
  }
}

// Input pins count as 0. Storing 0x0F in PORTC with DDRC 0 drives nothing; setting DDRC to 0x03
// afterwards makes it 0x03, which is then logged.
RegisterBlock::Driven RegisterBlock::driven() const {
  const auto& l = latches_;
  return {uint8_t(l.porta & portAOutputs()), l.portb, uint8_t(l.portc & l.ddrc),
          uint8_t(l.portd & l.ddrd)};
}

void RegisterBlock::logChanges(const Driven& before, uint64_t cycle) {
  const Driven now = driven();
  if (now.porta != before.porta) changes_.push_back({cycle, "PORTA", now.porta});
  if (now.portb != before.portb) changes_.push_back({cycle, "PORTB", now.portb});
  if (now.portc != before.portc) changes_.push_back({cycle, "PORTC", now.portc});
  if (now.portd != before.portd) changes_.push_back({cycle, "PORTD", now.portd});
}

void RegisterBlock::logNamedPort(const std::string& name, uint8_t value, uint64_t cycle) {
  // emplace leaves an existing entry untouched, so the old value can still be compared. The first
  // write to a name is logged even if it is 0.
  auto [at, added] = namedPortValues_.emplace(name, value);
  if (!added && at->second == value) return;
  at->second = value;
  changes_.push_back({cycle, name, value});
}

std::map<std::string, uint32_t> RegisterBlock::values() const {
  const Driven now = driven();
  std::map<std::string, uint32_t> result = {
      {"PORTA", now.porta}, {"PORTB", now.portb}, {"PORTC", now.portc}, {"PORTD", now.portd}};
  // A named port that shares a name with a built-in port replaces its value in the result.
  for (const auto& [name, value] : namedPortValues_) result[name] = value;
  return result;
}

void RegisterBlock::restore(const Snapshot& snapshot) {
  // Compared before the latches are overwritten, as the old INIT would be lost afterwards.
  const bool moved = snapshot.latches.init != latches_.init;
  latches_ = snapshot.latches;
  // Cuts off the entries logged since the snapshot, so the log must not have been cleared in
  // between.
  changes_.resize(snapshot.changeCount);
  namedPortValues_ = snapshot.namedPortValues;
  if (moved) placeBlock(uint16_t((latches_.init & 0x0F) << 12));
}

}  // namespace zede::sim::hc11
