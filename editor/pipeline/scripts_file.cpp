#include "scripts_file.h"

#include <utility>

#include "fixed_text.h"
#include "text_file.h"

namespace zede::wren {

namespace {

const char kHeader[] =
    "# Wren script file\n"
    "#\n"
    "# Build scripts: [name], then one line per step (Convert, Download, Extern, Launch), then an empty line.\n";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A step line: its first word names the kind, the rest after one separator
// is the text. Lines with another first word, or none, are dropped.
void readStep(std::string_view line, BuildScript& script) {
  size_t start = 0;
  while (start < line.size() && isBlank(line[start])) ++start;
  size_t end = start;
  while (end < line.size() && !isBlank(line[end])) ++end;
  StepKind kind;
  if (end == start || !stepKindFromName(line.substr(start, end - start), kind)) return;
  std::string_view text = end < line.size() ? line.substr(end + 1) : std::string_view{};
  script.appendStep(makeStep(kind, text));
}

}  // namespace

ScriptList::Scripts readScripts(std::string_view text) {
  ScriptList::Scripts scripts;
  BuildScript* section = nullptr;
  forEachLine(text, [&](std::string_view raw) {
    std::string_view line = withoutLineEnd(raw);
    if (!line.empty() && line[0] == '[' && !section) {
      std::string_view name = line.substr(1);
      section = &scripts.emplace_back(name.substr(0, name.find(']')));
    } else if (section && line.empty()) {
      section = nullptr;
    } else if (section) {
      // Sections end only at an empty line; a header line inside one is an
      // unknown step like any other.
      readStep(line, *section);
    }
  });
  return scripts;
}

std::string writeScripts(const ScriptList::Scripts& scripts) {
  std::string text = kHeader;
  for (const BuildScript& script : scripts) {
    text += '[';
    text += script.name();
    text += "]\n";
    for (const BuildStep& step : script.steps()) {
      const char* kind = stepKindName(static_cast<StepKind>(step.kind));
      text += kind ? kind : "";
      text += ' ';
      text += step.text;
      text += '\n';
    }
    text += '\n';
  }
  return text;
}

bool loadScripts(const std::string& path, ScriptList& list) {
  std::string text;
  if (!readTextFile(path, text)) return false;
  list.replace(readScripts(text));
  return true;
}

bool saveScripts(const std::string& path, const ScriptList& list) {
  return writeTextFile(path, writeScripts(list.scripts()));
}

}  // namespace zede::wren
