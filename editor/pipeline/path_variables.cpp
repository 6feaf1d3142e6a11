/*
 * Replaces path variables in fixed-size text buffers and gathers the values they stand for. A
 * caller builds a PathValues with moduleValues or stepValues, then expandPathText finds the kind
 * of text in kOrders and runs replaceVariable once for each variable listed there, each pass
 * working on the result of the one before.
 */
#include "path_variables.h"

#include <initializer_list>
#include <string>

#include "fixed_text.h"

namespace zede::wren {

namespace {

struct VariableOrder {
  PathText kind;
  std::initializer_list<PathVariable> variables;
};

using V = PathVariable;
// The order matters: a value that itself contains a later variable of its row has that one
// replaced too, but not an earlier one. A variable missing from the row stays in the text as
// written.
const VariableOrder kOrders[] = {
    {PathText::AssemblerModuleText, {V::WrenPath, V::SrcPath, V::SrcExt, V::SrcFile}},
    {PathText::SimpleCommandLine, {V::WrenPath, V::SrcPath, V::SrcExt, V::SrcFile, V::WorkPath}},
    {PathText::ScriptArgument, {V::WrenPath, V::WorkPath, V::SrcPath, V::SrcExt, V::SrcFile}},
    {PathText::EnvironmentEntry, {V::WrenPath, V::SrcPath}},
    {PathText::StepText, {V::WrenPath, V::WorkPath, V::SrcPath, V::SrcFile, V::OutExt}},
    {PathText::StepCommand, {V::DataFile}},
};

}  // namespace

const char* pathVariableName(PathVariable variable) {
  // Indexed by the enum's value, so the names must keep the order of PathVariable.
  static const char* const kNames[] = {"$(wrenpath)", "$(workpath)", "$(srcpath)", "$(srcfile)",
                                       "$(srcext)",   "$(outext)",   "$(datafile)"};
  return kNames[static_cast<int>(variable)];
}

const std::string& PathValues::of(PathVariable variable) const {
  switch (variable) {
    case V::WrenPath: return wrenPath;
    case V::WorkPath: return workPath;
    case V::SrcPath: return srcPath;
    case V::SrcFile: return srcFile;
    case V::SrcExt: return srcExt;
    case V::OutExt: return outExt;
    case V::DataFile: return dataFile;
  }
  return wrenPath;
}

bool replaceVariable(char* text, size_t capacity, std::string_view variable, std::string_view value) {
  if (capacity == 0 || variable.empty()) return true;
  std::string result(text);
  size_t from = 0;
  for (size_t at; (at = result.find(variable, from)) != std::string::npos;) {
    // The search resumes behind the inserted value, so a value containing its own variable cannot
    // loop forever.
    result.replace(at, variable.size(), value);
    from = at + value.size();
  }
  copyText(text, capacity, result);
  // The terminator needs a byte: a buffer of 256 holds at most 255 characters whole.
  return result.size() < capacity;
}

bool expandPathText(char* text, size_t capacity, PathText kind, const PathValues& values) {
  bool whole = true;
  for (const VariableOrder& order : kOrders) {
    if (order.kind != kind) continue;
    for (PathVariable variable : order.variables)
      whole = replaceVariable(text, capacity, pathVariableName(variable), values.of(variable)) && whole;
  }
  return whole;
}

PathValues moduleValues(const std::string& wrenPath, const std::string& workPath, std::string_view mainSource,
                        const std::string& sourceDirectory) {
  PathValues values;
  values.wrenPath = wrenPath;
  values.workPath = workPath;
  values.srcPath = sourceDirectory;
  size_t dot = mainSource.rfind('.');
  // Without a dot, rfind gives npos and substr takes the whole name; "a.b.asm" gives "a.b" and the
  // extension "asm".
  values.srcFile = std::string(mainSource.substr(0, dot));
  if (dot != std::string_view::npos) values.srcExt = std::string(mainSource.substr(dot + 1));
  return values;
}

PathValues stepValues(const std::string& wrenPath, const std::string& workPath, std::string_view mainSource,
                      const std::string& sourceDirectory, const std::string& outExt) {
  PathValues values;
  values.wrenPath = wrenPath;
  values.workPath = workPath;
  values.srcPath = sourceDirectory;
  // Here "a.b.asm" gives just "a".
  values.srcFile = std::string(mainSource.substr(0, mainSource.find('.')));
  values.outExt = outExt;
  return values;
}

}  // namespace zede::wren
