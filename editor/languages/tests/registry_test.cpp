// The languages, their descriptions and which handler a file name gets.
#include <gtest/gtest.h>

#include "document.h"
#include "language_handler.h"
#include "language_registry.h"
#include "open_documents.h"
#include "test_support.h"

namespace zede::wren::test {
namespace {

// The order matters because other code names a language by its index: 0, 1 and 2 here are what
// setLanguage takes in the tests below. An unknown id gives -1.
TEST(Registry, HoldsAssemblerCAndTextInThatOrder) {
  LanguageRegistry languages;
  ASSERT_EQ(languages.count(), 3);
  EXPECT_EQ(languages.at(0).info().id, kLanguageAssembler);
  EXPECT_EQ(languages.at(1).info().id, kLanguageC);
  EXPECT_EQ(languages.at(2).info().id, kLanguageText);
  EXPECT_EQ(languages.indexOf(kLanguageText), 2);
  EXPECT_EQ(languages.indexOf(99), -1);
  for (int i = 0; i < languages.count(); ++i)
    EXPECT_EQ(languages.at(i).createHandler()->info().id, languages.at(i).info().id);
}

// A null pointer, not an empty string, marks what a language lacks: block comments for the
// assembler, a line comment for C, a module file for text.
TEST(Registry, TheDescriptionsOfTheLanguages) {
  EXPECT_STREQ(kAssemblerInfo.name, "Assembler");
  EXPECT_STREQ(kAssemblerInfo.lineComment, ";");
  EXPECT_EQ(kAssemblerInfo.blockCommentOpen, nullptr);
  EXPECT_STREQ(kAssemblerInfo.extensions, ".asm;.asi;.def;.lst;.bas");
  EXPECT_STREQ(kAssemblerInfo.fileFilter,
               "Assembler files (*.asm, *.asi)\n*.asm;*.asi\nReference files (*.ref)\n*.ref\n"
               "Listing files (*.lst)\n*.lst\n");
  EXPECT_EQ(kAssemblerInfo.modulePage, 142);
  EXPECT_STREQ(kAssemblerInfo.moduleFile, "LangAsm");
  EXPECT_EQ(kAssemblerInfo.buildable, 1);

  EXPECT_STREQ(kCInfo.name, "C/C++");
  EXPECT_STREQ(kCInfo.blockCommentOpen, "/*");
  EXPECT_STREQ(kCInfo.blockCommentClose, "*/");
  EXPECT_EQ(kCInfo.lineComment, nullptr);
  EXPECT_EQ(kCInfo.modulePage, 1549);
  EXPECT_STREQ(kCInfo.moduleFile, "LangC");

  EXPECT_STREQ(kTextInfo.name, "Text");
  EXPECT_EQ(kTextInfo.buildable, 0);
  EXPECT_EQ(kTextInfo.moduleFile, nullptr);
  EXPECT_STREQ(kTextInfo.fileFilter, "Text files (*.txt, *.doc)\n*.txt;*.doc\n");
}

struct NameCase {
  const char* path;
  int language;  // registry index, -1 for none
};

class Identification : public ::testing::TestWithParam<NameCase> {};

// Checks the same path twice, first against the registry alone and then through a document. The
// document is new and has no handler yet, so a name no language claims must leave it without one.
TEST_P(Identification, TheFirstLanguageWhoseExtensionMatches) {
  LanguageRegistry languages;
  EXPECT_EQ(languages.identify(GetParam().path), GetParam().language) << GetParam().path;
  OpenDocuments documents{languages};
  Document& document = documents.create();
  document.setName(GetParam().path);
  EXPECT_EQ(documents.identifyLanguage(document), GetParam().language >= 0);
  if (GetParam().language < 0)
    EXPECT_EQ(document.handler(), nullptr);
  else
    EXPECT_EQ(document.handler()->info().id, languages.at(GetParam().language).info().id);
}

// Only the last extension counts, so archive.tar.c is C and x.asm.bak is nothing. It must match
// whole, which keeps x.bak apart from .bas, and a dot in a folder name, as in C:\dir.asm\file, is
// no extension. Letter case is ignored.
INSTANTIATE_TEST_SUITE_P(
    Names, Identification,
    ::testing::Values(NameCase{"PROG.ASM", 0}, NameCase{"prog.Asm", 0}, NameCase{"x.bas", 0},
                      NameCase{"C:\\src\\lib.ASI", 0}, NameCase{"notes.doc", 2},
                      NameCase{"read.TXT", 2}, NameCase{"x.bak", -1}, NameCase{"archive.tar.c", 1},
                      NameCase{"main.cpp", 1}, NameCase{"x.h", 1}, NameCase{"Makefile", -1},
                      NameCase{"C:\\dir.asm\\file", -1}, NameCase{"x.asm.bak", -1},
                      NameCase{"x.", -1}));

// Changing the language of an untitled document replaces the extension rather than adding a second
// one. Taking the language away removes the handler but leaves the name as it was.
TEST(Naming, AnUntitledDocumentTakesTheDefaultExtensionOfItsLanguage) {
  LanguageRegistry languages;
  OpenDocuments documents{languages};
  Document& document = documents.create();
  std::string base = document.name();
  documents.setLanguage(document, 0);
  EXPECT_EQ(document.name(), base + ".asm");
  documents.setLanguage(document, 1);
  EXPECT_EQ(document.name(), base + ".c");
  documents.setLanguage(document, kNoLanguage);
  EXPECT_EQ(document.handler(), nullptr);
  EXPECT_EQ(document.name(), base + ".c");
}

// Every document an editor makes takes its next number, an opened file (and
// one that could not be read) too; another editor counts on its own.
TEST(Naming, TheDocumentsOfOneEditorAreNumberedInTurn) {
  ScratchDir dir;
  writeFile(dir.file("a.txt"), "x\n");
  LanguageRegistry languages;
  OpenDocuments documents{languages};
  EXPECT_EQ(documents.create().name(), "Untitled1");
  Document* opened = documents.open(dir.file("a.txt"));
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->documentNumber(), 2u);
  // The failed opening still uses up number 3, so the next document is Untitled4.
  EXPECT_EQ(documents.open(dir.file("missing.txt")), nullptr);
  Document& third = documents.create();
  EXPECT_EQ(third.name(), "Untitled4");
  EXPECT_EQ(third.documentNumber(), 4u);
  OpenDocuments another{languages};
  EXPECT_EQ(another.create().name(), "Untitled1");
}

// The module name lives in the handler, so replacing the handler on each rename would lose the
// user's choice. It is replaced only when another language claims the name: a.asm to b.asi keeps
// HC11, while b.c brings a C handler with its own GCC.
TEST(Naming, IdentifyingTheSameLanguageKeepsTheHandlerAndItsModule) {
  LanguageRegistry languages;
  OpenDocuments documents{languages};
  Document& document = documents.create();
  auto rename = [&](const char* path) {
    document.setName(path);
    return documents.identifyLanguage(document);
  };
  ASSERT_TRUE(rename("/x/a.asm"));
  document.handler()->setModuleName("HC11");
  ASSERT_TRUE(rename("/x/b.asi"));
  EXPECT_EQ(document.handler()->moduleName(), "HC11");
  EXPECT_FALSE(rename("/x/b.bak"));  // claimed by none: the handler stays
  EXPECT_EQ(document.handler()->moduleName(), "HC11");
  ASSERT_TRUE(rename("/x/b.c"));
  EXPECT_EQ(document.handler()->moduleName(), "GCC");
}

// Unlike identification by name, an explicit choice makes a new handler even for the language
// already set, so the module goes back to ZEDE.
TEST(Naming, ChoosingALanguageGivesAFreshHandler) {
  LanguageRegistry languages;
  OpenDocuments documents{languages};
  Document& document = documents.create();
  documents.setLanguage(document, 0);
  document.handler()->setModuleName("HC11");
  documents.setLanguage(document, 0);
  EXPECT_EQ(document.handler()->moduleName(), "ZEDE");
}

// The file is asked for as "prog" and the document takes the name that was found. The header block
// sets the module but is not part of the body, which begins at NOP.
TEST(Opening, ANameFoundWithTheAssemblerExtensionGetsItsHandlerAndHeaderKeys) {
  ScratchDir dir;
  // The header block's PROC key is the assembler handler's: it reaches the
  // handler only when the handler is there before the text is read.
  writeFile(dir.file("prog.asm"), "\r\n;   WRENHEADER\r\n;   PROC HC11\r\n\r\nNOP\r\n");
  LanguageRegistry languages;
  OpenDocuments documents{languages};
  Document* document = documents.open(dir.file("prog"));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->name(), dir.file("prog.asm"));
  ASSERT_NE(document->handler(), nullptr);
  EXPECT_EQ(document->handler()->info().id, kLanguageAssembler);
  EXPECT_EQ(document->handler()->moduleName(), "HC11");
  EXPECT_EQ(bodyOf(*document), "NOP\n");
}

// The separator itself is left out, and a name without one has an empty directory. The last name,
// 304 characters long, is held to kNameMax.
TEST(Naming, TheDirectoryIsTheNameUpToItsLastSeparator) {
  Document document;
  document.setName("C:\\work\\src\\prog.asm");
  EXPECT_EQ(document.directory(), "C:\\work\\src");
  document.setName("prog.asm");
  EXPECT_EQ(document.directory(), "");
  document.setName(std::string(300, 'n') + ".asm");
  EXPECT_EQ(document.name().size(), kNameMax);
}

}  // namespace
}  // namespace zede::wren::test
