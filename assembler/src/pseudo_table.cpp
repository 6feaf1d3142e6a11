/*
 * Maps the name of a pseudo-instruction to its handler and to whether it accepts a label. The
 * entries stand in one constant array, and find() looks them up through an index built from it on
 * first use. The caller gets a pointer into the array, or null for an unknown name, and calls the
 * handler itself.
 */
#include <map>
#include <string_view>

#include "pseudo_ops.h"

namespace tarn {
namespace {

// The label flag is true just for the entries that place data or reserve room: BLK, DATA, FILL and
// the four string forms. A new pseudo-instruction needs a line here to be found by name.
const PseudoOps::Entry kPseudoOps[] = {
    {"IF", PseudoOps::ifOp, false},       {"ELSE", PseudoOps::elseOp, false},
    {"ENDIF", PseudoOps::endifOp, false}, {"END", PseudoOps::endOp, false},
    {"INS", PseudoOps::ins, false},       {"REF", PseudoOps::ref, false},
    {"PROC", PseudoOps::proc, false},     {"PROCSET", PseudoOps::procset, false},
    {"PROCVAL", PseudoOps::procval, false},
    {"LOC", PseudoOps::loc, false},       {"ALIGN", PseudoOps::align, false},
    {"EVEN", PseudoOps::even, false},     {"ODD", PseudoOps::odd, false},
    {"BLK", PseudoOps::blk, true},        {"APC", PseudoOps::apc, false},
    {"START", PseudoOps::start, false},   {"BASE", PseudoOps::base, false},
    {"DATA", PseudoOps::data, true},      {"FILL", PseudoOps::fill, true},
    {"RANGE", PseudoOps::range, false},   {"ASCII", PseudoOps::ascii, true},
    {"ASCIZ", PseudoOps::asciz, true},    {"ASCIZE", PseudoOps::ascize, true},
    {"STRING", PseudoOps::string, true},  {"ERROR", PseudoOps::error, false},
    {"MESSAGE", PseudoOps::message, false}, {"TITLE", PseudoOps::title, false},
    {"CHAP", PseudoOps::chap, false},     {"PAGE", PseudoOps::page, false},
    {"LIST", PseudoOps::list, false},     {"ENDLIST", PseudoOps::endlist, false},
    {"LISTIF", PseudoOps::listif, false}, {"LAYOUT", PseudoOps::layout, false},
    {"MACRO", PseudoOps::macro, false},   {"LOCALMACRO", PseudoOps::localmacro, false},
    {"ENDMACRO", PseudoOps::endmacro, false}, {"EXITMACRO", PseudoOps::exitmacro, false},
    {"VARMACRO", PseudoOps::varmacro, false}, {"LAYOUTMACRO", PseudoOps::layoutmacro, false},
    {"SYSCALL", PseudoOps::syscall, false},
};

}  // namespace

// Kept outside the table, so find() never returns it; it shares the handler and label flag of
// DATA.
const PseudoOps::Entry PseudoOps::dataShorthand = {"", PseudoOps::data, true};

const PseudoOps::Entry* PseudoOps::find(const std::string& name) {
  // Every statement of a source passes here; a map keeps that cheap.
  static const std::map<std::string_view, const Entry*> byName = [] {
    std::map<std::string_view, const Entry*> m;
    // The keys are views of string literals and the values point into a static array, so both
    // outlive the map. emplace keeps the first entry if a name is listed twice.
    for (const Entry& e : kPseudoOps) m.emplace(e.name, &e);
    return m;
  }();
  // The comparison is exact, so names must arrive in upper case and without the dot.
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

}  // namespace tarn
