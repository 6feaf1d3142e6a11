#include "script_editing.h"

namespace zede::wren {

ScriptEditing::ScriptEditing(ScriptList& scripts) : scripts_(scripts) { selectScript(scripts_.current()); }

std::vector<BuildScript*> ScriptEditing::selectorOrder() {
  std::vector<BuildScript*> order;
  for (auto it = scripts_.scripts().rbegin(); it != scripts_.scripts().rend(); ++it) order.push_back(&*it);
  return order;
}

void ScriptEditing::selectScript(BuildScript* script) {
  if (script) scripts_.setCurrent(script);
  BuildScript* now = scripts_.current();
  selected_ = now && now->stepCount() > 0 ? 0 : kNoStep;
}

void ScriptEditing::selectStep(int index) {
  BuildScript* script = current();
  selected_ = script && index >= 0 && index < script->stepCount() ? index : kNoStep;
}

bool ScriptEditing::moveUp() {
  BuildScript* script = current();
  if (!script || !script->moveStepUp(selected_)) return false;
  --selected_;
  return true;
}

bool ScriptEditing::moveDown() {
  BuildScript* script = current();
  if (!script || !script->moveStepDown(selected_)) return false;
  ++selected_;
  return true;
}

void ScriptEditing::add(StepKind kind) {
  BuildScript* script = current();
  if (!script) return;
  script->appendStep(newStep(kind));
  selected_ = script->stepCount() - 1;
}

bool ScriptEditing::remove() {
  BuildScript* script = current();
  if (!script || selected_ == kNoStep || !script->removeStep(selected_)) return false;
  if (selected_ >= script->stepCount()) selected_ = script->stepCount() - 1;
  return true;
}

void ScriptEditing::newScript() {
  scripts_.addNewScript();
  selectScript(nullptr);
}

void ScriptEditing::rename(std::string_view name) {
  if (BuildScript* script = current()) script->rename(name);
}

bool ScriptEditing::deleteCurrent() {
  if (!scripts_.removeScript(current())) return false;
  selectScript(nullptr);
  return true;
}

}  // namespace zede::wren
