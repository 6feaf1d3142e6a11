// Macros: definitions, calls, parameters, local names, text functions.
#include <gtest/gtest.h>

#include "expect.h"
#include "sandbox.h"

namespace tarn::test {
namespace {

// Runs short sources full of macros through assemble and checks the object bytes, the error codes
// or the console text. Three tables of cases share one parameterized test, which compares the
// bytes only when no error is expected. Limits on nesting depth and definition length have tests
// of their own, because they need generated sources and, for the length, the pass in which the run
// stopped. Tests that look at listings, expanded sources or reference files use a Sandbox instead,
// so that they can choose the options and read the files back.
struct MacroCase {
  const char* name;
  const char* source;
  std::vector<uint8_t> code;  // checked when no error is expected
  // Left empty, this means that the source must assemble without errors and that code is compared.
  std::vector<int> errors{};
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const MacroCase& c, std::ostream* os) { *os << c.name; }

class Macros : public ::testing::TestWithParam<MacroCase> {};

// Status 0 is required of the error cases too: an error in the source is reported but does not
// fail the run, unlike a fatal one, which ends with status 4.
TEST_P(Macros, Assemble) {
  const MacroCase& c = GetParam();
  Assembled a = assemble(c.source);
  EXPECT_EQ(a.run.status, 0) << a.run.console;
  EXPECT_EQ(a.errorCodes(), c.errors) << a.run.console;
  // When errors are expected, the code of a case is not looked at, as with the 1 that
  // SelfCallIsAnError lists beside error 57.
  if (c.errors.empty()) {
    EXPECT_EQ(a.code(), c.code);
  }
}

// GoogleTest accepts only letters, digits and underscores here and needs distinct names within one
// suite, so a new case has to follow both rules.
std::string caseName(const ::testing::TestParamInfo<MacroCase>& info) { return info.param.name; }

// In the first case the defaults are 1 and 2: "M ,5" gives 1 5, a bare M gives 1 2, and "M 7,8"
// replaces both. In QuotedParameterOnlyWhenWritten the default 7 does not count as written, so the
// digits are 12 for "M 2" and just 1 for M.
const MacroCase kParameterCases[] = {
    {"DefaultsFillMissingParameters", " .MACRO M,1,2\n .8 %1,%2\n .ENDMACRO\n M ,5\n M\n M 7,8\n", {1, 5, 1, 2, 7, 8}},
    {"BracketsKeepCommas", " .MACRO M\n .8 %1\n .ENDMACRO\n M <3,4>\n", {3, 4}},
    // "%1" alone would be the quoted-parameter form, hence the << in front
    {"DoubledClosingBracket", " .MACRO M\n .ASCII \"<<%1\"\n .ENDMACRO\n M <x>>y>\n", {'<', 'x', '>', 'y'}},
    {"QualifierAndItsDefault", " .MACRO M.1\n .8 %0\n .ENDMACRO\n M.9\n M 5\n", {9, 1}},
    {"BlankInsteadOfCommaDeclaresNoDefaults", " .MACRO M A,B\n .ENDMACRO\n", {}, {46}},
    {"QuotedParameterOnlyWhenWritten", " .MACRO M,7\n .8 1\"%1\"\n .ENDMACRO\n M 2\n M\n", {12, 1}},
    {"CallCountAndLevel", " .MACRO M\n .8 %MC, %ML\n .ENDMACRO\n M\n M\n", {1, 1, 2, 1}},
    {"TextVariables", " .MACRO M\n .VARMACRO 3,42\n .8 %V3\n .ENDMACRO\n M\n", {42}},
    {"CommentsAreLeftAlone", " .MACRO M\n .8 %1 ; %2 stays\n .ENDMACRO\n M 6,junk\n", {6}},
    {"TooManyParameters", " .MACRO M\n .ENDMACRO\n M 1,2,3,4,5,6,7,8,9\n", {}, {55}},
    {"UnclosedBracket", " .MACRO M\n .ENDMACRO\n M <1\n", {}, {60}},
};
INSTANTIATE_TEST_SUITE_P(Parameters, Macros, ::testing::ValuesIn(kParameterCases), caseName);

// Positions count from 1: COPY(HELLO,2,3) is ELL and POS finds L at 3, with 0 for a missing text.
// A count beyond the end is cut, so COPY from 5 - 1 = 4 for 9 characters gives LO, and a start
// beyond the end gives nothing. True is the byte FF.
const MacroCase kTextFunctionCases[] = {
    {"Length", " .MACRO M\n .8 LENGTH(%1)\n .ENDMACRO\n M HELLO\n", {5}},
    {"Copy", " .MACRO M\n .ASCII \"COPY(%1,2,3)\"\n .ENDMACRO\n M HELLO\n", {'E', 'L', 'L'}},
    {"CopyWithLengthArithmetic", " .MACRO M\n .ASCII \"COPY(%1,LENGTH(%1)-1,9)\"\n .ENDMACRO\n M HELLO\n", {'L', 'O'}},
    {"CopyBeyondTheText", " .MACRO M\n .ASCII \"<1>COPY(%1,9,2)\"\n .ENDMACRO\n M HELLO\n", {1}},
    {"Pos", " .MACRO M\n .8 POS(L,%1), POS(Z,%1)\n .ENDMACRO\n M HELLO\n", {3, 0}},
    {"EmptyAndDigit", " .MACRO M\n .8 EMPTY(%2), DIGIT(%1), HEX(%1), LETTER(%1)\n .ENDMACRO\n M 12\n",
     {0xFF, 0xFF, 0xFF, 0x00}},
    {"Upcase", " .MACRO M\n .ASCII \"UPCASE(%1)\"\n .ENDMACRO\n M abc\n", {'A', 'B', 'C'}},
    {"IfComparesTexts", " .MACRO M\n .IF %1=YES\n .8 1\n .ELSE\n .8 2\n .ENDIF\n .ENDMACRO\n M YES\n M NO\n M\n",
     {1, 2, 2}},
    {"MalformedFunction", " .MACRO M\n .8 LENGTH(%1\n .ENDMACRO\n M A\n", {}, {60}},
    {"PosWithoutComma", " .MACRO M\n .8 POS(%1)\n .ENDMACRO\n M A\n", {}, {22}},
};
INSTANTIATE_TEST_SUITE_P(TextFunctions, Macros, ::testing::ValuesIn(kTextFunctionCases), caseName);

// In LocalNamesDifferPerCall each HERE holds its own address, hence 0 and 1. In
// ExitMacroRestoresConditions the .IF is still open when .EXITMACRO leaves, and the 3 after the
// call shows that it no longer matters.
const MacroCase kStructureCases[] = {
    {"LocalNamesDifferPerCall",
     " .MACRO M\n .LOCALMACRO HERE\nHERE: .8 HERE\n .ENDMACRO\n M\n M\n", {0, 1}},
    {"ExitMacroRestoresConditions",
     " .MACRO M\n .IF 1\n .8 1\n .EXITMACRO\n .8 2\n .ENDMACRO\n M\n .8 3\n", {1, 3}},
    {"NestedCalls", " .MACRO IN\n .8 %1\n .ENDMACRO\n .MACRO OUT\n IN %1\n IN %1+1\n .ENDMACRO\n OUT 4\n", {4, 5}},
    {"DefinitionMustPrecedeTheCall", " .MACRO M\n .8 1\n .ENDMACRO\n .IF 0\n M\n .ENDIF\n M\n", {1}},
    {"SelfCallIsAnError", " .MACRO M\n .8 1\n M\n .ENDMACRO\n M\n", {1}, {57}},
    {"MacroInsideDefinition", " .MACRO M\n .MACRO N\n .ENDMACRO\n", {}, {51}},
    {"MacroWithoutName", " .MACRO\n .8 1\n .ENDMACRO\n .8 2\n", {}, {52}},
    {"NameAlreadyUsed", "M = 1\n .MACRO M\n .ENDMACRO\n", {}, {30, 50}},
    {"EndMacroOutside", " .ENDMACRO\n", {}, {53}},
    {"ExitMacroOutside", " .EXITMACRO\n", {}, {53}},
    {"VarMacroOutside", " .VARMACRO 1\n", {}, {53}},
    {"VarMacroIndex", " .MACRO M\n .VARMACRO 10\n .ENDMACRO\n M\n", {}, {5}},
    {"LocalMacroTwice", " .MACRO M\n .LOCALMACRO A\n .LOCALMACRO B\n .ENDMACRO\n", {}, {54}},
    {"LocalMacroAfterBody", " .MACRO M\n .8 1\n .LOCALMACRO B\n .ENDMACRO\n", {}, {54}},
    {"NineLocalNames", " .MACRO M\n .LOCALMACRO A,B,C,D,E,F,G,H,I\n .ENDMACRO\n", {}, {55}},
    {"MacroNameAsValue", " .MACRO M\n .ENDMACRO\n .8 M\n", {}, {6}},
    {"LayoutMacroOptions", " .LAYOUTMACRO LIST,ERROR,COMMENT,COMPRESS,REPLACE FALSE\n .LAYOUTMACRO SHOUT\n", {}, {22}},
};
INSTANTIATE_TEST_SUITE_P(Structure, Macros, ::testing::ValuesIn(kStructureCases), caseName);

TEST(MacroNesting, EleventhLevelIsAnError) {
  std::string source;
  for (int i = 1; i <= 11; ++i) {
    source += " .MACRO M" + std::to_string(i) + "\n";
    if (i < 11) source += " M" + std::to_string(i + 1) + "\n";
    source += " .8 " + std::to_string(i) + "\n .ENDMACRO\n";
  }
  // Only ten levels exist: M11 cannot be called from M10.
  source = source.substr(0, source.find(" .MACRO M11")) + " .MACRO M11\n .8 11\n .ENDMACRO\n";
  std::string defs;
  // Counting down defines M11 first and M1 last, so each macro that a body calls already exists
  // when that body is recorded.
  for (int i = 11; i >= 1; --i) {
    defs += " .MACRO M" + std::to_string(i) + "\n";
    if (i < 11) defs += " M" + std::to_string(i + 1) + "\n";
    defs += " .8 " + std::to_string(i) + "\n .ENDMACRO\n";
  }
  Assembled a = assemble(defs + " M1\n");
  EXPECT_EQ(a.errorCodes(), std::vector<int>{58}) << a.run.console;
  // M1 to M10 make ten calls at ten levels. The refused call of M11 is not counted, though its
  // definition is.
  EXPECT_NE(a.run.console.find("Macro def./calls/level: 11/10/10\n"), std::string::npos) << a.run.console;
}

TEST(MacroErrors, EndOfSourceInsideADefinitionIsFatal113) {
  Assembled a = assemble(" .MACRO M\n .8 1\n");
  EXPECT_EQ(a.run.status, 4);
  EXPECT_NE(a.run.console.find("Fatal: 113"), std::string::npos) << a.run.console;
}

TEST(MacroErrors, OverlongDefinitionIsFatal114) {
  std::string source = " .MACRO M\n";
  // Each line has 25 characters with its newline, 5000 in all, well over the limit of 4096.
  for (int i = 0; i < 200; ++i) source += " .8 1,2,3,4,5,6,7,8,9,10\n";
  Assembled a = assemble(source + " .ENDMACRO\n");
  EXPECT_EQ(a.run.status, 4);
  EXPECT_NE(a.run.console.find("Fatal: 114"), std::string::npos) << a.run.console;
}

// A definition of `length` characters: lines " .8 000...0", each stored
// with its newline, making five zero bytes when called.
std::string definitionOf(std::size_t length) {
  std::string body;
  for (int line = 0; line < 4; ++line) body += " .8 " + std::string(995, '0') + "\n";  // 1000 each
  // The last line brings the body to exactly length characters: " .8 " and the newline take 5, so
  // 4096 leaves 91 zeros. A length below 4005 would wrap around in the unsigned subtraction. The
  // .MACRO and .ENDMACRO lines are not part of the count.
  body += " .8 " + std::string(length - 4000 - 5, '0') + "\n";
  return " .MACRO M\n" + body + " .ENDMACRO\n";
}

struct DefinitionLimitCase {
  const char* name;
  std::string source;
  int fatalInPass;  // 0: assembles
};

// Prints the name only, as the source runs to thousands of characters.
void PrintTo(const DefinitionLimitCase& c, std::ostream* os) { *os << c.name; }

class DefinitionLimit : public ::testing::TestWithParam<DefinitionLimitCase> {};

// A definition holds up to 4096 characters of text, in pass 1 and when
// pass 2 records it again (AtTheLimit is recorded in both).
const DefinitionLimitCase kDefinitionLimitCases[] = {
    {"AtTheLimit", definitionOf(4096) + " M\n", 0},
    {"OverTheLimit", definitionOf(4097) + " M\n", 1},
    // pass 1 records the one at the limit, pass 2 the one over it
    {"OverTheLimitInPassTwoOnly",
     " .IF .DEFINED. LATER\n" + definitionOf(4097) + " .ELSE\n" + definitionOf(4096) + " .ENDIF\n M\nLATER:\n", 2},
};

// The console tells the pass: a fatal message after the "Pass 2" line belongs to pass 2, one
// before it or without it to pass 1.
TEST_P(DefinitionLimit, StopsOnlyBeyondIt) {
  const DefinitionLimitCase& c = GetParam();
  Assembled a = assemble(c.source);
  const std::size_t fatal = a.run.console.find("Fatal: 114");
  const std::size_t pass2 = a.run.console.find("\nPass 2\n");
  if (c.fatalInPass == 0) {
    EXPECT_EQ(a.run.status, 0) << a.run.console;
    // One zero byte for each of the five lines, however many digits it has.
    EXPECT_EQ(a.code(), std::vector<uint8_t>(5, 0));
  } else {
    EXPECT_EQ(a.run.status, 4);
    ASSERT_NE(fatal, std::string::npos) << a.run.console;
    // The first comparison is needed because npos is the largest value and means that pass 2 was
    // not reached. Comparing the result with fatalInPass == 2 checks both kinds of fatal case in
    // one line.
    EXPECT_EQ(pass2 != std::string::npos && pass2 < fatal, c.fatalInPass == 2) << a.run.console;
  }
}

INSTANTIATE_TEST_SUITE_P(Definitions, DefinitionLimit, ::testing::ValuesIn(kDefinitionLimitCases),
                         [](const ::testing::TestParamInfo<DefinitionLimitCase>& info) { return info.param.name; });

TEST(MacroErrors, ErrorsInExpansionsNameTheCallLine) {
  Assembled a = assemble(" .MACRO M\n .8 %1\n .ENDMACRO\n .8 0\n M 300\n");
  ASSERT_EQ(a.run.errors.size(), 1u) << a.run.console;
  EXPECT_EQ(a.run.errors[0].line, 5);
  EXPECT_EQ(a.run.errors[0].text, "21");
}

TEST(MacroReplace, SelfUseIsTheInstructionInReplaceMode) {
  // Without a processor the instruction of the same name is fatal 106:
  // proof that the inner M was not taken as a macro call.
  Assembled a = assemble(" .LAYOUTMACRO REPLACE TRUE\n .MACRO M\n M\n .ENDMACRO\n M\n");
  // Without REPLACE the same self call is error 57 with status 0, as SelfCallIsAnError shows.
  EXPECT_EQ(a.run.status, 4);
  EXPECT_NE(a.run.console.find("Fatal: 106"), std::string::npos) << a.run.console;
}

TEST(MacroListing, CallLinesAndExpansionMarks) {
  Sandbox box(Sandbox::Storage::Memory);
  box.write("PROG.ASM", " .MACRO M\n .8 %1\n .ENDMACRO\nL: M 1 ; first\n M 2\n");
  box.run({"PROG.ASM", "PROG/L"});
  const std::string listing = withoutCarriageReturns(box.read("PROG.LST"));
  // A call line with a label or comment stays in the listing without its call text, and the
  // expansion follows on a line of its own.
  EXPECT_NE(listing.find("0000  _                 L: ; first\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("0000  _01                .8 1\n"), std::string::npos) << listing;
  EXPECT_EQ(listing.find(" M 2\n"), std::string::npos) << "a bare call line is not listed";
  EXPECT_NE(listing.find("0001  _02                .8 2\n"), std::string::npos) << listing;
}

TEST(SystemCalls, DefinedWrittenAndLoadedBack) {
  Sandbox box(Sandbox::Storage::Memory);
  box.write("DEFS.ASM", " .SYSCALL.16 OPEN\n");
  ASSERT_EQ(box.run({"DEFS.ASM", "DEFS/S"}).status, 0);
  // The S option writes the definition in source form, which lets the .REF line below read it
  // back.
  EXPECT_EQ(withoutCarriageReturns(box.read("DEFS.REF")), ".SYSCALL.16 OPEN\n");
  ASSERT_EQ(box.run({"DEFS.ASM", "NOSYS/S3"}).status, 0);
  EXPECT_EQ(box.read("NOSYS.REF"), "") << "S3 leaves the system calls out";
  box.write("USE.ASM", " .REF DEFS\n .8 .DEFINED. OPEN\n");
  RunResult r = box.run({"USE.ASM", "/F"});
  EXPECT_EQ(r.status, 0) << r.console;
  EXPECT_NE(r.console.find("Load DEFS.REF <1 symbols>"), std::string::npos) << r.console;
  // No error means that OPEN was known after loading, so .DEFINED. could be applied to it.
  EXPECT_TRUE(r.errors.empty()) << r.console;
}

TEST(SystemCalls, ACallAssemblesDataOfItsWidthNamedAfterIt) {
  // The body is the data pseudo-instruction of the width with the call's
  // name followed by the first parameter as its operand.
  Assembled a = assemble(" .SYSCALL.16 SYS\nSYSOPEN = 16'1234\n SYS OPEN\n SYS\n");
  EXPECT_EQ(a.errorCodes(), std::vector<int>{6}) << a.run.console;  // a macro name used as a value
  // The call without a parameter is left out here, so that the bytes can be compared. SYS and OPEN
  // join to SYSOPEN, whose value 16'1234 is stored as 12 34.
  Assembled b = assemble(" .SYSCALL.16 SYS\nSYSOPEN = 16'1234\n SYS OPEN\n");
  EXPECT_EQ(b.code(), (std::vector<uint8_t>{0x12, 0x34})) << b.run.console;
}

// The first line lacks the width and the second the name, both error 22.
TEST(SystemCalls, SuffixAndNameAreRequired) {
  Assembled a = assemble(" .SYSCALL OPEN\n .SYSCALL.8\n .SYSCALL.8 X\n .SYSCALL.8 X\n");
  // Both definitions of X are shown: the name is in error from the first pass on.
  EXPECT_EQ(a.errorCodes(), (std::vector<int>{22, 22, 50, 50})) << a.run.console;
}

TEST(ExpandedSource, CompressAndMacroLines) {
  Sandbox box(Sandbox::Storage::Memory);
  box.write("PROG.ASM",
            " .LAYOUTMACRO COMPRESS\n .MACRO M\n .8   %1 ; c\n .ENDMACRO\n M    4\n"
            " .ASCII \"a  b\"   ; kept\n; only a comment\n");
  box.run({"PROG.ASM", "PROG/C"});
  // Only the expansion and the .ASCII line are written, not the definition or the call. Runs of
  // blanks shrink and comments go, even the one reading "kept", but the two blanks inside the
  // quotes must survive.
  EXPECT_EQ(withoutCarriageReturns(box.read("PROG.ASC")), ".8 4\n.ASCII \"a  b\"\n");
}

TEST(ExpandedSource, ListErrorAndCommentOptions) {
  Sandbox box(Sandbox::Storage::Memory);
  box.write("PROG.ASM",
            " .LAYOUTMACRO LIST,ERROR,COMMENT\n"
            " .MACRO M\n .8 %1 ; note\n .ENDMACRO\n"
            " .MACRO N\n .8 %1\n .ENDMACRO\n"
            " M 4\n"
            "L: N 300\n");
  box.run({"PROG.ASM", "PROG/C", "PROG/L"});
  // LIST turns a call into a comment that keeps its label, COMMENT keeps "; note", and ERROR adds
  // the caret line below the faulty statement, right behind its 7 characters.
  EXPECT_EQ(withoutCarriageReturns(box.read("PROG.ASC")),
            " ; MACRO M 4\n"
            " .8 4 ; note\n"
            "L: ; MACRO N 300\n"
            " .8 300\n"
            "       ^ 21\n"
            "\n");
  const std::string listing = withoutCarriageReturns(box.read("PROG.LST"));
  // The address is 0001 because "M 4" has already emitted one byte.
  EXPECT_NE(listing.find("0001  _                 L: ; MACRO N 300\n"), std::string::npos) << listing;
}

}  // namespace
}  // namespace tarn::test
