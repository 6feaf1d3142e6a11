#pragma once
// The progress and plug-ins of a build whose module runs are tested alone:
// they ask nothing of either.
#include <string>

#include "build_environment.h"

namespace zede::wren {

struct QuietBuild : BuildProgress, BuildPlugins {
  void setPhase(const char*) override {}
  void setDetail(int, const std::string&) override {}
  void setRange(int) override {}
  void advance() override {}
  bool cancelled() override { return false; }
  bool confirmDownload() override { return false; }
  bool load(const std::string&, int32_t) override { return false; }
  bool convert(int32_t, const char*) override { return false; }
  bool download(const char*, const char*) override { return false; }
  std::string payload() const override { return std::string(); }
  void release() override {}
};

}  // namespace zede::wren
