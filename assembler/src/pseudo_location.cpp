// The location counter and its saved instances.
#include <algorithm>

#include "assembly.h"
#include "message_codes.h"
#include "pseudo_ops.h"

namespace tarn {

void PseudoOps::loc(PseudoParts& p) {
  if (!p.statement.evaluate(32, EV_NO_COMPARE | EV_PASS1_VALUE | EV_REPORT)) return;
  p.code.setLocation(static_cast<uint32_t>(p.statement.exprValue()));
  p.statement.listValue(p.code.location());
  p.code.locationChanged();
}

void PseudoOps::align(PseudoParts& p) {
  if (!p.statement.evaluate(32, EV_NO_COMPARE | EV_PASS1_VALUE | EV_REPORT)) return;
  const uint32_t n = static_cast<uint32_t>(p.statement.exprValue());
  p.code.setLocation((p.code.location() + n - 1) & (0u - n));
  p.statement.listValue(p.code.location());
  p.code.locationChanged();
}

namespace {

void stepToParity(PseudoParts& p, uint32_t wantedLowBit) {
  uint32_t skipped = 0;
  if ((p.code.location() & 1) != wantedLowBit) {
    skipped = 1;
    if (p.code.location() + 1 == 0) p.statement.report(kOutOfRange);
    p.code.setLocation(p.code.location() + 1);
  }
  p.statement.listValue(skipped);
  if (skipped) p.code.locationChanged();
}

}  // namespace

void PseudoOps::even(PseudoParts& p) { stepToParity(p, 0); }
void PseudoOps::odd(PseudoParts& p) { stepToParity(p, 1); }

void PseudoOps::blk(PseudoParts& p) {
  uint32_t bytes = 0;
  for (int size; (size = readSizeSuffix(p)) != 0;) {
    if (size < 0) return;
    bytes += static_cast<uint32_t>(size);
  }
  if (bytes == 0) {
    p.statement.report(kBadPseudoOperand);
    return;
  }
  if (!requireBlank(p)) return;
  if (!p.statement.evaluate(32, EV_NO_COMPARE | EV_PASS1_VALUE | EV_REPORT)) return;
  const uint64_t units = static_cast<uint64_t>(static_cast<uint32_t>(p.statement.exprValue())) * (bytes / p.code.unitBytes());
  if (units > 0xFFFFFFFFu || p.code.location() + units > 0xFFFFFFFFu) {
    p.statement.report(kOutOfRange);
    return;
  }
  p.code.setLocation(p.code.location() + static_cast<uint32_t>(units));
  p.statement.listValue(static_cast<uint32_t>(units));
  p.code.locationChanged();
}

void PseudoOps::apc(PseudoParts& p) {
  if (!p.statement.evaluate(3, EV_NO_COMPARE | EV_PASS1_VALUE | EV_REPORT)) return;
  const int slot = p.statement.exprValue();
  p.code.switchLocationCounter(slot);
  p.statement.listValue(static_cast<uint32_t>(slot));
  p.code.locationChanged();
}

void PseudoOps::start(PseudoParts& p) {
  if (!p.statement.evaluate(32, EV_NO_COMPARE | EV_REPORT)) return;
  const uint32_t address = static_cast<uint32_t>(p.statement.exprValue());
  p.code.setStartAddress(address);
  p.statement.listValue(address);
}

void PseudoOps::base(PseudoParts& p) {
  if (!p.statement.evaluate(5, EV_NO_COMPARE | EV_PASS1_VALUE | EV_REPORT)) return;
  const int32_t b = p.statement.exprValue();
  if (b != 2 && b != 8 && b != 10 && b != 16) {
    p.statement.report(kOutOfRange);
    return;
  }
  p.run.setDefaultBase(b);
  p.statement.listValue(static_cast<uint32_t>(b));
}

void Assembly::locationChanged() {
  if (pass2_) muf_.locationChange(location());
}

void Assembly::listValue(uint32_t v) { lineState_.listValue(v); }

void Assembly::emitByte(uint8_t b) { emitBytes(&b, 1); }

void Assembly::emitBytes(const uint8_t* bytes, std::size_t count) {
  if (emitted_.gathering) {
    if (count > emitted_.bytes.size() - emitted_.count) {
      emitted_.overflow = true;
    } else {
      for (std::size_t i = 0; i < count; ++i) emitted_.bytes[emitted_.count + i] = bytes[i];
      emitted_.count += count;
    }
  }
  const bool collectExtent = !pass2_ && outputs_.isOpen(Output::Object);
  const bool toObject = pass2_ && stats_.errors == 0 && muf_.active();
  const uint32_t start = location();
  // Byte-sized units that do not reach the end of the address space: the
  // location counter moves by the count, the extent by its ends.
  if (unitBytes() == 1 && count <= 0xFFFFFFFFu - start) {
    const uint32_t end = start + static_cast<uint32_t>(count);
    setLocation(end);
    if (collectExtent && count) stats_.codeAt(start, end);
    if (!pass2_) return;
    // LineState::listBytes written out: inlined, it compiles to more
    // instructions on this path, which every statement takes.
    const std::size_t listed = std::min(count, lineState_.bytes.size() - lineState_.byteCount);
    for (std::size_t i = 0; i < listed; ++i) lineState_.bytes[lineState_.byteCount + i] = bytes[i];
    lineState_.byteCount += listed;
    if (listed < count) lineState_.bytesOverflow = true;
    if (toObject) muf_.dataBytes(bytes, count, start);
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const uint32_t before = location();
    uint32_t after = before;
    if (--unitFill_ == 0) {
      unitFill_ = unitBytes();
      if (before == 0xFFFFFFFFu) report(kLocationWrapped);
      setLocation(++after);
    }
    if (collectExtent) stats_.codeAt(before, after);
    if (!pass2_) continue;
    lineState_.listBytes(&bytes[i], 1);
    if (toObject) muf_.dataByte(bytes[i], after);
  }
}

void Assembly::emitValue(uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    int shift = proc_.msbFirst ? 8 * (bytes - 1 - i) : 8 * i;
    emitByte(static_cast<uint8_t>(value >> shift));
  }
}

}  // namespace tarn
