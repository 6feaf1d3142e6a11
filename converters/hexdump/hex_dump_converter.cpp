/*
 * Converts between memory images and bare hex digits. Reading checks the whole text before it
 * touches the image, then decodes it into one record at address 0. Writing flattens the image
 * first and formats the resulting bytes, so addresses and the start address do not survive a round
 * trip.
 */
#include "hex_dump_converter.h"

#include "copyright.h"
#include "format_ids.h"
#include "hex_dump_format.h"
#include "hex_text.h"
#include "output_size.h"
#include "read_error.h"

namespace zede::converters {

bool readHexDump(const uint8_t* data, size_t size, plugin::MemoryImage& image, std::string& error) {
  // A first pass checks the text, so that the image is sized once.
  size_t digits = 0;
  for (size_t i = 0; i < size; ++i) {
    const uint8_t c = data[i];
    if (isHexDigit(char(c))) {
      ++digits;
    } else if (c != '\r' && c != '\n') {
      error = "Hex dump: " + describeCharacter(c) + " is not a hexadecimal digit (" +
              textPosition(data, size, i) + ")";
      return false;
    } else if (digits % 2) {
      error = "Hex dump: a line end splits a digit pair (" + textPosition(data, size, i) + ")";
      return false;
    }
  }
  if (digits % 2) {
    error = "Hex dump: an odd number of digits (" + std::to_string(digits) + ")";
    return false;
  }
  image.openData(0);
  // Called for zero digits too, so an empty file still yields one empty record.
  uint8_t* out = image.appendSpace(0, digits / 2);
  const char* text = reinterpret_cast<const char*>(data);
  // The first pass proved that digits come in unbroken pairs, so text[i + 1] exists and belongs to
  // the same byte.
  for (size_t i = 0; i < size;) {
    if (text[i] == '\r' || text[i] == '\n') {
      ++i;
    } else {
      *out++ = hexByteLenient(text + i);
      i += 2;
    }
  }
  return true;
}

bool writeHexDumpText(const uint8_t* bytes, size_t size, std::vector<uint8_t>& out, std::string& error) {
  // Rounds up in 64 bits: 40 bytes give (40 + 38) / 39 = 2 lines and 82 characters, 0 bytes give
  // none.
  const uint64_t lines = (uint64_t(size) + kHexDumpBytesPerLine - 1) / kHexDumpBytesPerLine;
  if (!outputFits(2 * uint64_t(size) + lines, error)) return false;
  out.resize(size_t(2 * uint64_t(size) + lines));
  char* p = reinterpret_cast<char*>(out.data());
  for (size_t i = 0; i < size; ++i) {
    p = putHexByte(p, bytes[i]);
    // One condition covers full and last lines, so a last line of exactly 39 bytes gets a single
    // line feed, as the size computed above expects.
    if (i % kHexDumpBytesPerLine == kHexDumpBytesPerLine - 1 || i + 1 == size) *p++ = '\n';
  }
  return true;
}

bool writeHexDump(const plugin::MemoryImage& image, const std::string& settings, std::vector<uint8_t>& out,
                  std::string& error) {
  plugin::FlatImage flat;
  if (!image.flatten(flat, plugin::kMaxPayloadBytes, error)) return false;
  return writeHexDumpText(flat.bytes.data(), flat.bytes.size(), out, error);
}

const plugin::ConverterCore& hexDumpConverter() {
  static const plugin::ConverterCore core = {
      {"Hex", "Hex data dump", kConverterCopyright, plugin::kFormatHexDump,
       plugin::kCapsRead | plugin::kCapsWrite, ""},
      readHexDump,
      writeHexDump,
  };
  return core;
}

}  // namespace zede::converters
