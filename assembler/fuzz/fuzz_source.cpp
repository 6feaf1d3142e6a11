// Source reading and expressions: the input is the source file. Each run
// writes every output there is (object, listing with cross reference,
// symbol file, error file), so that their writers see the same odd lines;
// then it checks that pass 2 taking over pass-1 results does not show.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_scratch.h"
#include "pro_builder.h"

namespace {

// Long inputs only repeat what short ones show, at a higher price per run.
constexpr std::size_t kMaxInput = 8192;

// An include file, a symbol file and a processor description, so that
// .INS, .REF and .PROC in the seeds find something.
constexpr char kInclude[] =
    "; included\r\n"
    "INCLUDED = 42\r\n"
    "INC$ = 7\r\n"
    "INCLABEL: .8 INCLUDED, INC$\r\n"
    " .IF INCLUDED .EQ. 42\r\n"
    " .16 INCLABEL+1\r\n"
    " .ENDIF\r\n"
    " .END\r\n"
    "NOT_REACHED = 1\r\n";

constexpr char kSymbols[] =
    "REFVALUE = 1234\r\n"
    "REFSET == -5\r\n"
    "UNUSEDREF = 16'7FFF\r\n";

void prepare() {
  static const bool done = [] {
    tarn::fuzz::writeScratchFile("INC.ASI", kInclude);
    tarn::fuzz::writeScratchFile("DEFS.REF", kSymbols);
    tarn::fuzz::writeScratchFile("DEMO.PRO", tarn::test::demoDescription().fileText());
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return -1;
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  if (tarn::fuzz::hasSlowFill(source)) return -1;
  prepare();
  tarn::fuzz::writeScratchFile("PROG.ASM", source);
  tarn::fuzz::assembleInScratch({"PROG.ASM", "OUT/X/L", "SYM/S", "ERR/E"});
  // A cross reference makes pass 2 assemble everything again.
  tarn::fuzz::checkPassTwoReuse({"PROG.ASM", "OUT/L", "SYM/S"}, {"OUT.MUF", "OUT.LST", "SYM.REF"});
  // Without a listing pass 2 takes over more.
  tarn::fuzz::checkPassTwoReuse({"PROG.ASM", "ERR/E"}, {"PROG.MUF", "ERR.ERR"});
  return 0;
}
