/*
 * Locates the HTML Help library on disk and hands out its entry point. helpViewerPath weighs the
 * registered file first and the system folder's second, and accepts a candidate only when it is a
 * full path to an existing file. loadHelpViewer loads that one path and looks up the function.
 * Failures travel up as empty strings and end as a null pointer.
 */
#include "help_viewer.h"

namespace zede::wren {
namespace {

const char kViewerComponent[] = "CLSID\\{adb880a6-d8ff-11cf-9377-00aa003b7a11}\\InprocServer32";

bool isFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A drive letter or a share: anything else would be searched for.
bool isFullPath(const std::string& path) {
  return (path.size() > 2 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) ||
         path.rfind("\\\\", 0) == 0;
}

std::string registeredViewer() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kViewerComponent, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  char value[MAX_PATH] = {};
  // One byte is held back from the query, so the zeroed array still ends in a null when the stored
  // string has none.
  DWORD size = sizeof value - 1;
  DWORD type = 0;
  const LONG status = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
  char expanded[MAX_PATH] = {};
  const DWORD length = ExpandEnvironmentStringsA(value, expanded, sizeof expanded);
  // The length counts the terminating null, so one equal to the buffer size still fits; otherwise
  // the unexpanded text is returned.
  return length > 0 && length <= sizeof expanded ? expanded : value;
}

std::string systemFolderViewer() {
  char folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryA(folder, sizeof folder);
  if (length == 0 || length >= sizeof folder) return {};
  return std::string(folder) + "\\hhctrl.ocx";
}

}  // namespace

std::string helpViewerPath() {
  for (const std::string& candidate : {registeredViewer(), systemFolderViewer()})
    if (isFullPath(candidate) && isFile(candidate)) return candidate;
  return {};
}

HtmlHelpProc loadHelpViewer() {
  const std::string path = helpViewerPath();
  if (path.empty()) return nullptr;
  // Its own dependencies come from its folder, not from the search path.
  HMODULE viewer = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!viewer) return nullptr;
  return reinterpret_cast<HtmlHelpProc>(reinterpret_cast<void*>(GetProcAddress(viewer, "HtmlHelpA")));
}

}  // namespace zede::wren
