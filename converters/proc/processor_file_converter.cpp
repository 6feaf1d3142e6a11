#include "processor_file_converter.h"

#include "copyright.h"
#include "format_ids.h"
#include "hex_dump_format.h"

namespace zede::converters {

namespace {

// The assembler accepts a description when the sum of (byte + 1) over all
// its bytes is 0 modulo 256; this byte makes it so.
constexpr size_t kChecksumByte = 31;

bool writeProcessorFile(const plugin::MemoryImage& image, const std::string& settings,
                        std::vector<uint8_t>& out, std::string& error) {
  plugin::FlatImage flat;
  if (!image.flatten(flat, plugin::kMaxPayloadBytes, error)) return false;
  std::vector<uint8_t>& bytes = flat.bytes;
  if (bytes.size() <= kChecksumByte) {
    error = "Processor file: the image holds " + std::to_string(bytes.size()) +
            " bytes; a processor description has at least 32, its checksum being byte 31";
    return false;
  }
  bytes[kChecksumByte] = 0;
  uint8_t sum = 0;
  for (uint8_t b : bytes) sum = uint8_t(sum + b + 1);
  bytes[kChecksumByte] = uint8_t(-sum);
  return writeHexDumpText(bytes.data(), bytes.size(), out, error);
}

}  // namespace

const plugin::ConverterCore& processorFileConverter() {
  static const plugin::ConverterCore core = {
      {"Processor file", "Processor file", kConverterCopyright, plugin::kFormatProcessorFile,
       plugin::kCapsRead | plugin::kCapsWrite, ""},
      readHexDump,  // the same text; the checksum is not verified
      writeProcessorFile,
  };
  return core;
}

}  // namespace zede::converters
