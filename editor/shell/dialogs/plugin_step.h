#pragma once
// A Convert or Download step edited on its page: the plug-in the step
// names among those loaded, the settings its page is opened with, and the
// step text the page's choice gives back when it closes.
#include <cstdint>
#include <string>
#include <vector>

#include "build_script.h"

namespace zede::wren {

// A plug-in as a step's selector offers it. A downloader is named in the
// step by its identifier, a converter by its format id.
struct StepPlugin {
  std::string name;
  std::string identifier;  // downloaders
  int32_t format = 0;      // converters
  std::string defaults;    // the settings of a step newly pointed at it
};

constexpr int kNoPlugin = -1;

class PluginStep {
 public:
  // kind is Convert or Download; plugins in load order.
  PluginStep(StepKind kind, std::vector<StepPlugin> plugins, const char* stepText);

  const std::vector<StepPlugin>& plugins() const { return plugins_; }
  // The plug-in the step names: a downloader by its identifier (the first
  // one, whatever the letter case), a converter by its format (the last one
  // loaded, whose output the build uses); kNoPlugin when none is loaded.
  int named() const { return named_; }

  // The settings a page for that plug-in opens with: the step's own for the
  // plug-in it names, the plug-in's defaults for any other.
  std::string settingsFor(int plugin) const;

  // The step text after the page closed on `plugin` with `settings`; with
  // no plug-in chosen the step keeps its text. Cut to the step's field.
  BuildStep closedStep(int plugin, const std::string& settings) const;

 private:
  StepKind kind_;
  std::vector<StepPlugin> plugins_;
  BuildStep step_;
  std::string settings_;
  int named_ = kNoPlugin;
};

}  // namespace zede::wren
