#pragma once
// Reads ZEDE sources line by line into the documentation tree: markers open
// modules, programs and items and fill their lists, every other line goes to
// the Code list of the thing being documented, and ".Ins" lines are
// followed into the files they name.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "help_producer.h"
#include "help_section.h"
#include "help_tree.h"
#include "source_files.h"
#include "template_locator.h"

namespace wrenhelp {


struct FilterResult {
  bool ok = true;
  std::string error;  // a file that was found but could not be read
};

// One filter serves a whole run: opening another file adds to the same tree
// and indexes, and the current producer, section and list mode carry over.
class TZedeFilter {
 public:
  TZedeFilter(HelpTree& tree, const TemplateLocator& templates, const SourceFiles& files);

  // Lines read before a failure stay in the tree.
  FilterResult ProcessFile(const std::string& path, bool followIncludes);

 private:
  enum class ListMode { None, In, Out, Mod };
  using SectionIndex = std::map<std::string, std::unique_ptr<THelpSection>>;

  bool processLines(const std::string& path, bool followIncludes, FilterResult& result);
  void ordinaryLine(const std::string& line, const std::string& path, bool followIncludes,
                    FilterResult& result);
  void markerLine(int marker, const std::string& text);
  void openSection(int kind, const std::string& text, SectionIndex& index, HelpNode*& groupNode,
                   const char* groupCaption);
  void openItem(int kind, const std::string& text);
  THTMLStringList* listOf(ListMode mode);
  std::string findInclude(const std::string& name, const std::string& includingPath) const;

  HelpTree& tree_;
  const TemplateLocator& templates_;
  const SourceFiles& files_;

  THelpProducer* producer_ = nullptr;
  THelpSection* section_ = nullptr;
  ListMode listMode_ = ListMode::None;
  SectionIndex modules_;
  SectionIndex programs_;
  HelpNode* modulesNode_ = nullptr;
  HelpNode* programNode_ = nullptr;
  // A file that includes itself, directly or through others, is read once
  // on each path through the includes: an include of a file being read is
  // passed over.
  std::set<std::string> reading_;
};

}  // namespace wrenhelp
