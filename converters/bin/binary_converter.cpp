/*
 * Loads a file as a single data record at address 0 and writes an image as one flat run of bytes,
 * so the start address of the data is lost on writing. The shared core pairs both functions with
 * the format's identity.
 */
#include "binary_converter.h"

#include "binary_format.h"
#include "copyright.h"
#include "format_ids.h"
#include "output_size.h"

namespace zede::converters {

bool readBinary(const uint8_t* data, size_t size, plugin::MemoryImage& image, std::string& error) {
  image.openData(0);
  image.appendData(0, data, size);
  return true;
}

bool writeBinary(const plugin::MemoryImage& image, const std::string& settings, std::vector<uint8_t>& out,
                 std::string& error) {
  plugin::FlatImage flat;
  // On failure flatten supplies the reason and out keeps its previous contents.
  if (!image.flatten(flat, plugin::kMaxPayloadBytes, error)) return false;
  out = std::move(flat.bytes);
  return true;
}

const plugin::ConverterCore& binaryConverter() {
  static const plugin::ConverterCore core = {
      {"Binary", "Binary data dump", kConverterCopyright, plugin::kFormatBinary,
       plugin::kCapsRead | plugin::kCapsWrite, ""},
      readBinary,
      writeBinary,
  };
  return core;
}

}  // namespace zede::converters
