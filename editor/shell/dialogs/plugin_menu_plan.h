#pragma once
// Which Tools menu entries the plug-ins get and what choosing one does:
// tool plug-in i is command 41000 + i; downloader i, named by a Download
// step of the current script and offering a menu action, is 41101 + i
// behind the separator 41100.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "build_script.h"

namespace zede::wren {

constexpr uint32_t kToolPluginCommand = 41000;
constexpr uint32_t kDownloaderSeparatorCommand = 41100;
constexpr uint32_t kDownloaderCommand = 41101;
constexpr uint32_t kLastDownloaderCommand = 41199;

// A downloader as the menu sees it.
struct MenuDownloader {
  std::string identifier;
  bool hasMenuAction = false;
};

// The downloaders of the entries, in menu order: for each Download step of
// the script, each downloader with a menu action that the step's first word
// names (whatever its letter case). A downloader named by two steps is
// there twice.
std::vector<size_t> downloaderMenuEntries(const std::vector<MenuDownloader>& downloaders,
                                          const BuildScript* script);

// The downloader a command stands for; false for any other command.
bool downloaderOfCommand(uint32_t command, size_t downloaderCount, size_t& downloader);
// The tool plug-in a command stands for; false for any other command.
bool toolOfCommand(uint32_t command, size_t toolCount, size_t& tool);

// What the menu action of downloader `downloader` receives, once per
// Download step of the script naming it: the step's settings, unexpanded.
std::vector<std::string> menuActionSettings(const std::vector<MenuDownloader>& downloaders, size_t downloader,
                                            const BuildScript* script);

}  // namespace zede::wren
