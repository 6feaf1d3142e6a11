/*
 * One data block is filled by load, handed to the host's converters and downloaders, and copied
 * out by payload, so load comes first.
 */
#include "host_build_plugins.h"

namespace zede::wren {

bool HostBuildPlugins::load(const std::string& bytes, int32_t format) {
  block_.reset(plugin::newDataBlock(format, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  return block_.valid();
}

bool HostBuildPlugins::convert(int32_t target, const char* settings) {
  return host_.convert(block_, target, settings, owner_);
}

bool HostBuildPlugins::download(const char* identifier, const char* settings) {
  return host_.download(block_, identifier, settings, owner_);
}

std::string HostBuildPlugins::payload() const {
  if (!block_.valid()) return std::string();
  // The length comes from the header, so zero bytes in the payload are kept.
  return std::string(reinterpret_cast<const char*>(block_.payload()), static_cast<size_t>(block_.header().length));
}

}  // namespace zede::wren
