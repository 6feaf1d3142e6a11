#pragma once
// The Download export over a DLL's pluginDownload: arguments the editor
// could only get wrong through a broken data block, and anything thrown,
// end as a failure the user is told about, never past the DLL boundary.
#include <windows.h>

#include <cstdint>

namespace zede::plugin {

// The size of the scratch copy of the step text that Download receives.
constexpr size_t kDownloadSettingsBuffer = 1024;

BOOL runDownload(char* settings, const void* bytes, int32_t count, HWND owner);

}  // namespace zede::plugin
