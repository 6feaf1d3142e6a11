#pragma once
// The entry points by which the editor calls its plug-ins. They are bound by
// their undecorated names and share the calling convention of a dialog
// procedure, so one declaration serves both sides of the boundary.
#include <windows.h>

#include "data_block.h"

namespace zede::plugin {

// Converter plug-ins.
using GetCapsProc = ConverterCaps*(CALLBACK*)(ConverterCaps* caps);
using ConvertFromProc = HGLOBAL(CALLBACK*)(const void* lockedBlock, HWND owner);
using ConvertToProc = HGLOBAL(CALLBACK*)(const void* lockedImage, HWND owner, char* settings);

// Download plug-ins.
using DownloadProc = BOOL(CALLBACK*)(char* settings, const void* bytes, int32_t count, HWND owner);
// DLPlugin's result is ignored.
using DlPluginProc = int(CALLBACK*)(const char* installDir, const char* settings, HWND mainWindow);

// Tool plug-ins.
using ToolPluginProc = void(CALLBACK*)(const char* installDir, HWND mainWindow);

// The settings page every plug-in carries, and the string table entries by
// which it describes itself.
constexpr int kSettingsPageResource = 200;

enum ConverterString { kConverterName = 0, kConverterDescription = 1, kConverterCopyright = 2 };
enum DownloaderString {
  kDownloaderName = 0,
  kDownloaderDescription = 1,
  kDownloaderCopyright = 2,
  kDownloaderIdentifier = 3,
  kDownloaderDefaults = 4,
  kDownloaderMenuText = 10,
};
enum ToolString { kToolMenuText = 10, kToolDescription = 11, kToolCopyright = 12 };

}  // namespace zede::plugin
