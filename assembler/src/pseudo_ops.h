#pragma once
// The pseudo-instructions, dispatched by name through one table.
#include <string>

#include "assembly.h"

namespace tarn {

struct PseudoOps {
  using Handler = void (*)(Assembly&);
  struct Entry {
    const char* name;
    Handler handler;
    bool acceptsLabel;
  };
  static const Entry* find(const std::string& name);

  // Shared operand readers. A size suffix is .8, .16 or .32; returns its
  // byte count, 0 when no suffix starts here, -1 for a bad one.
  static int readSizeSuffix(Assembly& a);
  static bool readString(Assembly& a, std::string& bytes);
  static void emitString(Assembly& a, const std::string& bytes);
  static bool requireBlank(Assembly& a);
  // A blank, then TRUE or FALSE (error 22 otherwise).
  static bool readTrueFalse(Assembly& a, bool& setting);
  static std::string statementText(Assembly& a);
  static void setTitleText(Assembly& a, Assembly::TitleField field, const char* keyword);

  // conditional assembly and the end (pseudo_conditional.cpp)
  static void ifOp(Assembly& a);
  static void elseOp(Assembly& a);
  static void endifOp(Assembly& a);
  static void endOp(Assembly& a);

  // location counter (pseudo_location.cpp)
  static void loc(Assembly& a);
  static void align(Assembly& a);
  static void even(Assembly& a);
  static void odd(Assembly& a);
  static void blk(Assembly& a);
  static void apc(Assembly& a);
  static void start(Assembly& a);
  static void base(Assembly& a);

  // data (pseudo_data.cpp)
  static void data(Assembly& a);
  static void fill(Assembly& a);
  static void range(Assembly& a);
  static void ascii(Assembly& a);
  static void asciz(Assembly& a);
  static void ascize(Assembly& a);
  static void string(Assembly& a);

  // listing, layout and messages (pseudo_layout.cpp)
  static void error(Assembly& a);
  static void message(Assembly& a);
  static void title(Assembly& a);
  static void chap(Assembly& a);
  static void page(Assembly& a);
  static void list(Assembly& a);
  static void endlist(Assembly& a);
  static void listif(Assembly& a);
  static void layout(Assembly& a);

  // macros (macro_processor.cpp)
  static void macro(Assembly& a);
  static void localmacro(Assembly& a);
  static void endmacro(Assembly& a);
  static void exitmacro(Assembly& a);
  static void varmacro(Assembly& a);
  static void layoutmacro(Assembly& a);
  static void syscall(Assembly& a);

  // inputs (include_files.cpp, processor_directives.cpp)
  static void ins(Assembly& a);
  static void ref(Assembly& a);
  static void proc(Assembly& a);
  static void procset(Assembly& a);
  static void procval(Assembly& a);
};

}  // namespace tarn
