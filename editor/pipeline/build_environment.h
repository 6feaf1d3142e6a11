#pragma once
// What one build talks to: the programs it starts, the plug-ins that work
// on its output, the editor's documents, the progress it shows, the module
// runs and the work directory. The editor, the command-line build and the
// tests each make their own.
#include <cstdint>
#include <string>

#include "process_runner.h"

namespace zede::wren {

class ModuleBuild;
class OpenDocuments;
class WorkDirectory;

// What the build shows and asks while it runs.
class BuildProgress {
 public:
  virtual ~BuildProgress() = default;
  virtual void setPhase(const char* text) = 0;
  // line 0 or 1
  virtual void setDetail(int line, const std::string& text) = 0;
  // The bar runs from 0 to `steps`, one step at a time.
  virtual void setRange(int steps) = 0;
  virtual void advance() = 0;
  // Tests the cancel event without waiting.
  virtual bool cancelled() = 0;
  // "Press OK to start download, Cancel to quit"; true for OK.
  virtual bool confirmDownload() = 0;
};

// The data block of a build and the plug-ins that work on it.
class BuildPlugins {
 public:
  virtual ~BuildPlugins() = default;
  // A new current block holding the bytes, format -1 when unknown.
  virtual bool load(const std::string& bytes, int32_t format) = 0;
  virtual bool convert(int32_t target, const char* settings) = 0;
  virtual bool download(const char* identifier, const char* settings) = 0;
  virtual std::string payload() const = 0;
  virtual void release() = 0;
};

struct BuildEnvironment {
  ProcessRunner& runner;
  BuildPlugins& plugins;
  OpenDocuments& documents;
  BuildProgress& progress;
  ModuleBuild& modules;  // what the handlers' build slot runs modules with
  WorkDirectory& work;
};

}  // namespace zede::wren
