#include "plugin_host.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace zede::wren {

namespace {

template <class Proc>
Proc exportOf(HMODULE module, const char* name) {
  // Through void*: GetProcAddress's FARPROC has no arguments to match.
  return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

template <size_t N>
void loadString(HMODULE module, int id, char (&buffer)[N]) {
  if (LoadStringA(module, UINT(id), buffer, int(N)) <= 0) buffer[0] = '\0';
}

// The DLL names of the modules folder, sorted so that the load order (and
// with it which converter wins a shared format id) does not depend on the
// file system.
std::vector<std::string> moduleFileNames(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*.dll").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) < 0; });
  return names;
}

// A step's settings as the plug-in receives them: a copy the size of the
// editor's expanded step text, which the plug-in may cut up in place.
class ScratchSettings {
 public:
  explicit ScratchSettings(const char* settings) {
    if (settings) std::strncpy(text_, settings, sizeof text_ - 1);
  }
  operator char*() { return text_; }

 private:
  char text_[1024] = {};
};

void traceNotLoaded(const std::string& fileName) {
  OutputDebugStringA((fileName + " not loaded\n").c_str());
}

}  // namespace

PluginHost::~PluginHost() {
  for (HMODULE module : loaded_) FreeLibrary(module);
}

int PluginHost::discoverPlugins(const char* installDir) {
  return discoverModulesFolder(std::string(installDir ? installDir : "") + "\\modules");
}

int PluginHost::discoverModulesFolder(const std::string& given) {
  // A relative name would have LoadLibrary search its own path list and
  // perhaps load a DLL of the same name from somewhere else.
  char full[MAX_PATH];
  DWORD length = GetFullPathNameA(given.c_str(), MAX_PATH, full, nullptr);
  const std::string folder = length > 0 && length < MAX_PATH ? std::string(full, length) : given;

  downloaders_.clear();
  converters_.clear();
  tools_.clear();
  for (HMODULE module : loaded_) FreeLibrary(module);
  loaded_.clear();

  for (const std::string& fileName : moduleFileNames(folder)) {
    HMODULE module = LoadLibraryA((folder + "\\" + fileName).c_str());
    if (!module) {
      traceNotLoaded(fileName);
      continue;
    }
    const size_t entered = downloaders_.size() + converters_.size() + tools_.size();
    if (FARPROC download = GetProcAddress(module, "Download")) enterDownloader(module, download);
    if (FARPROC convertTo = GetProcAddress(module, "ConvertTo")) enterConverter(module, convertTo);
    if (FARPROC action = GetProcAddress(module, "Plugin")) enterToolPlugin(module, action);
    if (downloaders_.size() + converters_.size() + tools_.size() == entered) {
      FreeLibrary(module);
      traceNotLoaded(fileName);
      continue;
    }
    loaded_.push_back(module);
  }
  return int(converters_.size() + downloaders_.size());
}

void PluginHost::enterDownloader(HMODULE module, FARPROC download) {
  if (downloaders_.size() >= kMaxDownloaders) return;
  DownloaderEntry entry{};
  entry.module = module;
  entry.download = exportOf<plugin::DownloadProc>(module, "Download");
  entry.configure = exportOf<DLGPROC>(module, "ConfigureDlg");
  loadString(module, plugin::kDownloaderName, entry.name);
  loadString(module, plugin::kDownloaderDescription, entry.description);
  loadString(module, plugin::kDownloaderCopyright, entry.copyright);
  loadString(module, plugin::kDownloaderIdentifier, entry.identifier);
  loadString(module, plugin::kDownloaderDefaults, entry.defaults);
  entry.menuAction = exportOf<plugin::DlPluginProc>(module, "DLPlugin");
  if (entry.menuAction) loadString(module, plugin::kDownloaderMenuText, entry.menuText);
  downloaders_.push_back(entry);
}

void PluginHost::enterConverter(HMODULE module, FARPROC) {
  if (converters_.size() >= kMaxConverters) return;
  ConverterEntry entry{};
  entry.module = module;
  entry.convertFrom = exportOf<plugin::ConvertFromProc>(module, "ConvertFrom");
  entry.convertTo = exportOf<plugin::ConvertToProc>(module, "ConvertTo");
  entry.configure = exportOf<DLGPROC>(module, "ConfigureDlg");
  auto getCaps = exportOf<plugin::GetCapsProc>(module, "GetCaps");
  if (!entry.convertFrom || !entry.configure || !getCaps) return;
  loadString(module, plugin::kConverterName, entry.name);
  loadString(module, plugin::kConverterDescription, entry.description);
  loadString(module, plugin::kConverterCopyright, entry.copyright);
  getCaps(&entry.caps);
  // Whatever the plug-in did, the defaults stay a terminated string.
  entry.caps.defaults[sizeof entry.caps.defaults - 1] = '\0';
  converters_.push_back(entry);
}

void PluginHost::enterToolPlugin(HMODULE module, FARPROC) {
  if (tools_.size() >= kMaxToolPlugins) return;
  ToolPluginEntry entry{};
  entry.module = module;
  entry.action = exportOf<plugin::ToolPluginProc>(module, "Plugin");
  loadString(module, plugin::kToolMenuText, entry.menuText);
  loadString(module, plugin::kToolDescription, entry.description);
  loadString(module, plugin::kToolCopyright, entry.copyright);
  tools_.push_back(entry);
}

const DownloaderEntry* PluginHost::findDownloader(const char* identifier) const {
  if (!identifier) return nullptr;
  for (const auto& entry : downloaders_)
    if (lstrcmpiA(entry.identifier, identifier) == 0) return &entry;
  return nullptr;
}

const ConverterEntry* PluginHost::findConverter(int32_t format) const {
  for (const auto& entry : converters_)
    if (entry.caps.format == format) return &entry;
  return nullptr;
}

const ConverterEntry* PluginHost::findWriter(int32_t format) const {
  for (auto entry = converters_.rbegin(); entry != converters_.rend(); ++entry)
    if (entry->caps.format == format) return &*entry;
  return nullptr;
}

bool PluginHost::convert(plugin::DataBlock& current, int32_t target, const char* settings, HWND owner) const {
  if (!current.valid()) return false;
  const int32_t format = current.header().format;
  if (format == target) return true;
  const ConverterEntry* reader = findConverter(format);
  if (!reader) return false;
  plugin::DataBlock image(reader->convertFrom(current.locked(), owner));
  if (!image.valid()) return false;
  const ConverterEntry* writer = findWriter(target);
  if (!writer) return false;

  // The step's settings as a scratch copy the size of the editor's expanded
  // step text: the converter may cut it up in place.
  ScratchSettings scratch(settings);
  plugin::DataBlock output(writer->convertTo(image.locked(), owner, scratch));
  // A header claiming more than the block holds would have the next step
  // read past it.
  plugin::BlockView view;
  std::string error;
  if (!output.valid() || !plugin::viewDataBlock(output.locked(), view, error)) return false;
  current = std::move(output);
  return true;
}

bool PluginHost::download(const plugin::DataBlock& current, const char* identifier, const char* settings,
                          HWND owner) const {
  const DownloaderEntry* downloader = findDownloader(identifier);
  if (!downloader || !downloader->download || !current.valid()) return false;
  ScratchSettings scratch(settings);
  return downloader->download(scratch, current.payload(), current.header().length, owner) != FALSE;
}

}  // namespace zede::wren
