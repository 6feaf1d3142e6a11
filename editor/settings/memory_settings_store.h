#pragma once
// A SettingsStore over a map: the store of the native tests and of the
// dialog tests, which must not touch the user's registry.
#include <map>
#include <string>
#include <vector>

#include "editor_settings.h"

namespace zede::wren {

class MemorySettingsStore : public SettingsStore {
 public:
  bool readText(const char* name, std::string& value) override;
  bool readNumber(const char* name, int32_t& value) override;
  bool readBlock(const char* name, void* bytes, size_t size) override;
  void writeText(const char* name, const std::string& value) override;
  void writeNumber(const char* name, int32_t value) override;
  void writeBlock(const char* name, const void* bytes, size_t size) override;

  bool has(const std::string& name) const { return values_.count(name) != 0; }
  void remove(const std::string& name) { values_.erase(name); }

 private:
  enum class Kind { Text, Number, Block };
  struct Value {
    Kind kind;
    std::string text;
    int32_t number = 0;
    std::vector<unsigned char> bytes;
  };
  std::map<std::string, Value> values_;
};

}  // namespace zede::wren
