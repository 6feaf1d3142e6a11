#pragma once
// The build slot of the buildable languages: the module tables, and the
// runs of their modules for the build the build run lends them.
#include <map>
#include <string>
#include <string_view>

#include "build_environment.h"
#include "build_request.h"
#include "module_entry.h"
#include "module_names.h"
#include "module_runner.h"

namespace zede::wren {

// The tables of the languages, by the key of their module file ("LangAsm",
// "LangC"); a table is made empty on first use.
class ModuleTables : public ModuleNames {
 public:
  ModuleTable& of(std::string_view key);
  std::vector<std::string> namesOf(std::string_view key) const override;

 private:
  std::map<std::string, ModuleTable, std::less<>> tables_;
};

class ModuleBuild : public ModuleRunner {
 public:
  explicit ModuleBuild(ModuleTables& tables) : tables_(tables) {}
  ModuleTables& tables() { return tables_; }

  int32_t runModule(ModuleRunKind kind, const LanguageInfo& language, const std::string& moduleName,
                    const std::string& mainSource, const std::string& sourceDirectory,
                    std::string& result) override;

  // For the time of a handler's build slot the module runs belong to this
  // build: they start its programs, mark its documents and report into its
  // result. Outside one a module cannot run.
  class Lent {
   public:
    Lent(ModuleBuild& modules, const BuildRequest& request, BuildEnvironment& environment, BuildResult& result)
        : modules_(modules) {
      modules_.build_ = Build{&request, &environment, &result};
    }
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;
    ~Lent() { modules_.build_ = Build{}; }

   private:
    ModuleBuild& modules_;
  };

 private:
  struct Build {
    const BuildRequest* request = nullptr;
    BuildEnvironment* environment = nullptr;
    BuildResult* result = nullptr;
  };

  ModuleTables& tables_;
  Build build_;
};

}  // namespace zede::wren
