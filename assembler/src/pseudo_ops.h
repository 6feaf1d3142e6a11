#pragma once
// The pseudo-instructions, dispatched by name through one table.
#include <string>

#include "line_buffer.h"
#include "pseudo_parts.h"

namespace tarn {

struct PseudoOps {
  using Handler = void (*)(PseudoParts&);
  struct Entry {
    const char* name;
    Handler handler;
    bool acceptsLabel;
  };
  static const Entry* find(const std::string& name);
  // `.8`, `.16` and `.32` written as the statement itself.
  static const Entry dataShorthand;

  // Shared operand readers. A size suffix is .8, .16 or .32; returns its
  // byte count, 0 when no suffix starts here, -1 for a bad one.
  static int readSizeSuffix(PseudoParts& p);
  static bool readString(PseudoParts& p, std::string& bytes);
  static void emitString(PseudoParts& p, const std::string& bytes);
  static bool requireBlank(PseudoParts& p);
  // A blank, then TRUE or FALSE (error 22 otherwise).
  static bool readTrueFalse(PseudoParts& p, bool& setting);
  static std::string statementText(PseudoParts& p);
  static void setTitleText(PseudoParts& p, Listing::TitleField field, const char* keyword);

  // conditional assembly and the end (pseudo_conditional.cpp)
  static void ifOp(PseudoParts& p);
  static void elseOp(PseudoParts& p);
  static void endifOp(PseudoParts& p);
  static void endOp(PseudoParts& p);

  // location counter (pseudo_location.cpp)
  static void loc(PseudoParts& p);
  static void align(PseudoParts& p);
  static void even(PseudoParts& p);
  static void odd(PseudoParts& p);
  static void blk(PseudoParts& p);
  static void apc(PseudoParts& p);
  static void start(PseudoParts& p);
  static void base(PseudoParts& p);

  // data (pseudo_data.cpp)
  static void data(PseudoParts& p);
  static void fill(PseudoParts& p);
  static void range(PseudoParts& p);
  static void ascii(PseudoParts& p);
  static void asciz(PseudoParts& p);
  static void ascize(PseudoParts& p);
  static void string(PseudoParts& p);

  // listing, layout and messages (pseudo_layout.cpp)
  static void error(PseudoParts& p);
  static void message(PseudoParts& p);
  static void title(PseudoParts& p);
  static void chap(PseudoParts& p);
  static void page(PseudoParts& p);
  static void list(PseudoParts& p);
  static void endlist(PseudoParts& p);
  static void listif(PseudoParts& p);
  static void layout(PseudoParts& p);

  // macros (macro_processor.cpp)
  static void macro(PseudoParts& p);
  static void localmacro(PseudoParts& p);
  static void endmacro(PseudoParts& p);
  static void exitmacro(PseudoParts& p);
  static void varmacro(PseudoParts& p);
  static void layoutmacro(PseudoParts& p);
  static void syscall(PseudoParts& p);

  // inputs (include_files.cpp, processor_directives.cpp)
  static void ins(PseudoParts& p);
  static void ref(PseudoParts& p);
  static void proc(PseudoParts& p);
  static void procset(PseudoParts& p);
  static void procval(PseudoParts& p);
};

}  // namespace tarn
