#include "plugin_step.h"

#include <cstdlib>
#include <utility>

#include "fixed_text.h"

namespace zede::wren {

namespace {

// The format id a Convert step's first word gives, false for no number.
bool formatOf(const std::string& word, int32_t& format) {
  if (word.empty()) return false;
  char* end = nullptr;
  long value = std::strtol(word.c_str(), &end, 10);
  if (*end) return false;
  format = static_cast<int32_t>(value);
  return true;
}

}  // namespace

PluginStep::PluginStep(StepKind kind, std::vector<StepPlugin> plugins, const char* stepText)
    : kind_(kind), plugins_(std::move(plugins)), step_(makeStep(kind, stepText ? stepText : "")) {
  std::string word;
  splitFirstWord(step_.text, word, settings_);
  if (kind_ == StepKind::Download) {
    for (size_t i = 0; i < plugins_.size() && named_ == kNoPlugin; ++i)
      if (equalFolded(plugins_[i].identifier, word)) named_ = static_cast<int>(i);
    return;
  }
  int32_t format = 0;
  if (!formatOf(word, format)) return;
  for (size_t i = 0; i < plugins_.size(); ++i)
    if (plugins_[i].format == format) named_ = static_cast<int>(i);
}

std::string PluginStep::settingsFor(int plugin) const {
  if (plugin == named_) return settings_;
  if (plugin < 0 || plugin >= static_cast<int>(plugins_.size())) return std::string();
  return plugins_[plugin].defaults;
}

BuildStep PluginStep::closedStep(int plugin, const std::string& settings) const {
  if (plugin < 0 || plugin >= static_cast<int>(plugins_.size())) return step_;
  const StepPlugin& chosen = plugins_[plugin];
  const std::string word = kind_ == StepKind::Download ? chosen.identifier : std::to_string(chosen.format);
  return makeStep(kind_, word + " " + settings);
}

}  // namespace zede::wren
