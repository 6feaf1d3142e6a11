/*
 * Shows what an installation offers: the program version, the processor descriptions found on
 * disk, and the converters and downloaders the plug-in host reports. The lists are filled once,
 * while the dialog initialises, and nothing is written back.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "dialog_controls.h"
#include "options_dialog_ids.h"
#include "options_dialogs.h"
#include "version.h"

namespace zede::wren {

namespace {

// Holds references only; the caller's objects outlast the modal dialog that reads them.
struct InstallationState {
  const std::string& installation;
  const PluginHost& plugins;
};

// The processor descriptions of the installation, by name, in name order.
std::vector<std::string> processorNames(const std::string& installation) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((installation + "\\proc\\*.pro").c_str(), &found);
  // A missing folder and a folder with no match both end here, giving an empty list.
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string file = found.cFileName;
    // Four characters are the extension with its dot: "abc.pro" is listed as "abc", while a file
    // named just ".pro" has no name left and is skipped.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && file.size() > 4)
      names.push_back(file.substr(0, file.size() - 4));
  } while (FindNextFileA(search, &found));
  FindClose(search);
  // Case is ignored, so "abc" comes before "XYZ", which a plain byte comparison would reverse.
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) < 0; });
  return names;
}

INT_PTR CALLBACK installationProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto& state = *reinterpret_cast<const InstallationState*>(lParam);
      setDialogItemText(dialog, IDC_INSTALLATION_VERSION, std::string("Version ") + wrenVersion() + "\n");
      for (const std::string& name : processorNames(state.installation))
        addListEntry(dialog, IDC_INSTALLATION_PROCESSORS, name, 0);
      for (const ConverterEntry& converter : state.plugins.converters())
        addListEntry(dialog, IDC_INSTALLATION_CONVERTERS, converter.name, 0);
      for (const DownloaderEntry& downloader : state.plugins.downloaders())
        addListEntry(dialog, IDC_INSTALLATION_DOWNLOADERS, downloader.name, 0);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace

void runInstallationDialog(HWND owner, HINSTANCE instance, const std::string& installation,
                           const PluginHost& plugins) {
  InstallationState state{installation, plugins};
  DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_INSTALLATION), owner, installationProc, LPARAM(&state));
}

}  // namespace zede::wren
