// The slots of the three handlers other than colouring and input files:
// header keys, line attachments, the windows they ask for and the build.
#include <gtest/gtest.h>

#include "document.h"
#include "handler_windows.h"
#include "language_assembler.h"
#include "language_c.h"
#include "language_registry.h"
#include "language_text.h"
#include "module_runner.h"
#include "open_documents.h"
#include "test_support.h"

namespace zede::wren::test {
namespace {

// Records what the handlers ask of the window layer.
struct RecordingWindows : HandlerWindows {
  // Setting the name here plays the part of a user's choice, so a test can tell that the handler
  // passed itself. Returning the parent lets the test see that the handler gives back the handle
  // it got.
  WindowHandle createModulePage(WindowHandle parent, int dialogId,
                                LanguageHandler& handler) override {
    pages.push_back(dialogId);
    handler.setModuleName("CHOSEN");
    return parent;
  }
  // The flag becomes part of the recorded string, so one comparison checks both the text and
  // whether an update was asked for.
  void showModuleItem(WindowHandle, TreeItemHandle, bool update, const std::string& text) override {
    items.push_back(text + (update ? " (update)" : ""));
  }
  std::vector<int> pages;
  std::vector<std::string> items;
};

// Records the module runs the build slot asks for and answers what the
// test set.
struct RecordingModules : ModuleRunner {
  // The language is kept by address, so a test can check that the very description object was
  // passed, not one that merely looks like it. The strings are copies.
  struct Run {
    ModuleRunKind kind;
    const LanguageInfo* language;
    std::string moduleName, mainSource, sourceDirectory;
  };
  int32_t runModule(ModuleRunKind kind, const LanguageInfo& language, const std::string& moduleName,
                    const std::string& mainSource, const std::string& sourceDirectory,
                    std::string& out) override {
    runs.push_back({kind, &language, moduleName, mainSource, sourceDirectory});
    out = result;
    return answer;
  }
  std::vector<Run> runs;
  std::string result;
  int32_t answer = 0;
};

// What the handlers are given, joined to the recorders a test reads afterwards. tools refers to
// the two members above it, so a Tools must outlive the handlers made from it, and a copy would
// still refer to the recorders of the original.
struct Tools {
  RecordingModules modules;
  RecordingWindows windows;
  ModuleHandlerTools tools{modules, windows};
};

// A refused key must leave the module name as it was, which is why the names are read again after
// the refusals.
TEST(HeaderKeys, EachBuildableLanguageAcceptsItsOwnKeyInUpperCaseOnly) {
  Tools made;
  LanguageAssembler assembler(made.tools);
  LanguageC c(made.tools);
  LanguageText text;
  EXPECT_TRUE(assembler.acceptHeaderKey("PROC", "HC11"));
  EXPECT_EQ(assembler.moduleName(), "HC11");
  EXPECT_FALSE(assembler.acceptHeaderKey("proc", "Z80"));
  EXPECT_FALSE(assembler.acceptHeaderKey("COMPILER", "Z80"));
  EXPECT_EQ(assembler.moduleName(), "HC11");
  EXPECT_TRUE(c.acceptHeaderKey("COMPILER", "SDCC"));
  EXPECT_FALSE(c.acceptHeaderKey("PROC", "x"));
  EXPECT_EQ(c.moduleName(), "SDCC");
  EXPECT_FALSE(text.acceptHeaderKey("PROC", "x"));
  // The key is accepted although its value is too long: of the 23 characters the first 15 are
  // kept.
  EXPECT_TRUE(assembler.acceptHeaderKey("PROC", "A_VERY_LONG_MODULE_NAME"));
  EXPECT_EQ(assembler.moduleName(), "A_VERY_LONG_MOD");
}

// The three handlers append to one string in turn, so the result also shows that none clears what
// was there and that the text handler adds nothing. ZEDE and GCC are the names the handlers start
// with.
TEST(HeaderKeys, WrittenAsCommentLinesWithCarriageReturns) {
  Tools made;
  LanguageAssembler assembler(made.tools);
  LanguageC c(made.tools);
  LanguageText text;
  std::string header;
  assembler.writeHeaderKeys(header);
  c.writeHeaderKeys(header);
  text.writeHeaderKeys(header);
  EXPECT_EQ(header, ";   PROC ZEDE\r\n;   COMPILER GCC\r\n");
}

// One line in a document of the given name. The name matters because its extension decides the
// language that reads the line. When kind is 0 the text is not looked at.
struct AttachmentCase {
  const char* name;
  const char* line;
  int kind;  // 0: none
  const char* text;
};

class LineAttachments : public ::testing::TestWithParam<AttachmentCase> {};

TEST_P(LineAttachments, FromTheLinesOfEachLanguage) {
  const AttachmentCase& c = GetParam();
  Document document;
  fill(document, c.name, c.line);
  const LineAttachment* attachment = document.findAttachment(0);
  // Without an attachment there is nothing to compare, so the case ends before the pointer is
  // used.
  if (c.kind == 0) {
    EXPECT_EQ(attachment, nullptr) << c.line;
    return;
  }
  // Fatal on failure, since the checks after it read through the pointer.
  ASSERT_NE(attachment, nullptr) << c.line;
  EXPECT_EQ(attachment->kind, c.kind) << c.line;
  EXPECT_EQ(attachment->text, c.text) << c.line;
}

// The directive may follow blanks and be in either letter case, but not follow another word, as in
// "x .ins a.asi". The text is the next word only, so ".title First words" gives "First", and a
// comment sign in its place counts as no text. For C the quotes are dropped while the angle
// brackets stay. The last case repeats the first line under a .txt name and gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineAttachments,
    ::testing::Values(
        AttachmentCase{"/x/a.asm", ".ins defs.asi", kAttachInsert, "defs.asi"},
        AttachmentCase{"/x/a.asm", "  \t.INS\tdefs.asi ; the definitions", kAttachInsert, "defs.asi"},
        AttachmentCase{"/x/a.asm", ".ref sym.ref", kAttachReference, "sym.ref"},
        AttachmentCase{"/x/a.asm", ".Proc 68HC11", kAttachProcessor, "68HC11"},
        AttachmentCase{"/x/a.asm", ".title First words", kAttachTitle, "First"},
        AttachmentCase{"/x/a.asm", ".ins", 0, ""},
        AttachmentCase{"/x/a.asm", ".ins ;x", 0, ""},
        AttachmentCase{"/x/a.asm", ".org $100", 0, ""},
        AttachmentCase{"/x/a.asm", "x .ins a.asi", 0, ""},
        AttachmentCase{"/x/a.c", "#include \"defs.h\"", kAttachInsert, "defs.h"},
        AttachmentCase{"/x/a.c", "#include <stdio.h>", kAttachInsert, "<stdio.h>"},
        AttachmentCase{"/x/a.c", "  #  INCLUDE  \"a.h\" // c", kAttachInsert, "a.h"},
        AttachmentCase{"/x/a.c", "#include", 0, ""},
        AttachmentCase{"/x/a.c", "#define X 1", 0, ""},
        AttachmentCase{"/x/a.txt", ".ins defs.asi", 0, ""}),
    [](const ::testing::TestParamInfo<AttachmentCase>& info) {
      // Test names may hold only letters, digits and underscores and must differ, so the index is
      // used rather than the line.
      return "Case" + std::to_string(info.index);
    });

TEST(HandlerWindows, PagesAndTreeItemsOfEachLanguage) {
  Tools made;
  LanguageAssembler assembler(made.tools);
  LanguageC c(made.tools);
  LanguageText text;
  NoHandlerWindows none;
  // Its address serves as a window handle that is only passed along and compared, never used as a
  // window.
  int parent = 0;
  EXPECT_EQ(LanguageAssembler({made.modules, none}).createSettingsPage(&parent, nullptr), nullptr);
  RecordingWindows& windows = made.windows;
  EXPECT_EQ(assembler.createSettingsPage(&parent, nullptr), &parent);
  EXPECT_EQ(c.createSettingsPage(&parent, nullptr), &parent);
  EXPECT_EQ(text.createSettingsPage(&parent, nullptr), nullptr);
  EXPECT_EQ(windows.pages, (std::vector<int>{139, 1547}));
  EXPECT_EQ(assembler.moduleName(), "CHOSEN");
  // The recorder renamed both handlers when their pages were made, so the names are set back
  // before the tree texts are checked.
  assembler.setModuleName("ZEDE");
  c.setModuleName("GCC");
  assembler.showInTree(nullptr, nullptr, false);
  c.showInTree(nullptr, nullptr, true);
  text.showInTree(nullptr, nullptr, false);
  EXPECT_EQ(windows.items, (std::vector<std::string>{"Syntax: ZEDE", "Compiler: GCC (update)"}));
}

// Case is ignored, so "hc11" selects index 1. The unknown "6502" falls back to index 2, the last
// of three, and an empty list gives -1, no selection.
TEST(HandlerWindows, TheModulePageSelectsTheNamedModuleElseTheLast) {
  std::vector<std::string> names{"ZEDE", "HC11", "Z80"};
  EXPECT_EQ(initialModuleSelection(names, "hc11"), 1);
  EXPECT_EQ(initialModuleSelection(names, "6502"), 2);
  EXPECT_EQ(initialModuleSelection({}, "ZEDE"), -1);
}

// Goes through a registry made with the recording tools, so the handlers that documents get from
// it report to the same recorder. The runner's answer and result text must come back unchanged,
// and the second answer of 3 shows that the number is not fixed by the handler.
TEST(Build, TheBuildableLanguagesHandTheirModuleToTheirRunner) {
  Tools made;
  LanguageRegistry languages(made.tools);
  RecordingModules& pipeline = made.modules;
  pipeline.result = "work\\prog.muf\n8";
  pipeline.answer = 0;
  Document document;
  fill(document, "/src/prog.asm", "NOP", languages);
  document.handler()->setModuleName("HC11");
  std::string result;
  EXPECT_EQ(document.handler()->build(document, "prog.asm", result, "/src"), 0);
  EXPECT_EQ(result, "work\\prog.muf\n8");

  pipeline.answer = 3;
  Document c;
  fill(c, "/src/main.c", "int x;", languages);
  EXPECT_EQ(c.handler()->build(c, "main.c", result, "/src"), 3);

  // Stops the test here if a run is absent, because the lines below index both entries.
  ASSERT_EQ(pipeline.runs.size(), 2u);
  EXPECT_EQ(pipeline.runs[0].kind, ModuleRunKind::Assembler);
  EXPECT_EQ(pipeline.runs[0].language, &kAssemblerInfo);
  EXPECT_EQ(pipeline.runs[0].moduleName, "HC11");
  EXPECT_EQ(pipeline.runs[0].mainSource, "prog.asm");
  EXPECT_EQ(pipeline.runs[0].sourceDirectory, "/src");
  EXPECT_EQ(pipeline.runs[1].kind, ModuleRunKind::Compiler);
  // The test never names a module for the C document, so this is the one its handler starts with.
  EXPECT_EQ(pipeline.runs[1].moduleName, "GCC");
  EXPECT_EQ(pipeline.runs[1].language, &kCInfo);
  EXPECT_EQ(pipeline.runs[1].mainSource, "main.c");
}

// The two languages fail with different codes and texts. The same result string is used for both
// builds, so the second message must replace the first.
TEST(Build, WithoutTheEditorsLanguagesABuildFindsNoModule) {
  Document assembler, c;
  fill(assembler, "/src/prog.asm", "NOP");
  fill(c, "/src/main.c", "int x;");
  std::string result;
  EXPECT_EQ(assembler.handler()->build(assembler, "prog.asm", result, "/src"), -2);
  EXPECT_EQ(result, "Could not execute assembler");
  EXPECT_EQ(c.handler()->build(c, "main.c", result, "/src"), -1);
  EXPECT_EQ(result, "Invalid compiler name");
}

// Text answers -1 to both requests, which keeps a refusal apart from a count of files.
TEST(Build, TextCannotBeBuilt) {
  Document document;
  fill(document, "/src/notes.txt", "words");
  std::vector<InputFile> files{{"stale", 0}};
  std::string directory;
  OpenDocuments documents{testLanguages()};
  EXPECT_EQ(document.handler()->collectInputFiles(document, documents, files, directory), -1);
  std::string result;
  EXPECT_EQ(document.handler()->build(document, "notes.txt", result, "/src"), -1);
  EXPECT_EQ(result, "Invalid format handler");
}

}  // namespace
}  // namespace zede::wren::test
