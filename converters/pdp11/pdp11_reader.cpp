/*
 * Walks the file block by block, adding data to the image and turning a block without data into a
 * start address. It gives up at the first malformed block, naming its offset; what earlier blocks
 * added stays in the image.
 */
#include "pdp11_format.h"
#include "read_error.h"

namespace zede::converters {

namespace {

std::string offsetText(size_t offset) { return "offset " + std::to_string(offset); }

}  // namespace

// Blocks follow each other without padding; checksums are not verified.
bool readPdp11(const uint8_t* data, size_t size, plugin::MemoryImage& image, std::string& error) {
  size_t pos = 0;
  while (pos < size) {
    if (size - pos < 2 || data[pos] != 1 || data[pos + 1] != 0) {
      error = "PDP-11: a block must begin with the bytes 01 00 (" + offsetText(pos) + ")";
      return false;
    }
    if (size - pos < kPdp11BlockHeader + 1) {
      error = "PDP-11: the block at " + offsetText(pos) + " is cut short by the end of the file";
      return false;
    }
    const size_t byteCount = size_t(data[pos + 2]) | size_t(data[pos + 3]) << 8;
    const uint16_t address = uint16_t(data[pos + 4] | data[pos + 5] << 8);
    // A smaller count would wrap the unsigned subtraction below into a huge length.
    if (byteCount < kPdp11BlockHeader) {
      error = "PDP-11: the block at " + offsetText(pos) + " has a byte count of " + std::to_string(byteCount) +
              ", less than its own header";
      return false;
    }
    // The extra byte is the checksum: a count of 9 needs 10 bytes.
    if (size - pos < byteCount + 1) {
      error = "PDP-11: the block at " + offsetText(pos) + " is cut short by the end of the file";
      return false;
    }
    const size_t count = byteCount - kPdp11BlockHeader;
    if (count > 0)
      image.appendData(address, data + pos + kPdp11BlockHeader, count);
    else
      image.addStart(address);
    // A start address does not end the loop, so anything after it must be another whole block.
    pos += byteCount + 1;
  }
  return true;
}

}  // namespace zede::converters
