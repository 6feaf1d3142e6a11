// The object file: the header block, data records and their checksums.
#include <gtest/gtest.h>

#include "pro_builder.h"
#include "sandbox.h"

namespace tarn::test {
namespace {

// Checks the object file character by character for one small program, and the error codes for an
// immediate operand. The first test writes description and source into a Sandbox and compares all
// of PROG.MUF, so any change to a record, its order or its padding shows up there.
std::string withoutCarriageReturns(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
  return s;
}

TEST(MufOutput, WorkedExampleGivesTheDocumentedFile) {
  Sandbox box(Sandbox::Storage::Memory);
  box.write("DEMO.PRO", demoDescription().name("DEMO").revision(1).objAddrSize(2).fileText());
  box.write("PROG.ASM",
            ".PROC DEMO\n.TITLE DEMO\n.LOC 16'100\n.8 1,2,3\n.START 16'100\n.END\n");
  RunResult r = box.run({"PROG.ASM"});
  ASSERT_EQ(r.status, 0) << r.console;
  // Lengths are hexadecimal: 27 is 39, the length of the assembler's banner, and 1D is 29, the
  // padded title. The three bytes at 16'100 give start 100 and size 3.
  const std::string expected =
      "MBDEMO,1DDEMO                         .\n"
      "CO1,27ZEDE macro assembler v1.5.0 Jul 22 1999.\n"
      "CO2,27DEMO                            rev   1.\n"
      "DT19990722165031.\n"
      "AD8,2,M.\n"
      "SB1.\n"
      "ST1,A.\n"
      "ASL1,00000100.\n"
      "ASS1,00000003.\n"
      "CS.\n"
      "CO3,3ADEMO                                                      .CS.\n"
      "ASP1,00000100.\n"
      "LD010203.CS6A.\n"
      "ASG,00000100.\n"
      "ME.\n";
  EXPECT_EQ(withoutCarriageReturns(box.read("PROG.MUF")), expected);
}

TEST(MufOutput, LdaWorkedExample) {
  Assembled a = assemble(".PROC DEMO\n LDA #5\n LDA #300\n LDA 5\n", {{"DEMO.PRO", demoDescription(0x86).fileText()}});
  EXPECT_EQ(a.run.status, 0);
  std::vector<int> codes = a.errorCodes();
  // 300 does not fit a byte, error 21; "LDA 5" lacks the #, error 41.
  EXPECT_EQ(codes, (std::vector<int>{21, 41})) << a.run.console;
}

}  // namespace
}  // namespace tarn::test
