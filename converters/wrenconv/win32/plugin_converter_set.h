#pragma once
// The converters of a modules folder, loaded through the editor's plug-in
// host and called through their exports with data blocks in global memory,
// exactly as a build calls them.
#include <string>
#include <vector>

#include "converter_set.h"
#include "plugin_host.h"

namespace zede::wrenconv {

class PluginConverterSet : public ConverterSet {
 public:
  // Loads every DLL of `modulesFolder`. False, with a reason, when it holds
  // no converter.
  bool load(const std::string& modulesFolder, std::string& error);

  const std::vector<ConverterEntry>& entries() const override { return entries_; }
  bool read(size_t index, const std::vector<uint8_t>& file, plugin::MemoryImage& image, std::string& error) override;
  bool write(size_t index, const plugin::MemoryImage& image, const std::string& settings,
             std::vector<uint8_t>& file, std::string& error) override;

 private:
  wren::PluginHost host_;
  std::vector<ConverterEntry> entries_;
};

// The modules folder beside the running program.
std::string modulesBesideProgram();

}  // namespace zede::wrenconv
