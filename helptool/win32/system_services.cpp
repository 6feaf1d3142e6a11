/*
 * Binds two optional system libraries at run time, so the program starts without them. The help
 * viewer is located through the registry, loaded in the constructor and kept until the destructor;
 * mail loads its library for one call and frees it afterwards. A missing library or export shows
 * up as an empty pointer or a false result.
 */
#include "system_services.h"

#include <mapi.h>

namespace {

const char kHelpViewerKey[] = "CLSID\\{adb880a6-d8ff-11cf-9377-00aa003b7a11}\\InprocServer32";
constexpr UINT kDisplayTopic = 0;  // HH_DISPLAY_TOPIC

std::string registeredHelpViewer() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kHelpViewerKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  char path[MAX_PATH] = {};
  // Registry strings may be stored without a terminator; holding back one byte of the zeroed
  // buffer guarantees one.
  DWORD size = sizeof path - 1;
  DWORD type = 0;
  LONG status = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(path), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
  char expanded[MAX_PATH] = {};
  if (ExpandEnvironmentStringsA(path, expanded, sizeof expanded) == 0) return path;
  return expanded;
}

}  // namespace

HtmlHelpViewer::HtmlHelpViewer() {
  std::string path = registeredHelpViewer();
  // An early return leaves the function pointers null, which is what available() and showTopic()
  // test.
  if (path.empty() || GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  library_ = LoadLibraryA(path.c_str());
  if (!library_) return;
  showA_ = reinterpret_cast<HtmlHelpA>(reinterpret_cast<void*>(GetProcAddress(library_, "HtmlHelpA")));
  showW_ = reinterpret_cast<HtmlHelpW>(reinterpret_cast<void*>(GetProcAddress(library_, "HtmlHelpW")));
}

HtmlHelpViewer::~HtmlHelpViewer() {
  if (library_) FreeLibrary(library_);
}

void HtmlHelpViewer::showTopic(const char* helpFile) const {
  if (showA_) showA_(GetDesktopWindow(), helpFile, kDisplayTopic, 0);
}

bool sendMail(HWND owner, const std::string& body) {
  HMODULE mapi = LoadLibraryA("MAPI32.DLL");
  if (!mapi) return false;
  auto send = reinterpret_cast<LPMAPISENDMAIL>(reinterpret_cast<void*>(GetProcAddress(mapi, "MAPISendMail")));
  // Stays a failure if the export is missing, so that case returns false too.
  ULONG status = MAPI_E_FAILURE;
  if (send) {
    MapiMessage message{};
    message.lpszNoteText = const_cast<char*>(body.c_str());
    status = send(0, reinterpret_cast<ULONG_PTR>(owner), &message, MAPI_DIALOG | MAPI_LOGON_UI, 0);
  }
  FreeLibrary(mapi);
  // The dialog has already reported a cancel to the user, so it counts as success.
  return status == SUCCESS_SUCCESS || status == MAPI_USER_ABORT;
}
