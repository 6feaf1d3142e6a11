/*
 * Runs conversions through plug-in DLLs by wrapping bytes in data blocks, calling the plug-in's
 * export and unpacking the block it returns. load must come first: it fills both the host's list
 * and entries_ in the same order, so one index names the same converter in either. Reading turns
 * file bytes into a memory image, and writing goes the other way with the image in encoded form.
 */
#include "plugin_converter_set.h"

#include <windows.h>

#include <cstring>

#include "global_block.h"

namespace zede::wrenconv {

namespace {

// The editor hands ConvertTo its expanded step text in a buffer of this
// size, which the converter may cut up in place.
constexpr size_t kStepTextBuffer = 1024;

}  // namespace

bool PluginConverterSet::load(const std::string& modulesFolder, std::string& error) {
  entries_.clear();
  host_.discoverModulesFolder(modulesFolder);
  for (const wren::ConverterEntry& plugin : host_.converters()) {
    ConverterEntry entry;
    entry.name = plugin.name;
    entry.description = plugin.description;
    entry.copyright = plugin.copyright;
    entry.format = plugin.caps.format;
    entry.flags = plugin.caps.flags;
    entry.defaults = plugin.caps.defaults;
    entries_.push_back(std::move(entry));
  }
  // A folder without converters is an error here, so the caller never gets an empty set to choose
  // from.
  if (entries_.empty()) {
    error = "no converter plug-ins in " + modulesFolder;
    return false;
  }
  return true;
}

bool PluginConverterSet::read(size_t index, const std::vector<uint8_t>& file, plugin::MemoryImage& image,
                              std::string& error) {
  const wren::ConverterEntry& plugin = host_.converters().at(index);
  // The block carries the converter's own format id, since the payload is a file of that format.
  plugin::DataBlock input(plugin::newDataBlock(plugin.caps.format, file.data(), file.size()));
  if (!input.valid()) {
    error = "no memory for the input";
    return false;
  }
  plugin::DataBlock result(plugin.convertFrom(input.locked(), nullptr));
  if (!result.valid()) {
    error = std::string(plugin.name) + " refused the file";
    return false;
  }
  return plugin::readImageBlock(result.locked(), image, error);
}

bool PluginConverterSet::write(size_t index, const plugin::MemoryImage& image, const std::string& settings,
                               std::vector<uint8_t>& file, std::string& error) {
  const wren::ConverterEntry& plugin = host_.converters().at(index);
  // The limit of 1023 characters leaves room for the terminating zero in the buffer below.
  if (settings.size() >= kStepTextBuffer) {
    error = "the settings are longer than " + std::to_string(kStepTextBuffer - 1) + " characters";
    return false;
  }
  const std::vector<uint8_t> payload = image.encode();
  plugin::DataBlock input(plugin::newDataBlock(plugin::kFormatMemoryImage, payload.data(), payload.size()));
  if (!input.valid()) {
    error = "no memory for the image";
    return false;
  }
  // The converter gets a writable copy because it may change the text in place and `settings` is
  // const. Zero filling supplies the terminator that memcpy does not copy.
  char scratch[kStepTextBuffer] = {};
  std::memcpy(scratch, settings.data(), settings.size());
  plugin::DataBlock result(plugin.convertTo(input.locked(), nullptr, scratch));
  plugin::BlockView view;
  if (!result.valid() || !plugin::viewDataBlock(result.locked(), view, error)) {
    error = std::string(plugin.name) + " could not write the image";
    return false;
  }
  // The view refers to the result block's payload, so the bytes are copied out while `result`
  // still exists.
  file.assign(view.payload, view.payload + view.length);
  return true;
}

std::string modulesBesideProgram() {
  char path[MAX_PATH];
  std::string program(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
  // Keeps the last separator: C:\tools\wrenconv.exe gives C:\tools\modules. If there is no
  // separator, npos + 1 wraps to 0 and the result is plain "modules".
  return program.substr(0, program.find_last_of("\\/") + 1) + "modules";
}

}  // namespace zede::wrenconv
