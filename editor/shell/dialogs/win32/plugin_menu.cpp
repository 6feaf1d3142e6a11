/*
 * Puts plug-in entries into the Tools menu and runs them when chosen. A command number is a base
 * plus the plug-in's index in the host's list, so that list must keep its order between building
 * the menu and running a command. Tool entries are appended once, while downloader entries depend
 * on the current script and are removed and appended again.
 */
#include "plugin_menu.h"

#include <vector>

#include "plugin_menu_plan.h"

namespace zede::wren {

namespace {

std::vector<MenuDownloader> menuDownloaders(const PluginHost& plugins) {
  std::vector<MenuDownloader> downloaders;
  // Keeps the host's order, so an index into this list is also an index into
  // plugins.downloaders().
  for (const DownloaderEntry& d : plugins.downloaders()) downloaders.push_back({d.identifier, d.menuAction != nullptr});
  return downloaders;
}

// Every item whose command lies in the downloaders' range, separators too.
void removeDownloaderEntries(HMENU tools) {
  // From the bottom up, since deleting an item moves those below it up by one and a forward loop
  // would skip some.
  for (int position = GetMenuItemCount(tools) - 1; position >= 0; --position) {
    MENUITEMINFOA item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_ID;
    if (GetMenuItemInfoA(tools, UINT(position), TRUE, &item) && item.wID >= kDownloaderSeparatorCommand &&
        item.wID <= kLastDownloaderCommand)
      DeleteMenu(tools, UINT(position), MF_BYPOSITION);
  }
}

}  // namespace

void addToolPluginEntries(HMENU tools, const PluginHost& plugins) {
  const auto& entries = plugins.toolPlugins();
  if (entries.empty()) return;
  AppendMenuA(tools, MF_SEPARATOR, 0, nullptr);
  // Stops before the downloaders' range: with bases 41000 and 41100, at most 100 tools get an
  // entry, the last being 41099.
  for (size_t i = 0; i < entries.size() && i < kDownloaderSeparatorCommand - kToolPluginCommand; ++i)
    AppendMenuA(tools, MF_STRING, UINT_PTR(kToolPluginCommand + i), entries[i].menuText);
}

void rebuildDownloaderMenu(HMENU tools, const PluginHost& plugins, const BuildScript* current) {
  removeDownloaderEntries(tools);
  // Each entry comes with a separator of its own, all of them 41100, so that
  // removing the range takes them all.
  for (size_t downloader : downloaderMenuEntries(menuDownloaders(plugins), current)) {
    AppendMenuA(tools, MF_SEPARATOR, UINT_PTR(kDownloaderSeparatorCommand), nullptr);
    AppendMenuA(tools, MF_STRING, UINT_PTR(kDownloaderCommand + downloader), plugins.downloaders()[downloader].menuText);
  }
}

bool runPluginMenuCommand(UINT id, HWND frame, const std::string& installation, const PluginHost& plugins,
                          const BuildScript* current) {
  size_t index = 0;
  if (toolOfCommand(id, plugins.toolPlugins().size(), index)) {
    // A tool without an action still counts as handled, so the caller doesn't look further for the
    // command.
    if (plugins.toolPlugins()[index].action) plugins.toolPlugins()[index].action(installation.c_str(), frame);
    return true;
  }
  if (!downloaderOfCommand(id, plugins.downloaders().size(), index)) return false;
  const DownloaderEntry& downloader = plugins.downloaders()[index];
  // The action runs once for each settings text returned, and not at all when there is none.
  for (const std::string& settings : menuActionSettings(menuDownloaders(plugins), index, current))
    downloader.menuAction(installation.c_str(), settings.c_str(), frame);
  return true;
}

}  // namespace zede::wren
