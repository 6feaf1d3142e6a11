/*
 * Shares one record between the replaced runModuleBuild and the test that reads it.
 */
#pragma once
#include <string>
#include <vector>

#include "module_runner.h"

namespace zede::wren {

struct ModuleRunStandIn {
  std::vector<ModuleRun> runs;
  std::string result;
  int32_t answer = 0;
};

ModuleRunStandIn& moduleRunStandIn();

}  // namespace zede::wren
