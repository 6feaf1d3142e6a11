/*
 * Gives each item kind its category node under a section, creating it at the first request and
 * returning the same node afterwards. The rule table picks the first or last place from the
 * categories that exist by then, so the captions keep one relative order however the requests
 * arrive.
 */
#include "help_section.h"

#include <initializer_list>
#include <string_view>

#include "help_producer.h"

namespace wrenhelp {
namespace {

enum Category { kConstants, kVariables, kMacros, kRoutines, kTables };
enum Place { kFirst, kLast };

// Where a new category goes depends on which others exist already: it is
// placed `whenAnyExists` if any category of `others` exists, else `otherwise`.
struct CategoryRule {
  int kind;
  std::string_view caption;
  std::initializer_list<Category> others;
  Place whenAnyExists;
  Place otherwise;
};

// Rows must stand in the order of Category, since the row number also indexes categories_. Asked
// for as Tables, Routines, Macros, the nodes end up as Macros, Routines, Tables: Routines goes
// first because Tables exists, and Macros goes first because neither Variables nor Constants does.
const CategoryRule kRules[] = {
    {kConstantKind, "Constantes", {}, kFirst, kFirst},
    {kVariableKind, "Variables", {kConstants}, kLast, kFirst},
    {kMacroKind, "Macros", {kVariables, kConstants}, kLast, kFirst},
    {kRoutineKind, "Routines", {kTables}, kFirst, kLast},
    {kTableKind, "Tables", {}, kLast, kLast},
};

}  // namespace

HelpNode* THelpSection::CategoryFor(int kind) {
  for (std::size_t category = 0; category < categories_.size(); ++category) {
    const CategoryRule& rule = kRules[category];
    if (rule.kind != kind) continue;
    if (!categories_[category]) {
      bool anyExists = false;
      for (Category other : rule.others) anyExists = anyExists || categories_[other];
      Place place = anyExists ? rule.whenAnyExists : rule.otherwise;
      std::string caption(rule.caption);
      categories_[category] = place == kFirst ? tree_.AddFirst(node_, caption) : tree_.Add(node_, caption);
    }
    return categories_[category];
  }
  // Root, module and program kinds have no row and give null.
  return nullptr;
}

}  // namespace wrenhelp
