/*
 * Keeps each named value as one map entry tagged with its kind, so texts, numbers and byte blocks
 * share a single set of names. A write replaces the whole entry, kind included, and a read
 * succeeds only when the kind, and for a block also the size, matches the request. A failed read
 * leaves the caller's variable untouched.
 */
#include "memory_settings_store.h"

#include <cstring>

namespace zede::wren {

bool MemorySettingsStore::readText(const char* name, std::string& value) {
  auto found = values_.find(name);
  if (found == values_.end() || found->second.kind != Kind::Text) return false;
  value = found->second.text.substr(0, kSettingTextMax);
  return true;
}

bool MemorySettingsStore::readNumber(const char* name, int32_t& value) {
  auto found = values_.find(name);
  if (found == values_.end() || found->second.kind != Kind::Number) return false;
  value = found->second.number;
  return true;
}

bool MemorySettingsStore::readBlock(const char* name, void* bytes, size_t size) {
  auto found = values_.find(name);
  if (found == values_.end() || found->second.kind != Kind::Block ||
      found->second.bytes.size() != size)
    return false;
  // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
  if (size != 0) std::memcpy(bytes, found->second.bytes.data(), size);
  return true;
}

void MemorySettingsStore::writeText(const char* name, const std::string& value) {
  values_[name] = Value{Kind::Text, value.substr(0, kSettingTextMax), 0, {}};
}

void MemorySettingsStore::writeNumber(const char* name, int32_t value) {
  values_[name] = Value{Kind::Number, {}, value, {}};
}

void MemorySettingsStore::writeBlock(const char* name, const void* bytes, size_t size) {
  const auto* first = static_cast<const unsigned char*>(bytes);
  values_[name] = Value{Kind::Block, {}, 0, std::vector<unsigned char>(first, first + size)};
}

}  // namespace zede::wren
