// Pass 2 repeats the statements of pass 1 with all symbols known. It may
// take over what pass 1 assembled for an instruction, but the outputs must
// be the ones of assembling every statement again.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "muf_image.h"
#include "pro_builder.h"
#include "sandbox.h"

namespace tarn::test {
namespace {

struct PassTwoCase {
  const char* name;
  std::string source;  // assembled after ".PROC T"
  std::vector<uint8_t> code;
  std::vector<int> errors{};
};

void PrintTo(const PassTwoCase& c, std::ostream* os) { *os << c.name; }

const std::string kCollidingPlain[] = {" LDA #1 ;aaaaaaaaaaaaaaaend\n", " LDA #2 ;b001242^NB|~T!Tend\n"};
// The same from the mnemonic on, as the key of a labelled line was taken.
const std::string kCollidingLabelled[] = {"LDA #1 ;aaaaaaaaaaaaaaaaend\n", "LDA #2 ;bb001018I}=:b@Njend\n"};

// Each statement under test reads a symbol or setting that differs in
// pass 2, mostly through a block that pass 1 skips and pass 2 assembles
// (every name met in pass 1 is defined in pass 2).
const PassTwoCase kCases[] = {
    // error 30 on both definitions and on the use between them
    {"ConflictFoundLaterInPassOne", "X = 5\n LDA #X\nX = 6\n", {}, {30, 30, 30}},
    // the second use is the first met again in pass 1
    {"ConflictFoundLaterAfterTheSameTextTwice", "X = 5\n LDA #X\n LDA #X\nX = 6\n", {}, {30, 30, 30, 30}},
    {"SetSymbolChanged", "Y == 1\n .IF .DEFINED. LATER\nY == 2\n .ENDIF\n LDA #Y\nLATER:\n", {0x86, 0x02}},
    {"BaseChanged", " .IF .DEFINED. LATER\n .BASE 16\n .ENDIF\n LDA #10\nLATER:\n", {0x86, 0x10}},
    // the same text twice, reading a symbol that changed between them
    {"SameTextSetSymbolChanged", "Y == 1\n LDA #Y\nY == 2\n LDA #Y\n", {0x86, 0x01, 0x86, 0x02}},
    // the same text twice, the local name in two blocks
    {"SameTextLocalNameInAnotherBlock", "A:\nL$ = 5\n LDA #L$\nB:\nL$ = 6\n LDA #L$\n", {0x86, 0x05, 0x86, 0x06}},
    // the same text twice, in two bases
    {"SameTextInAnotherBase", " LDA #10\n .BASE 16\n LDA #10\n", {0x86, 0x0A, 0x86, 0x10}},
    // a forward reference is taken in pass 2 with its value
    {"ForwardReference", " LDA #F\nF = 7\n LDA #F\n", {0x86, 0x07, 0x86, 0x07}},
    // the first line is as in pass 1, the one behind it reads a symbol that
    // is not
    {"SymbolChangedBehindALineTakenOver", "Y == 1\n .IF .DEFINED. LATER\nY == 2\n .ENDIF\n LDA #0\n LDA #Y\nLATER:\n",
     {0x86, 0x00, 0x86, 0x02}},
    // pass 2 meets the same line at the same location, in another place
    {"SameLineElsewhere", " .IF .DEFINED. LATER\n LDA #1\n LDA #3\n .ELSE\n LDA #1\n LDA #2\n .ENDIF\nLATER:\n",
     {0x86, 0x01, 0x86, 0x03}},
    // the same line once the name is a macro's
    {"SameTextAfterAMacroOfItsName", " LDA #1\n .MACRO LDA\n .8 9\n .ENDMACRO\n LDA #1\n", {0x86, 0x01, 0x09}},
    // The same where another macro is defined from the start: lines are
    // taken as plain lines then too, but not once their name is a macro's.
    // Pass 2 meets the first LDA before the macro LDA is defined again.
    // A line behind a line taken over, whose name pass 2 meets as a
    // macro's where pass 1 did not: the macro STB is defined in a block
    // only pass 2 assembles, and later in pass 1.
    {"MacroNameBehindALineTakenOver",
     " .MACRO TWICE\n .ENDMACRO\n .IF .DEFINED. LATER\n .MACRO STB\n .8 9\n .ENDMACRO\n .ENDIF\n"
     " LDA #0\n STB #1\n .IF .DEFINED. LATER\n .ELSE\n .MACRO STB\n .8 9\n .ENDMACRO\n .ENDIF\nLATER:\n",
     {0x86, 0x00, 0x09}},
    // The same where pass 1 met that line before and took it as a plain
    // line met again; here the earlier line stands before the block, and
    // is the instruction in both passes (the macro is as long as the
    // instruction, so that pass 2 meets the LDA line where pass 1 did).
    {"MacroNameOfALineMetAgainBehindALineTakenOver",
     " .MACRO TWICE\n .ENDMACRO\n STB #1\n .IF .DEFINED. LATER\n .MACRO STB\n .8 9,9\n .ENDMACRO\n .ENDIF\n"
     " .8 0\n LDA #0\n STB #1\n"
     " .IF .DEFINED. LATER\n .ELSE\n .MACRO STB\n .8 9,9\n .ENDMACRO\n .ENDIF\nLATER:\n",
     {0xD7, 0x01, 0x00, 0x86, 0x00, 0x09, 0x09}},
    {"SameTextAfterAMacroOfItsNameBesideAnother",
     " .MACRO TWICE\n LDA #3\n LDA #3\n .ENDMACRO\n LDA #1\n TWICE\n LDA #1\n .MACRO LDA\n .8 9\n .ENDMACRO\n"
     " LDA #1\n TWICE\n",
     {0x86, 0x01, 0x86, 0x03, 0x86, 0x03, 0x86, 0x01, 0x09, 0x09, 0x09}},
    // Pass 2 meets the label X before A, not after it: the local names
    // behind A are another block's. The second LDA took the result of the
    // first in pass 1, and still reads the block it stands in.
    {"SameTextTakenInABlockThatMoves",
     " .IF .DEFINED. LATER\nX:\nL$ = 7\n .ENDIF\nA:\nL$ = 5\n LDA #L$\n LDA #L$\n"
     " .IF .DEFINED. LATER\n .ELSE\nX:\nL$ = 7\n .ENDIF\nLATER:\n",
     {0x86, 0x07, 0x86, 0x07}},
    // The same, where the line taken over reads no local name and the one
    // behind it does: that one still reads the block it stands in.
    {"LocalNameBehindALineTakenInABlockThatMoves",
     " .IF .DEFINED. LATER\nX:\n .ENDIF\nA:\nL$ = 5\n LDA #0\n LDA #L$\n"
     " .IF .DEFINED. LATER\n .ELSE\nX:\nL$ = 7\n .ENDIF\nLATER:\n",
     {0x86, 0x00, 0x86, 0x07}},
    // Labelled lines that pass 2 takes behind a plain line, as it takes
    // plain ones. The local labels behind each global label are its own
    // block's, inside the lines taken and behind them:
    // L$ of A is at 4, L$ of B at 10.
    {"LabelsAndLocalLabelsBehindALineTakenOver",
     " LDA #0\nA: LDA #1\nL$: LDA #2\n LDA #L$\nB: LDA #3\nL$: LDA #4\n LDA #L$\n .8 0\n LDA #L$\n",
     {0x86, 0x00, 0x86, 0x01, 0x86, 0x02, 0x86, 0x04, 0x86, 0x03, 0x86, 0x04, 0x86, 0x0A, 0x00, 0x86, 0x0A}},
    // A label a later definition puts in conflict: pass 2 reports it on
    // each of its lines, the one behind a line taken over too.
    {"LabelInConflictBehindALineTakenOver", " LDA #0\nX: LDA #1\n LDA #2\nX: LDA #3\n", {}, {30, 30}},
    // used before its definition and behind it, at 4
    {"LabelUsedBeforeAndBehindItsLine", " LDA #X\n LDA #0\nX: LDA #1\n LDA #X\n",
     {0x86, 0x04, 0x86, 0x00, 0x86, 0x01, 0x86, 0x04}},
    // Pass 2 does not meet the local label Y$, which pass 1 defined before
    // A (in the same block of local labels): A, behind a line taken over,
    // is still the label A, at 4, and no longer met before its definition
    // once pass 2 has passed it.
    {"LabelBehindALineTakenOverAfterALabelPassTwoSkips",
     " .IF .DEFINED. LATER\n .ELSE\nY$:\n .ENDIF\n LDA #A\n LDA #0\nA: LDA #1\n .8 0\nZ = A\n LDA #Z\nLATER:\n",
     {0x86, 0x04, 0x86, 0x00, 0x86, 0x01, 0x00, 0x86, 0x04}},
    // Two lines whose text was chosen so that a multiply-and-rotate hash
    // of it comes out the same, as the keys of kept results once were:
    // only the text itself tells such lines apart.
    {"CollidingPlainLines", kCollidingPlain[0] + kCollidingPlain[1], {0x86, 0x01, 0x86, 0x02}},
    {"CollidingLabelledLines", "X: " + kCollidingLabelled[0] + "Y: " + kCollidingLabelled[1], {0x86, 0x01, 0x86, 0x02}},
    // pass 2 meets the other line of the pair where pass 1 met the first
    {"CollidingLineInPassTwo",
     " .IF .DEFINED. LATER\n" + kCollidingPlain[1] + " .ELSE\n" + kCollidingPlain[0] + " .ENDIF\nLATER:\n", {0x86, 0x02}},
};

class PassTwo : public ::testing::TestWithParam<PassTwoCase> {};

// LDA, and STB the same way, so that a line of another name can stand
// behind an LDA line.
ProBuilder passTwoDescription() {
  ProBuilder b = demoDescription();
  const uint16_t stb = b.data({0xC2, 0x23, 0x20, 0x00, 0x08, 0x01, 0xA0, 0x01,  //
                               0xC3, 0x08, 0x41, 0x01, 0x09, 0x01, 0x80, 0x00});
  b.mnemonic("STB", 0xD7, stb);
  return b;
}

TEST_P(PassTwo, AssemblesWithWhatPassTwoKnows) {
  const PassTwoCase& c = GetParam();
  for (bool reuse : {true, false}) {
    Sandbox box(Sandbox::Storage::Memory);
    box.reusePass1Results = reuse;
    box.write("T.PRO", passTwoDescription().fileText());
    box.write("PROG.ASM", " .PROC T\n" + c.source);
    RunResult r = box.run({"PROG.ASM"});
    std::vector<int> errors;
    for (const ConsoleError& e : r.errors) errors.push_back(std::stoi(e.text));
    EXPECT_EQ(errors, c.errors) << (reuse ? "reusing" : "not reusing") << "\n" << r.console;
    std::vector<uint8_t> code;
    if (box.exists("PROG.MUF"))
      for (const auto& [address, b] : decodeMufData(box.read("PROG.MUF"))) code.push_back(b);
    EXPECT_EQ(code, c.code) << (reuse ? "reusing" : "not reusing");
  }
}

INSTANTIATE_TEST_SUITE_P(Statements, PassTwo, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PassTwoCase>& info) { return info.param.name; });

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Every output of a run, by file name, and the console.
std::map<std::string, std::string> outputsOf(const std::map<std::string, std::string>& inputs,
                                             const std::vector<std::string>& args, bool reuse) {
  Sandbox box(Sandbox::Storage::Memory);
  box.reusePass1Results = reuse;
  for (const auto& [name, text] : inputs) box.write(name, text);
  std::map<std::string, std::string> out;
  out["console"] = box.run(args).console;
  for (const std::string& name : box.files())
    if (!inputs.count(name)) out[name] = box.read(name);
  return out;
}

struct SameOutputsCase {
  const char* name;
  std::map<std::string, std::string> inputs;
};

void PrintTo(const SameOutputsCase& c, std::ostream* os) { *os << c.name; }

const char kMacros[] =
    " .PROC T\n"
    " .MACRO TWICE V\n"
    "1$: LDA #V\n"
    " LDA #V+1 ; the parameter differs from call to call\n"
    " .ENDMACRO\n"
    "A: TWICE 1\n"
    "B: TWICE 2\n"
    "N == 3\n"
    " LDA #N\n"
    "N == N+1\n"
    " LDA #N \\ LDA #N+1\n"
    " LDA #FWD\n"
    "FWD = 7\n"
    " LDA #300\n"
    " LDA #.DEFINED. FWD\n"
    " LDA #5 trailing\n"
    " .INS PART.ASI\n"
    " .INS PART.ASI\n"
    " .END\n";

// No macro: the lines met again are taken whole.
const char kPlainLines[] =
    " .PROC T\n"
    " LDA #5 trailing\n"
    " LDA #5 trailing\n"
    "L: LDA #5\n"
    " LDA #5\n"
    " LDA #5\n"
    "A:\n"
    "L$: LDA #5\n"
    "B:\n"
    "L$: LDA #5\n"
    " LDA #L$\n"
    "N == 3\n"
    " LDA #N\n"
    "N == N+1\n"
    " LDA #N\n"
    " LDA #300\n"
    " LDA #300\n"
    " LDA #FWD\n"
    " LDA #FWD\n"
    " LDA #FWD\n"
    "FWD = 7\n"
    " LDA #FWD\n"
    " .INS PART.ASI\n"
    " .INS PART.ASI\n"
    " .IF .DEFINED. LATER\n"
    " .8 0\n"
    " .ENDIF\n"
    " LDA #5\n"
    " LDA #N\n"
    "LATER:\n"
    " .END\n";

// Data statements kept and met again: among instructions (a stretch goes
// on over them), behind labels, reading symbols that change, the location
// counter and a label not yet defined, checked against a .RANGE whose
// bound only pass 2 knows, and more bytes than a record holds.
std::string dataStatements() {
  std::string ones;
  for (int i = 0; i < 300; ++i) ones += i ? ",1" : "1";
  return " .PROC T\n"
         "N == 1\n"
         " LDA #1\n"
         " .8 1,2,3\n"
         "T1: .8 N,N+1\n"
         " .16 N\n"
         " LDA #1\n"
         " .8 1,2,3\n"
         " .16 APC\n"
         "N == N+1\n"
         " LDA #1\n"
         " .16 N\n"
         " .8 FWD\n"
         "FWD = 9\n"
         " .8 FWD\n"
         " .DATA.8 4\n"
         " .8 " + ones + "\n"
         " .8 " + ones + "\n"
         " .RANGE.8 -10,TOP\n"
         " .8 -5\n"
         " LDA #1\n"
         " .8 -5\n"
         "TOP = -8\n"
         " .END\n";
}

// Enough instructions for the kept results to fill more than one block.
std::string manyInstructions() {
  std::string text = " .PROC T\n";
  for (int i = 0; i < 20000; ++i) {
    if (i % 7 == 0) text += "L" + std::to_string(i) + ":";
    text += " LDA #" + std::to_string(i % 256) + "\n";
  }
  return text;
}

const SameOutputsCase kSameOutputsCases[] = {
    {"Example", {{"DEMO.ASM", readFile(EXAMPLES_DIR "/demo.asm")}, {"DEMO.PRO", readFile(EXAMPLES_DIR "/DEMO.PRO")}}},
    {"MacrosSetSymbolsErrorsIncludes",
     {{"DEMO.ASM", kMacros}, {"T.PRO", demoDescription().fileText()}, {"PART.ASI", " LDA #N\nN == N+1\n"}}},
    {"PlainLinesMetAgain",
     {{"DEMO.ASM", kPlainLines}, {"T.PRO", demoDescription().fileText()}, {"PART.ASI", " LDA #N\nN == N+1\n"}}},
    // pass 2 includes another file whose first line is the same
    {"AnotherFileInPassTwo",
     {{"DEMO.ASM", " .PROC T\n .IF .DEFINED. LATER\n .INS B.ASI\n .ELSE\n .INS A.ASI\n .ENDIF\nLATER:\n"},
      {"T.PRO", demoDescription().fileText()},
      {"A.ASI", " LDA #1\n LDA #1\n LDA #2\n LDA #3\n"},
      {"B.ASI", " LDA #1\n LDA #1\n LDA #4\n LDA #5\n"}}},
    // labels pass 2 meets in another order than pass 1; the conflict is
    // reported where pass 2 meets the second B
    {"LabelsPassOneAlone",
     {{"DEMO.ASM", " .PROC T\n .IF .DEFINED. LATER\n .ELSE\nB: LDA #1\n .ENDIF\nC: LDA #C\nB: LDA #2\nLATER:\n"},
      {"T.PRO", demoDescription().fileText()}}},
    // lines taken up to the end of the file, which reports the condition
    // left open
    {"ConditionOpenAtTheEnd",
     {{"DEMO.ASM", " .PROC T\n .IF 1\n LDA #1\n LDA #2\n\n LDA #3\n"}, {"T.PRO", demoDescription().fileText()}}},
    {"ManyInstructions", {{"DEMO.ASM", manyInstructions()}, {"T.PRO", demoDescription().fileText()}}},
    {"DataStatements", {{"DEMO.ASM", dataStatements()}, {"T.PRO", demoDescription().fileText()}}},
    // statements met again where their bytes reach the end of the address
    // space (the first ones, at another place in pass 2 than in pass 1, are
    // kept by pass 2 alone): the wrap is reported where their operands end
    {"KeptBytesAtTheEndOfTheAddressSpace",
     {{"DEMO.ASM", " .PROC T\n .IF .DEFINED. LATER\n .8 0\n .ENDIF\n LDA #30\nL: LDA #30\n .LOC 16'FFFFFFFF\n LDA #30\n"
                   " .LOC 16'FFFFFFFF\nL2: LDA #30\nLATER:\n"},
      {"T.PRO", demoDescription().fileText()}}},
    // the main source is read whole and kept for pass 2: lines ending in
    // CR LF, a line cut at a lone CR, one longer than a line may be, and a
    // last line without a line end, each met more than once
    {"LineEndsOfEveryKind",
     {{"DEMO.ASM", " .PROC T\r\n LDA #1\r\n LDA #1\n LDA #1\r\n LDA #2\r LDA #9\n LDA #2\n LDA #3 ;" +
                       std::string(1100, 'x') + "\n LDA #3 ;" + std::string(1100, 'x') + "\n LDA #1\n LDA #4"},
      {"T.PRO", demoDescription().fileText()}}},
};

class SameOutputs : public ::testing::TestWithParam<SameOutputsCase> {};

TEST_P(SameOutputs, WhetherPassTwoReusesOrNot) {
  const SameOutputsCase& c = GetParam();
  for (const char* options : {"DEMO/L/S", "DEMO/E"}) {
    const auto reusing = outputsOf(c.inputs, {"DEMO.ASM", options}, true);
    const auto assembling = outputsOf(c.inputs, {"DEMO.ASM", options}, false);
    EXPECT_EQ(reusing, assembling) << options;
    EXPECT_GE(reusing.size(), 2u) << options;  // the console and at least one output file
  }
}

INSTANTIATE_TEST_SUITE_P(Sources, SameOutputs, ::testing::ValuesIn(kSameOutputsCases),
                         [](const ::testing::TestParamInfo<SameOutputsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tarn::test
