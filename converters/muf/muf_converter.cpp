/*
 * Joins the MUF reader to the converter interface as a core that reads and has no write function.
 */
#include "muf_converter.h"

#include "copyright.h"
#include "format_ids.h"
#include "muf_reader.h"

namespace zede::converters {

namespace {

// The reader fills `image` as it goes, so a failed read can leave earlier records in it.
bool readMuf(const uint8_t* data, size_t size, plugin::MemoryImage& image, std::string& error) {
  return MufReader(data, size, image).read(error);
}

}  // namespace

const plugin::ConverterCore& mufConverter() {
  static const plugin::ConverterCore core = {
      {"Muf", "MUF format", kConverterCopyright, plugin::kFormatMuf, plugin::kCapsRead, ""},
      readMuf,
      nullptr,
  };
  return core;
}

}  // namespace zede::converters
