#pragma once
// The build's data block in global memory and the plug-in host's
// converters and downloaders that work on it.
#include "build_run.h"
#include "plugin_host.h"

namespace zede::wren {

class HostBuildPlugins : public BuildPlugins {
 public:
  // owner: the window the plug-ins show their own messages over.
  HostBuildPlugins(const PluginHost& host, HWND owner) : host_(host), owner_(owner) {}

  bool load(const std::string& bytes, int32_t format) override;
  bool convert(int32_t target, const char* settings) override;
  bool download(const char* identifier, const char* settings) override;
  std::string payload() const override;
  void release() override { block_.reset(nullptr); }

 private:
  const PluginHost& host_;
  HWND owner_;
  plugin::DataBlock block_;
};

}  // namespace zede::wren
