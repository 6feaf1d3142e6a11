#include "plugin_menu_plan.h"

#include "fixed_text.h"

namespace zede::wren {

namespace {

// Calls take(word, settings) for every Download step of the script.
template <class Take>
void forEachDownloadStep(const BuildScript* script, Take take) {
  if (!script) return;
  for (const BuildStep& step : script->steps()) {
    if (step.kind != static_cast<int32_t>(StepKind::Download)) continue;
    std::string word, settings;
    splitFirstWord(step.text, word, settings);
    take(word, settings);
  }
}

bool commandInRange(uint32_t command, uint32_t first, size_t count, size_t& index) {
  if (command < first || command - first >= count) return false;
  index = command - first;
  return true;
}

}  // namespace

std::vector<size_t> downloaderMenuEntries(const std::vector<MenuDownloader>& downloaders,
                                          const BuildScript* script) {
  std::vector<size_t> entries;
  forEachDownloadStep(script, [&](const std::string& word, const std::string&) {
    for (size_t i = 0; i < downloaders.size(); ++i)
      if (downloaders[i].hasMenuAction && equalFolded(downloaders[i].identifier, word)) entries.push_back(i);
  });
  return entries;
}

bool downloaderOfCommand(uint32_t command, size_t downloaderCount, size_t& downloader) {
  const size_t room = kLastDownloaderCommand - kDownloaderCommand + 1;
  return commandInRange(command, kDownloaderCommand, downloaderCount < room ? downloaderCount : room, downloader);
}

bool toolOfCommand(uint32_t command, size_t toolCount, size_t& tool) {
  const size_t room = kDownloaderSeparatorCommand - kToolPluginCommand;
  return commandInRange(command, kToolPluginCommand, toolCount < room ? toolCount : room, tool);
}

std::vector<std::string> menuActionSettings(const std::vector<MenuDownloader>& downloaders, size_t downloader,
                                            const BuildScript* script) {
  std::vector<std::string> calls;
  if (downloader >= downloaders.size() || !downloaders[downloader].hasMenuAction) return calls;
  forEachDownloadStep(script, [&](const std::string& word, const std::string& settings) {
    if (equalFolded(downloaders[downloader].identifier, word)) calls.push_back(settings);
  });
  return calls;
}

}  // namespace zede::wren
