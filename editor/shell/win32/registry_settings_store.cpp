/*
 * Reads and writes typed settings as values of one registry key, and opens and closes the chain of
 * keys that leads to it. A read returns false when the value is missing or of another type and
 * then leaves the caller's variable as it was, so a default set beforehand survives. Writes report
 * nothing to the caller. The store does not close the key it is given: closeSettingsKeys does that
 * for the keys opened here, so the store must not be used after it.
 */
#include "registry_settings_store.h"

#include <vector>

namespace zede::wren {
namespace {

bool openOrCreate(HKEY parent, const char* name, HKEY& key) {
  key = nullptr;
  return RegCreateKeyExA(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                         nullptr, &key, nullptr) == ERROR_SUCCESS;
}

}  // namespace

bool RegistrySettingsStore::readText(const char* name, std::string& value) {
  char text[kSettingTextMax + 1];
  // A value larger than the buffer makes the query fail, so it reads as missing and is not cut.
  DWORD size = sizeof text;
  DWORD type = 0;
  if (RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) !=
          ERROR_SUCCESS ||
      type != REG_SZ)
    return false;
  // A value written without its terminating zero still ends in the buffer.
  size_t length = size;
  while (length > 0 && text[length - 1] == '\0') --length;
  // Without a terminating zero, length can equal the whole buffer, one more than kSettingTextMax;
  // it is then cut to the maximum.
  value.assign(text, length < sizeof text ? length : kSettingTextMax);
  return true;
}

bool RegistrySettingsStore::readNumber(const char* name, int32_t& value) {
  DWORD number = 0;
  DWORD size = sizeof number;
  DWORD type = 0;
  if (RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof number)
    return false;
  value = static_cast<int32_t>(number);
  return true;
}

bool RegistrySettingsStore::readBlock(const char* name, void* bytes, size_t size) {
  DWORD type = 0;
  DWORD stored = 0;
  // The first query has no buffer and fetches just type and size.
  if (RegQueryValueExA(key_, name, nullptr, &type, nullptr, &stored) != ERROR_SUCCESS ||
      type != REG_BINARY || stored != size)
    return false;
  // At least one byte, so that data() is not null for an empty block.
  std::vector<BYTE> buffer(size ? size : 1);
  if (RegQueryValueExA(key_, name, nullptr, &type, buffer.data(), &stored) != ERROR_SUCCESS ||
      stored != size)
    return false;
  if (size) CopyMemory(bytes, buffer.data(), size);
  return true;
}

void RegistrySettingsStore::writeText(const char* name, const std::string& value) {
  // Cut so that the text and its zero fit the buffer of readText exactly.
  std::string text = value.substr(0, kSettingTextMax);
  RegSetValueExA(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>(text.size() + 1));
}

void RegistrySettingsStore::writeNumber(const char* name, int32_t value) {
  // The bits are kept, so negative numbers survive: -74 is stored as 0xFFFFFFB6 and readNumber
  // casts it back.
  DWORD number = static_cast<DWORD>(value);
  RegSetValueExA(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
}

void RegistrySettingsStore::writeBlock(const char* name, const void* bytes, size_t size) {
  RegSetValueExA(key_, name, 0, REG_BINARY, static_cast<const BYTE*>(bytes),
                 static_cast<DWORD>(size));
}

// The chain stops at the first failure and does not assign the handles after it. Set all three to
// null beforehand, so that closeSettingsKeys can be called after a failure too.
bool openSettingsKeys(HKEY& software, HKEY& company, HKEY& product) {
  return openOrCreate(HKEY_CURRENT_USER, "Software", software) &&
         openOrCreate(software, "Keldane", company) && openOrCreate(company, "Wren", product);
}

void closeSettingsKeys(HKEY& software, HKEY& company, HKEY& product) {
  for (HKEY* key : {&product, &company, &software}) {
    // Null handles are skipped and closed ones set to null, so a second call does nothing.
    if (*key) RegCloseKey(*key);
    *key = nullptr;
  }
}

}  // namespace zede::wren
