// The bytes statements emit: where they land, in the listing and in the
// object.
#include <algorithm>

#include "placed_code.h"
#include "message_codes.h"

namespace tarn {

void CodePlacement::locationChanged() {
  if (pass2_) muf_.locationChange(location());
}

void CodePlacement::emitBytes(const uint8_t* bytes, std::size_t count) {
  if (emitted_.gathering) {
    if (count > emitted_.bytes.size() - emitted_.count) {
      emitted_.overflow = true;
    } else {
      for (std::size_t i = 0; i < count; ++i) emitted_.bytes[emitted_.count + i] = bytes[i];
      emitted_.count += count;
    }
  }
  const bool collectExtent = collectExtent_;
  const bool toObject = objectWanted_ && stats_.errors == 0;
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
    // Through a local: the bytes stored could alias the reference itself,
    // which would be read again after every one.
    LineState& shown = lineState_;
    const std::size_t listed = std::min(count, shown.bytes.size() - shown.byteCount);
    uint8_t* to = shown.bytes.data() + shown.byteCount;
    for (std::size_t i = 0; i < listed; ++i) to[i] = bytes[i];
    shown.byteCount += listed;
    if (listed < count) shown.bytesOverflow = true;
    if (toObject) muf_.dataBytes(bytes, count, start);
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const uint32_t before = location();
    uint32_t after = before;
    if (--unitFill_ == 0) {
      unitFill_ = unitBytes();
      if (before == 0xFFFFFFFFu) statement_.report(kLocationWrapped);
      setLocation(++after);
    }
    if (collectExtent) stats_.codeAt(before, after);
    if (!pass2_) continue;
    lineState_.listBytes(&bytes[i], 1);
    if (toObject) muf_.dataByte(bytes[i], after);
  }
}

void CodePlacement::emitValue(uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    int shift = processor_.msbFirst() ? 8 * (bytes - 1 - i) : 8 * i;
    emitByte(static_cast<uint8_t>(value >> shift));
  }
}

}  // namespace tarn
