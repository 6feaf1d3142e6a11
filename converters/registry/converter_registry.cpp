/*
 * Lists the converter cores in load order and wraps such a list as a converter set. The set builds
 * its entries from the cores' identities once, on construction, and then passes each read or write
 * to the core at the given index.
 */
#include "converter_registry.h"

#include "binary_converter.h"
#include "exe_converter.h"
#include "hex_dump_converter.h"
#include "intel_hex_converter.h"
#include "muf_converter.h"
#include "pdp11_converter.h"
#include "processor_file_converter.h"
#include "motorola_s_converter.h"

namespace zede::converters {

const std::vector<const plugin::ConverterCore*>& portableConverters() {
  // The DLL names sorted: cn_bin, cn_exe, cn_hexdump, cn_ihex, cn_muf,
  // cn_pdp11, cn_proc, cn_srec. So the hex dump reads format 2 and the
  // processor file writes it.
  static const std::vector<const plugin::ConverterCore*> cores = {
      &binaryConverter(), &exeConverter(),   &hexDumpConverter(),       &intelHexConverter(),
      &mufConverter(),    &pdp11Converter(), &processorFileConverter(), &motorolaSConverter(),
  };
  return cores;
}

// Both vectors have the same order, so an index into entries() also selects the core. Only the
// pointers are kept, so the cores must outlive the set.
CoreConverterSet::CoreConverterSet(const std::vector<const plugin::ConverterCore*>& cores) : cores_(cores) {
  for (const plugin::ConverterCore* core : cores_) {
    const plugin::ConverterIdentity& id = core->identity;
    entries_.push_back({id.name, id.description, id.copyright, id.format, id.flags, id.defaults});
  }
}

bool CoreConverterSet::read(size_t index, const std::vector<uint8_t>& file, plugin::MemoryImage& image,
                            std::string& error) {
  // An index outside the table makes at() throw std::out_of_range instead of filling in the error.
  const plugin::ConverterCore& core = *cores_.at(index);
  if (!core.read) {
    error = std::string(core.identity.name) + " cannot read files";
    return false;
  }
  return core.read(file.data(), file.size(), image, error);
}

bool CoreConverterSet::write(size_t index, const plugin::MemoryImage& image, const std::string& settings,
                             std::vector<uint8_t>& file, std::string& error) {
  const plugin::ConverterCore& core = *cores_.at(index);
  // The function pointer decides here, not the flags in the identity; a core with a null writer
  // gets a message with its name, and the file is left as it was.
  if (!core.write) {
    error = std::string(core.identity.name) + " cannot write files";
    return false;
  }
  return core.write(image, settings, file, error);
}

}  // namespace zede::converters
