// The location counter and its saved instances.
#include "message_codes.h"
#include "pseudo_ops.h"

namespace tarn {

void PseudoOps::loc(PseudoParts& p) {
  if (!p.statement.evaluate(32, EV_NO_COMPARE | EV_PASS1_VALUE | EV_REPORT)) return;
  p.code.setLocation(static_cast<uint32_t>(p.statement.exprValue()));
  // Read back after setLocation, so the listing shows the counter as it now stands.
  p.statement.listValue(p.code.location());
  p.code.locationChanged();
}

void PseudoOps::align(PseudoParts& p) {
  if (!p.statement.evaluate(32, EV_NO_COMPARE | EV_PASS1_VALUE | EV_REPORT)) return;
  const uint32_t n = static_cast<uint32_t>(p.statement.exprValue());
  // For a power of two this rounds up: with n = 4, location 5 becomes (5 + 3) & 0xFFFFFFFC = 8,
  // and 8 stays 8.
  p.code.setLocation((p.code.location() + n - 1) & (0u - n));
  p.statement.listValue(p.code.location());
  p.code.locationChanged();
}

namespace {

// Moves the counter by one unit if its lowest bit differs from the wanted one, and lists the units
// skipped, 0 or 1. locationChanged is called only after a real move.
void stepToParity(PseudoParts& p, uint32_t wantedLowBit) {
  uint32_t skipped = 0;
  if ((p.code.location() & 1) != wantedLowBit) {
    skipped = 1;
    // Only .EVEN can get here with a wrap, as 0xFFFFFFFF is odd and its successor is 0.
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
  // The suffixes add up to the size of one element, so .BLK.8.16 reserves 3 bytes for each count.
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
  // The counter runs in memory units, not bytes. readSizeSuffix admits only whole units, so the
  // division is exact: .BLK.16.32 2 with 2-byte units gives 2 * (6 / 2) = 6. The product is formed
  // in 64 bits so that an overflow can be seen below.
  const uint64_t units = static_cast<uint64_t>(static_cast<uint32_t>(p.statement.exprValue())) * (bytes / p.code.unitBytes());
  // Checked before the counter is touched, so a block that is too large leaves it in place. The
  // sum is also 64 bits wide because units is.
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
  // The counter itself doesn't move, so unlike .LOC no locationChanged follows.
  p.code.setStartAddress(address);
  p.statement.listValue(address);
}

void PseudoOps::base(PseudoParts& p) {
  // Five bits are needed because the largest base, 16, doesn't fit in four.
  if (!p.statement.evaluate(5, EV_NO_COMPARE | EV_PASS1_VALUE | EV_REPORT)) return;
  const int32_t b = p.statement.exprValue();
  if (b != 2 && b != 8 && b != 10 && b != 16) {
    p.statement.report(kOutOfRange);
    return;
  }
  p.run.setDefaultBase(b);
  p.statement.listValue(static_cast<uint32_t>(b));
}

}  // namespace tarn
