#pragma once
// Build scripts: named lists of steps that convert the compiler's output,
// download it or hand it to other programs. One script of the list is
// current; every build with download runs it.
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

namespace zede::wren {

enum class StepKind : int32_t { Convert = 1, Download = 2, Extern = 3, Launch = 4 };

// The kind's name in the file and the lists, or null for a value that is no
// kind; and the kind a name stands for, whatever its letter case.
const char* stepKindName(StepKind kind);
bool stepKindFromName(std::string_view name, StepKind& kind);

struct BuildStep {
  int32_t kind;
  char text[256];
};
static_assert(sizeof(BuildStep) == 260, "a step is kept as a 260-byte record");

// A step of that kind as the script page adds it.
BuildStep newStep(StepKind kind);
BuildStep makeStep(StepKind kind, std::string_view text);

// The first word of a step's text (the format id of a Convert step, the
// downloader of a Download step) and the rest after the blanks that follow:
// the settings its plug-in receives.
void splitFirstWord(std::string_view text, std::string& word, std::string& rest);

class BuildScript {
 public:
  explicit BuildScript(std::string_view name = {});

  const char* name() const { return name_; }
  void rename(std::string_view name);

  const std::vector<BuildStep>& steps() const { return steps_; }
  int32_t stepCount() const { return static_cast<int32_t>(steps_.size()); }
  BuildStep& step(int32_t index) { return steps_[index]; }

  void appendStep(const BuildStep& step);
  // A script never becomes empty: removing its only step is refused.
  bool removeStep(int32_t index);
  // Swaps with the neighbour; false at the first / last step.
  bool moveStepUp(int32_t index);
  bool moveStepDown(int32_t index);

 private:
  char name_[64];
  std::vector<BuildStep> steps_;
};

// The scripts in file order. Selectors show them from the last to the
// first, and the current one is remembered as its position counted from the
// last (0 = the last script).
class ScriptList {
 public:
  using Scripts = std::list<BuildScript>;

  Scripts& scripts() { return scripts_; }
  const Scripts& scripts() const { return scripts_; }
  bool empty() const { return scripts_.empty(); }

  // Replaces the list; the current script becomes the first one.
  void replace(Scripts scripts);

  BuildScript* current() { return current_ == scripts_.end() ? nullptr : &*current_; }
  bool setCurrent(const BuildScript* script);

  int32_t currentPositionFromLast() const;
  // A position beyond the list selects the first script.
  void selectPositionFromLast(int32_t position);

  // Appends "Untitled" with one Convert step to format 1 and makes it current.
  BuildScript& addNewScript();
  // Refused when it is the only script; the last script becomes current.
  bool removeScript(const BuildScript* script);

 private:
  Scripts::iterator find(const BuildScript* script);

  Scripts scripts_;
  Scripts::iterator current_ = scripts_.end();
};

}  // namespace zede::wren
