/*
 * Scans source lines in order and builds the tree from them as it goes. A line that MatchMarker
 * recognises may change the current producer, section or list mode; what follows is filed under
 * that state, so the order of lines decides where text lands. An include is read by recursion at
 * the place of its line, with the same state, so a file can leave another producer current for the
 * lines after the include. The tree owns the producers and the section indexes own the sections;
 * the raw pointers here just refer to them.
 */
#include "zede_filter.h"

#include <vector>

#include "file_paths.h"
#include "help_producer.h"
#include "help_text.h"
#include "marker.h"

namespace wrenhelp {
namespace {

// The producer kind of an item marker; 0 for the other markers.
int itemKindOf(int marker) {
  switch (marker) {
    case kMarkRoutine: return kRoutineKind;
    case kMarkMacro: return kMacroKind;
    case kMarkConstant: return kConstantKind;
    case kMarkVariable: return kVariableKind;
    case kMarkTable: return kTableKind;
    default: return 0;
  }
}

}  // namespace

TZedeFilter::TZedeFilter(HelpTree& tree, const TemplateLocator& templates, const SourceFiles& files)
    : tree_(tree), templates_(templates), files_(files) {}

FilterResult TZedeFilter::ProcessFile(const std::string& path, bool followIncludes) {
  FilterResult result;
  processLines(path, followIncludes, result);
  return result;
}

bool TZedeFilter::processLines(const std::string& path, bool followIncludes, FilterResult& result) {
  std::string identity = files_.identity(path);
  // A repeated include is no failure, so the caller goes on with its next line.
  if (!reading_.insert(identity).second) return true;
  std::vector<std::string> lines;
  std::string error;
  bool read = files_.readLines(path, lines, error);
  // Runs even when the read failed, to keep the lines that were got; the read error is reported
  // afterwards, unless an include failed first.
  for (const std::string& line : lines) {
    MarkerMatch match = MatchMarker(line);
    if (match.marker == kNoMarker) {
      ordinaryLine(line, path, followIncludes, result);
      if (!result.ok) break;
    } else {
      markerLine(match.marker, match.text);
    }
  }
  // Also reached after a failed include, because the loop breaks instead of returning; otherwise a
  // later run would skip this file.
  reading_.erase(identity);
  if (!read && result.ok) {
    result.ok = false;
    result.error = error;
  }
  return result.ok;
}

void TZedeFilter::ordinaryLine(const std::string& line, const std::string& path, bool followIncludes,
                               FilterResult& result) {
  // Added before the include is followed, which may change producer_.
  if (producer_) producer_->Code.Add(line);
  if (!followIncludes || !startsWithIgnoringCase(line, ".Ins")) return;
  std::string found = findInclude(trim(std::string_view(line).substr(4)), path);
  if (!found.empty()) processLines(found, followIncludes, result);
}

// The current directory, then the including file's; a name that exists
// exactly in either wins over one that differs in letter case.
std::string TZedeFilter::findInclude(const std::string& name, const std::string& includingPath) const {
  if (name.empty()) return {};
  const std::string places[] = {name, joinPath(directoryOf(includingPath), name)};
  for (const std::string& place : places)
    if (files_.exists(place)) return place;
  for (const std::string& place : places) {
    std::string found = files_.existingIgnoringCase(place);
    if (!found.empty()) return found;
  }
  return {};
}

THTMLStringList* TZedeFilter::listOf(ListMode mode) {
  switch (mode) {
    case ListMode::In: return &producer_->In;
    case ListMode::Out: return &producer_->Out;
    case ListMode::Mod: return &producer_->Mod;
    case ListMode::None: break;
  }
  return nullptr;
}

void TZedeFilter::markerLine(int marker, const std::string& text) {
  switch (marker) {
    case kMarkTitle:
      if (!tree_.RootProducer) {
        producer_ = tree_.Own(std::make_unique<THelpProducer>(kRootKind, text, templates_));
        tree_.RootProducer = producer_;
        // A title may come after modules; its node still goes first, and the open section stays
        // open.
        tree_.AddFirst(nullptr, producer_->Title, producer_);
      }
      break;
    case kMarkModule:
      openSection(kModuleKind, text, modules_, modulesNode_, "Modules");
      break;
    case kMarkProgram:
      openSection(kProgramKind, text, programs_, programNode_, "Program");
      break;
    default:
      if (int kind = itemKindOf(marker)) {
        // Items outside any module or program belong nowhere: the line is
        // dropped, Code line included.
        if (!section_) return;
        openItem(kind, text);
      }
      break;
  }
  // Before the first producer a marker changes nothing, list mode included.
  if (!producer_) return;
  switch (marker) {
    case kMarkDescription: producer_->Description.Add(text); break;
    case kMarkInfo: producer_->Info.Add(text); break;
    case kMarkIn: listMode_ = ListMode::In; break;
    case kMarkOut: listMode_ = ListMode::Out; break;
    case kMarkMod: listMode_ = ListMode::Mod; break;
    default: break;
  }
  // \iom goes to the list chosen last, and to none while no list has been chosen.
  if (marker == kMarkIn || marker == kMarkOut || marker == kMarkMod || marker == kMarkInOutMod) {
    if (THTMLStringList* list = listOf(listMode_)) list->Add(text);
  }
  // Rebuilt from the table, so "\ROUT;R1" is stored as "\rout:R1".
  producer_->Code.Add(std::string(markerSpelling(marker)) + ":" + text);
}

void TZedeFilter::openSection(int kind, const std::string& text, SectionIndex& index, HelpNode*& groupNode,
                              const char* groupCaption) {
  if (!groupNode) groupNode = tree_.Add(nullptr, groupCaption);
  // "io" and "IO" share a section; the title given first is kept.
  std::string name = upperAnsi(shortTitleOf(text));
  auto known = index.find(name);
  if (known != index.end()) {
    section_ = known->second.get();
    producer_ = section_->Node()->Data;
    return;
  }
  producer_ = tree_.Own(std::make_unique<THelpProducer>(kind, text, templates_));
  HelpNode* node = tree_.Add(groupNode, producer_->ShortTitle, producer_);
  auto section = std::make_unique<THelpSection>(tree_, node);
  section_ = section.get();
  index.emplace(name, std::move(section));
}

// Needs section_ set, which markerLine checks before the call.
void TZedeFilter::openItem(int kind, const std::string& text) {
  producer_ = tree_.Own(std::make_unique<THelpProducer>(kind, text, templates_));
  tree_.Add(section_->CategoryFor(kind), producer_->ShortTitle, producer_);
}

}  // namespace wrenhelp
