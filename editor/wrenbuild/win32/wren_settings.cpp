/*
 * Reads the settings from the current user's registry key, with a fallback for each value that is
 * missing or of the wrong type, so that a partly written key still gives usable settings.
 */
#include "wren_settings.h"

#include <windows.h>

namespace zede::wren {

namespace {

constexpr char kWrenKey[] = "Software\\Keldane\\Wren";

std::string readText(HKEY key, const char* name, const std::string& fallback) {
  char value[1024];
  // One byte is held back for the terminator added below, because a registry string may be stored
  // without one. A value too long for the buffer fails the query and gives the fallback.
  DWORD size = sizeof value - 1;
  DWORD type = 0;
  if (!key || RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) != ERROR_SUCCESS ||
      type != REG_SZ || size == 0)
    return fallback;
  value[size] = '\0';
  return value;
}

int readNumber(HKEY key, const char* name, int fallback) {
  DWORD value = 0;
  DWORD size = sizeof value;
  DWORD type = 0;
  if (!key || RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
      type != REG_DWORD)
    return fallback;
  return static_cast<int>(value);
}

}  // namespace

WrenSettings readWrenSettings(const std::string& installation) {
  HKEY key = nullptr;
  // A null key makes the read functions return their fallbacks.
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kWrenKey, 0, KEY_READ, &key) != ERROR_SUCCESS) key = nullptr;
  WrenSettings settings;
  settings.wrenPath = readText(key, "Wren path", installation);
  settings.workPath = readText(key, "Work path", installation + "\\Temp");
  settings.autoOutput = readNumber(key, "Auto output", 1) != 0;
  settings.currentScript = readNumber(key, "Current script", 0);
  if (key) RegCloseKey(key);
  return settings;
}

}  // namespace zede::wren
