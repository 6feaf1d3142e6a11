#include "build_script.h"

#include <utility>

#include "fixed_text.h"

namespace zede::wren {

namespace {

struct KindDescription {
  StepKind kind;
  const char* name;
  const char* newText;
};

const KindDescription kKinds[] = {
    {StepKind::Convert, "Convert", "1 "},
    {StepKind::Download, "Download", "SERIAL COM1 9600 8 n 1"},
    {StepKind::Extern, "Extern", "$(wrenpath)\\exe\\exefile.exe parameters"},
    {StepKind::Launch, "Launch", "$(wrenpath)\\exe\\exefile.exe parameters"},
};

const KindDescription* describe(StepKind kind) {
  for (const KindDescription& k : kKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

}  // namespace

const char* stepKindName(StepKind kind) {
  const KindDescription* k = describe(kind);
  return k ? k->name : nullptr;
}

bool stepKindFromName(std::string_view name, StepKind& kind) {
  for (const KindDescription& k : kKinds) {
    if (equalFolded(name, k.name)) {
      kind = k.kind;
      return true;
    }
  }
  return false;
}

BuildStep makeStep(StepKind kind, std::string_view text) {
  BuildStep step{};
  step.kind = static_cast<int32_t>(kind);
  copyText(step.text, text);
  return step;
}

void splitFirstWord(std::string_view text, std::string& word, std::string& rest) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) start = text.size();
  size_t end = text.find(' ', start);
  word = std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
  size_t restStart = end == std::string_view::npos ? text.size() : text.find_first_not_of(' ', end);
  rest = restStart == std::string_view::npos ? std::string() : std::string(text.substr(restStart));
}

BuildStep newStep(StepKind kind) {
  const KindDescription* k = describe(kind);
  return makeStep(kind, k ? k->newText : "");
}

BuildScript::BuildScript(std::string_view name) {
  copyText(name_, name);
}

void BuildScript::rename(std::string_view name) { copyText(name_, name); }

void BuildScript::appendStep(const BuildStep& step) { steps_.push_back(step); }

bool BuildScript::removeStep(int32_t index) {
  if (steps_.size() < 2 || index < 0 || index >= stepCount()) return false;
  steps_.erase(steps_.begin() + index);
  return true;
}

bool BuildScript::moveStepUp(int32_t index) {
  if (index <= 0 || index >= stepCount()) return false;
  std::swap(steps_[index], steps_[index - 1]);
  return true;
}

bool BuildScript::moveStepDown(int32_t index) {
  if (index < 0 || index + 1 >= stepCount()) return false;
  std::swap(steps_[index], steps_[index + 1]);
  return true;
}

void ScriptList::replace(Scripts scripts) {
  scripts_ = std::move(scripts);
  current_ = scripts_.begin();
}

ScriptList::Scripts::iterator ScriptList::find(const BuildScript* script) {
  for (auto it = scripts_.begin(); it != scripts_.end(); ++it)
    if (&*it == script) return it;
  return scripts_.end();
}

bool ScriptList::setCurrent(const BuildScript* script) {
  auto it = find(script);
  if (it == scripts_.end()) return false;
  current_ = it;
  return true;
}

int32_t ScriptList::currentPositionFromLast() const {
  if (current_ == scripts_.end()) return 0;
  return static_cast<int32_t>(std::distance(Scripts::const_iterator(current_), scripts_.cend())) - 1;
}

void ScriptList::selectPositionFromLast(int32_t position) {
  if (position < 0 || position >= static_cast<int32_t>(scripts_.size())) {
    current_ = scripts_.begin();
    return;
  }
  current_ = std::prev(scripts_.end(), position + 1);
}

BuildScript& ScriptList::addNewScript() {
  BuildScript& script = scripts_.emplace_back("Untitled");
  script.appendStep(newStep(StepKind::Convert));
  current_ = std::prev(scripts_.end());
  return script;
}

bool ScriptList::removeScript(const BuildScript* script) {
  auto it = find(script);
  if (it == scripts_.end() || scripts_.size() < 2) return false;
  scripts_.erase(it);
  current_ = std::prev(scripts_.end());
  return true;
}

}  // namespace zede::wren
