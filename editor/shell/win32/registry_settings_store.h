#pragma once
// The settings store over an open registry key.
#include <windows.h>

#include "editor_settings.h"

namespace zede::wren {

class RegistrySettingsStore : public SettingsStore {
 public:
  explicit RegistrySettingsStore(HKEY key) : key_(key) {}
  bool readText(const char* name, std::string& value) override;
  bool readNumber(const char* name, int32_t& value) override;
  bool readBlock(const char* name, void* bytes, size_t size) override;
  void writeText(const char* name, const std::string& value) override;
  void writeNumber(const char* name, int32_t value) override;
  void writeBlock(const char* name, const void* bytes, size_t size) override;

 private:
  HKEY key_;
};

// Opens (creating when missing) HKCU\Software, its "Keldane" and that key's
// "Wren", read and write; false when any of them fails.
bool openSettingsKeys(HKEY& software, HKEY& company, HKEY& product);
// The product key first.
void closeSettingsKeys(HKEY& software, HKEY& company, HKEY& product);

}  // namespace zede::wren
