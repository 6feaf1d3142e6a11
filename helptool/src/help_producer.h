#pragma once
// One documented thing (the whole documentation, a module, a program or an
// item): its titles, the six lists of its lines and the page it becomes.
#include <string>

#include "html_string_list.h"

namespace wrenhelp {

class TemplateLocator;

enum ProducerKind {
  kRootKind = 0, kModuleKind, kProgramKind, kRoutineKind, kMacroKind,
  kConstantKind, kVariableKind, kTableKind
};

// What a page says about its surroundings rather than about its producer.
struct PageContext {
  std::string mainTitle;     // Title of the root producer, empty without one
  std::string mainPageLink;  // replaces the MainPageLink tag
  bool escapeCode = false;   // show Code lines as source text
};

struct Page {
  bool ok = false;
  std::string text;
  std::string error;
};

class THelpProducer {
 public:
  THelpProducer(int kind, const std::string& markerText, const TemplateLocator& templates);

  int Kind;
  std::string Title;
  std::string ShortTitle;
  THTMLStringList Description, Info, In, Out, Mod, Code;
  std::string TemplatePath;  // empty: no template was found, pages are empty

  // The template is read afresh for every page.
  Page Content(const PageContext& context) const;
};

// The template file for a producer kind.
const char* templateNameFor(int kind);
std::string shortTitleOf(const std::string& markerText);
std::string titleOf(const std::string& markerText);
// The closing text of every page.
std::string footerText();

}  // namespace wrenhelp
