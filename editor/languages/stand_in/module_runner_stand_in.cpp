// The build pipeline's side of a handler's build slot, for programs that
// link the handlers without the pipeline: it records what it was asked and
// answers what the test set.
#include "module_runner_stand_in.h"

namespace zede::wren {

ModuleRunStandIn& moduleRunStandIn() {
  static ModuleRunStandIn standIn;
  return standIn;
}

int32_t runModuleBuild(const ModuleRun& run, std::string& result) {
  ModuleRunStandIn& standIn = moduleRunStandIn();
  standIn.runs.push_back(run);
  result = standIn.result;
  return standIn.answer;
}

}  // namespace zede::wren
