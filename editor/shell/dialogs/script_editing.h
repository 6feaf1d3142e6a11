#pragma once
// The script page's operations on the script list: the current script, the
// step selected in it, and which step is selected after each change.
#include <string_view>
#include <vector>

#include "build_script.h"

namespace zede::wren {

constexpr int kNoStep = -1;

class ScriptEditing {
 public:
  // The list's current script is the one edited; its first step selected.
  explicit ScriptEditing(ScriptList& scripts);

  // The scripts as the selector shows them: from the last to the first.
  std::vector<BuildScript*> selectorOrder();

  BuildScript* current() { return scripts_.current(); }
  int selectedStep() const { return selected_; }

  // Makes the script current and selects its first step.
  void selectScript(BuildScript* script);
  void selectStep(int index);

  // Each keeps the moved step selected; false when nothing moved.
  bool moveUp();
  bool moveDown();
  // Appends a new step of that kind and selects it.
  void add(StepKind kind);
  // Needs a selected step and a second one; the step then at the same
  // place (or the new last one) is selected.
  bool remove();

  // "Untitled" with one Convert step, made current.
  void newScript();
  void rename(std::string_view name);
  // Refused for the only script; the last script becomes current.
  bool deleteCurrent();

 private:
  ScriptList& scripts_;
  int selected_ = kNoStep;
};

}  // namespace zede::wren
