/*
 * Checks how $(name) variables in module and script texts are replaced, and how the values for
 * them are taken from a source name. expandPathText picks the variables by the kind of text and
 * leaves the others as they stand, while replaceVariable does a single replacement within a
 * buffer's size. moduleValues and stepValues fill the PathValues that such an expansion reads.
 */
#include "path_variables.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zede::wren {
namespace {

// The values all differ, so a variable replaced by the wrong one shows in the expected text.
PathValues sample() {
  PathValues v;
  v.wrenPath = "C:\\Wren";
  v.workPath = "C:\\Temp\\work";
  v.srcPath = "C:\\src";
  v.srcFile = "main";
  v.srcExt = "asm";
  v.outExt = "MUF";
  v.dataFile = "C:\\Temp\\work\\dummy.dat";
  return v;
}

struct ExpandCase {
  PathText kind;
  const char* text;
  const char* expected;
};

class ExpandTest : public testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandTest, ReplacesTheVariablesTheTextReceives) {
  // Expansion happens in place, so the text is copied into a buffer with room for the longer
  // result.
  char text[256];
  std::strcpy(text, GetParam().text);
  expandPathText(text, GetParam().kind, sample());
  EXPECT_STREQ(GetParam().expected, text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ExpandTest,
    testing::Values(
        ExpandCase{PathText::AssemblerModuleText, "$(srcfile).$(srcext)", "main.asm"},
        ExpandCase{PathText::AssemblerModuleText, "$(srcfile) $(srcfile)", "main main"},
        ExpandCase{PathText::AssemblerModuleText, "$(SRCFILE) $(srcFile)", "$(SRCFILE) $(srcFile)"},
        // An assembler module's texts know no work directory.
        ExpandCase{PathText::AssemblerModuleText, "$(workpath)\\$(srcfile)", "$(workpath)\\main"},
        ExpandCase{PathText::SimpleCommandLine, "$(wrenpath)\\cc $(workpath)\\$(srcfile).$(srcext)",
                   "C:\\Wren\\cc C:\\Temp\\work\\main.asm"},
        ExpandCase{PathText::ScriptArgument, "$(srcpath)\\$(srcfile).$(srcext) $(outext)",
                   "C:\\src\\main.asm $(outext)"},
        ExpandCase{PathText::EnvironmentEntry, "INC=$(wrenpath);$(srcpath);$(srcfile)",
                   "INC=C:\\Wren;C:\\src;$(srcfile)"},
        // $(datafile) reaches a downloader's settings unchanged.
        ExpandCase{PathText::StepText, "FILE $(srcpath)\\$(srcfile).$(outext) $(datafile) $(srcext)",
                   "FILE C:\\src\\main.MUF $(datafile) $(srcext)"},
        ExpandCase{PathText::StepCommand, "x.exe $(datafile)", "x.exe C:\\Temp\\work\\dummy.dat"}));

// The search has to go on behind the inserted value; starting over from the front would find the
// variable in it again and again.
TEST(ReplaceVariable, AValueHoldingTheVariableIsNotExpandedAgain) {
  char text[64] = "a $(srcfile) b $(srcfile)";
  replaceVariable(text, sizeof text, "$(srcfile)", "<$(srcfile)>");
  EXPECT_STREQ("a <$(srcfile)> b <$(srcfile)>", text);
}

// The full result would be C:\Program Files\Wren\x. The buffer of 16 keeps 15 characters and the
// closing NUL, and the false return is the sign that text was lost.
TEST(ReplaceVariable, AnExpansionLongerThanTheBufferIsCut) {
  char text[16] = "$(wrenpath)\\x";
  EXPECT_FALSE(replaceVariable(text, sizeof text, "$(wrenpath)", "C:\\Program Files\\Wren"));
  EXPECT_STREQ("C:\\Program File", text);
  char fits[16] = "$(wrenpath)\\x";
  EXPECT_TRUE(replaceVariable(fits, sizeof fits, "$(wrenpath)", "C:\\Wren"));
  EXPECT_STREQ("C:\\Wren\\x", fits);
}

// For prog.v2.asm the last dot gives prog.v2 and asm, the first dot gives prog. A name without a
// dot is taken whole, and .asm leaves an empty name either way. Step values carry no source
// extension, only the output extension passed in.
TEST(SourceName, ModuleTextsCutAtTheLastDotAndStepTextsAtTheFirst) {
  struct Case {
    const char* mainSource;
    const char* moduleFile;
    const char* moduleExt;
    const char* stepFile;
  } cases[] = {
      {"prog.v2.asm", "prog.v2", "asm", "prog"},
      {"makefile", "makefile", "", "makefile"},
      {".asm", "", "asm", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mainSource);
    PathValues module = moduleValues("C:\\Wren", "C:\\work", c.mainSource, "C:\\src");
    EXPECT_EQ(c.moduleFile, module.srcFile);
    EXPECT_EQ(c.moduleExt, module.srcExt);
    PathValues step = stepValues("C:\\Wren", "C:\\work", c.mainSource, "C:\\src", "hex");
    EXPECT_EQ(c.stepFile, step.srcFile);
    EXPECT_EQ("", step.srcExt);
    EXPECT_EQ("hex", step.outExt);
    for (const PathValues* values : {&module, &step}) {
      EXPECT_EQ("C:\\Wren", values->wrenPath);
      EXPECT_EQ("C:\\work", values->workPath);
      EXPECT_EQ("C:\\src", values->srcPath);
    }
  }
}

}  // namespace
}  // namespace zede::wren
