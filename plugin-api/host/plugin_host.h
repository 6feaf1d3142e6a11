#pragma once
// The editor's plug-ins: every DLL of the modules folder, sorted by its
// exports into converters, downloaders and tool plug-ins. The tables are
// filled once at start-up and the DLLs stay loaded while the host lives.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data_block.h"
#include "global_block.h"
#include "plugin_exports.h"

namespace zede::wren {

constexpr size_t kMaxDownloaders = 16;
constexpr size_t kMaxConverters = 32;
constexpr size_t kMaxToolPlugins = 32;

// Why a Convert step fails, whatever went wrong.
constexpr const char kCouldNotConvert[] = "Could not convert data";
// Why a Download step fails: the downloader told the user the reason.
constexpr const char kCouldNotDownload[] = "Could not download data";

struct DownloaderEntry {
  char menuText[256];     // string 10, only with DLPlugin
  char name[64];          // string 0
  char description[256];  // string 1
  char copyright[256];    // string 2
  char identifier[16];    // string 3: the word Download steps use
  char defaults[512];     // string 4
  plugin::DownloadProc download;
  DLGPROC configure;
  plugin::DlPluginProc menuAction;  // null without DLPlugin
  HMODULE module;
};

struct ConverterEntry {
  char name[256];          // string 0
  char description[1024];  // string 1
  char copyright[1024];    // string 2
  plugin::ConverterCaps caps;
  plugin::ConvertFromProc convertFrom;
  plugin::ConvertToProc convertTo;
  DLGPROC configure;
  HMODULE module;
};

struct ToolPluginEntry {
  char menuText[256];      // string 10
  char description[1024];  // string 11
  char copyright[1024];    // string 12
  plugin::ToolPluginProc action;
  HMODULE module;
};

class PluginHost {
 public:
  PluginHost() = default;
  PluginHost(const PluginHost&) = delete;
  PluginHost& operator=(const PluginHost&) = delete;
  ~PluginHost();

  // Loads every DLL of "<installDir>\modules", in name order, and fills the
  // tables. Returns the number of converters plus downloaders found.
  int discoverPlugins(const char* installDir);
  // The same over a modules folder named directly (relative to the current
  // directory, or absolute).
  int discoverModulesFolder(const std::string& folder);

  const std::vector<DownloaderEntry>& downloaders() const { return downloaders_; }
  const std::vector<ConverterEntry>& converters() const { return converters_; }
  const std::vector<ToolPluginEntry>& toolPlugins() const { return tools_; }

  // The first downloader whose identifier is the word, ignoring case.
  const DownloaderEntry* findDownloader(const char* identifier) const;
  // The converter that reads a format: the first one loaded.
  const ConverterEntry* findConverter(int32_t format) const;
  // The converter whose output counts for a format: the last one loaded.
  const ConverterEntry* findWriter(int32_t format) const;

  // A Convert step: turns the current block (held locked) into format
  // `target` through the reader of its format and the writer of the target.
  // On success the current block is replaced by the result; on failure it is
  // kept and the step fails with kCouldNotConvert. `settings` is copied to a
  // scratch buffer that the converter may change.
  bool convert(plugin::DataBlock& current, int32_t target, const char* settings, HWND owner) const;

  // A Download step: hands the current block's payload to the downloader
  // named `identifier` (ignoring case) with the expanded settings, copied to
  // a scratch buffer the downloader may change. False, and the step fails
  // with kCouldNotDownload, when there is no such downloader or it failed.
  bool download(const plugin::DataBlock& current, const char* identifier, const char* settings, HWND owner) const;

 private:
  void enterDownloader(HMODULE module, FARPROC download);
  void enterConverter(HMODULE module, FARPROC convertTo);
  void enterToolPlugin(HMODULE module, FARPROC action);

  std::vector<DownloaderEntry> downloaders_;
  std::vector<ConverterEntry> converters_;
  std::vector<ToolPluginEntry> tools_;
  std::vector<HMODULE> loaded_;
};

}  // namespace zede::wren
