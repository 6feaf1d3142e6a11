#pragma once
// Every portable converter core in one table, in the order the editor
// loads the plug-in DLLs (by file name), and a converter set over it for the
// native command-line converter.
#include <vector>

#include "converter_core.h"
#include "converter_set.h"

namespace zede::converters {

// In load order: where two report one format id, the first reads it and the
// last writes it.
const std::vector<const plugin::ConverterCore*>& portableConverters();

class CoreConverterSet : public wrenconv::ConverterSet {
 public:
  explicit CoreConverterSet(const std::vector<const plugin::ConverterCore*>& cores = portableConverters());

  const std::vector<wrenconv::ConverterEntry>& entries() const override { return entries_; }
  bool read(size_t index, const std::vector<uint8_t>& file, plugin::MemoryImage& image,
            std::string& error) override;
  bool write(size_t index, const plugin::MemoryImage& image, const std::string& settings,
             std::vector<uint8_t>& file, std::string& error) override;

 private:
  std::vector<const plugin::ConverterCore*> cores_;
  std::vector<wrenconv::ConverterEntry> entries_;
};

}  // namespace zede::converters
