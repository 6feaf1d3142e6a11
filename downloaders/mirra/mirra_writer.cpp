#include "mirra_writer.h"

namespace zede::downloaders {

void MirraWriter::strobe(uint8_t byte) {
  port_.writeData(byte, 0xFF);
  port_.writeControl(kControlStrobe, kControlStrobe);
  port_.writeControl(0, kControlStrobe);
}

void MirraWriter::writeLatch(uint8_t value, uint8_t mask) {
  port_.writeControl(0, kControlDataWrite);
  latch_ = static_cast<uint8_t>((value & mask) | (latch_ & ~mask));
  strobe(latch_);
}

void MirraWriter::writeData(uint8_t byte) {
  port_.writeControl(kControlDataWrite, kControlDataWrite);
  strobe(byte);
}

// Sends only the address bytes that differ from what the simulator's
// counter is believed to hold.
void MirraWriter::setAddress(uint32_t address) {
  if (address == address_) return;
  if ((address & 0xFF) != (address_ & 0xFF)) {
    writeLatch(kLatchSelectAddressLow, kLatchSelectMask);
    writeData(static_cast<uint8_t>(address));
  }
  if (((address >> 8) & 0xFF) != ((address_ >> 8) & 0xFF)) {
    writeLatch(kLatchSelectAddressHigh, kLatchSelectMask);
    writeData(static_cast<uint8_t>(address >> 8));
  }
  writeLatch(kLatchSelectData, kLatchSelectMask);
  address_ = address;
}

void MirraWriter::begin(bool autoIncrement, bool reset, uint16_t sizeMask, uint32_t reloadPeriod) {
  autoIncrement_ = autoIncrement;
  reloadMask_ = reloadPeriod - 1;
  writeLatch(kLatchSelectSize | kLatchSizeWrite | (reset ? kLatchTargetReset : 0), 0xFF);
  writeData(static_cast<uint8_t>(sizeMask >> 8));
  // Select memory data, end the size write, clear bit 4; bits 5 and 1 (the
  // target reset) stay as they are.
  writeLatch(kLatchDownloading | (autoIncrement ? kLatchAutoIncrement : 0), 0xDD);
  address_ = 0;
}

void MirraWriter::write(uint32_t start, size_t count, const uint8_t* bytes) {
  if (!autoIncrement_) {
    for (size_t i = 0; i < count; ++i) {
      setAddress(start + static_cast<uint32_t>(i));
      writeData(bytes[i]);
    }
    return;
  }
  // The simulator counts on its own; its address is reloaded now and then
  // in case a strobe was lost on the cable.
  setAddress(start);
  port_.writeControl(kControlDataWrite, kControlDataWrite);
  for (size_t i = 0; i < count; ++i) {
    strobe(bytes[i]);
    uint32_t next = ++address_;
    if ((next & reloadMask_) == 0) {
      address_ = next + 1;
      setAddress(next);
      port_.writeControl(kControlDataWrite, kControlDataWrite);
    }
  }
}

void MirraWriter::end() {
  writeLatch(0x00, 0xCD);
  writeLatch(0x00, kLatchTargetReset);
  port_.writeControl(kControlDataWrite, kControlDataWrite);
  port_.writeData(0xFF, 0xFF);
}

}  // namespace zede::downloaders
