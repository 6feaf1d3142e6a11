// The input files of a build: inclusions followed from the main file's
// folder, each file listed once, open documents read from the editor.
#include <gtest/gtest.h>

#include "document.h"
#include "language_handler.h"
#include "open_documents.h"
#include "path_text.h"
#include "test_support.h"

namespace zede::wren::test {
namespace {

using Files = std::vector<std::pair<std::string, int32_t>>;

// The order of the members matters: documents is built from languages, so languages is declared
// first and destroyed last.
class InputFilesTest : public ::testing::Test {
 protected:
  Files collect(Document& document) { return collect(document, documents); }
  // Turns the list into pairs that compare with ==, after checking that the returned count agrees
  // with it. The folder goes into the fixture's directory, where a test can read it afterwards.
  Files collect(Document& document, OpenDocuments& openIn) {
    std::vector<InputFile> files;
    int32_t count = document.handler()->collectInputFiles(document, openIn, files, directory);
    EXPECT_EQ(count, static_cast<int32_t>(files.size()));
    Files list;
    for (const InputFile& file : files) list.emplace_back(file.name, file.flags);
    return list;
  }
  // Uses EXPECT because gtest's ASSERT macros return without a value, which a function returning a
  // reference cannot do.
  Document& open(const std::string& name) {
    Document* document = documents.open(dir.file(name));
    EXPECT_NE(document, nullptr) << name;
    return *document;
  }
  ScratchDir dir;
  std::string directory;
  LanguageRegistry languages;
  OpenDocuments documents{languages};
};

// DEFS.ASI counts as defs.asi, and io.asi, reached from two files, is listed once. A .ins without
// a name adds nothing, while a file that does not exist stays in the list with its flag.
TEST_F(InputFilesTest, NestedInclusionsAreFollowedAndEachFileListedOnce) {
  writeFile(dir.file("main.asm"),
            ".ins defs.asi\r\n  .INS io.asi ; devices\r\n.ins DEFS.ASI\r\n.ins\r\nNOP\r\n");
  writeFile(dir.file("defs.asi"), "\t.ins io.asi\n.ins deep.asi\n");
  writeFile(dir.file("io.asi"), "PORT = 4\n");
  writeFile(dir.file("deep.asi"), ".ins missing\n");
  Document& main = open("main.asm");
  EXPECT_EQ(collect(main), (Files{{"main.asm", kInputOpenInEditor},
                                  {"defs.asi", 0},
                                  {"io.asi", 0},
                                  {"deep.asi", 0},
                                  {"missing", kInputNotFound}}));
  EXPECT_EQ(directory, dir.path());
}

// On disk part.asi holds only NOP, so extra.asi can be found only through the text in the editor.
// The markers go in before the collection, and the bodies compared at the end show that it took
// them out of both documents.
TEST_F(InputFilesTest, AnOpenDocumentGivesItsUnsavedTextAndLosesItsMarkers) {
  writeFile(dir.file("main.asm"), ".ins part.asi\n");
  writeFile(dir.file("part.asi"), "NOP\n");
  Document& main = open("main.asm");
  Document& part = open("part.asi");
  TextCursor cursor = part.cursorAt(0);
  part.insertText(cursor, ".ins extra.asi\n");
  part.insertErrorMarker(1, 1, "old error");
  main.insertErrorMarker(0, 1, "old error");
  EXPECT_EQ(collect(main), (Files{{"main.asm", kInputOpenInEditor},
                                  {"part.asi", kInputOpenInEditor},
                                  {"extra.asi", kInputNotFound}}));
  EXPECT_EQ(bodyOf(part), ".ins extra.asi\nNOP\n");
  EXPECT_EQ(bodyOf(main), ".ins part.asi\n");
}

TEST_F(InputFilesTest, AnOpenDocumentInManyBlocksGivesEveryInclusion) {
  OpenDocuments smallBlocks(languages, 8);
  std::string text;
  Files expected{{"main.asm", kInputOpenInEditor}};
  for (int i = 0; i < 12; ++i) {
    std::string name = "f" + std::to_string(i) + ".asi";
    // Indents of 0, 1 and 2 blanks in turn vary where the lines fall in the blocks.
    text += std::string(i % 3, ' ') + ".ins " + name + "\nNOP\n";
    expected.emplace_back(name, kInputNotFound);
  }
  writeFile(dir.file("main.asm"), text);
  Document* main = smallBlocks.open(dir.file("main.asm"));
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(collect(*main, smallBlocks), expected);
}

// The .ins line is not followed, as the document has no folder to start from. The directory is
// filled beforehand so that the test can see it being emptied.
TEST_F(InputFilesTest, AnUntitledDocumentIsItsOwnOnlyFile) {
  Document& document = documents.create();
  documents.setLanguage(document, 0);
  fill(document, document.name(), ".ins defs.asi\n");
  directory = "stale";
  EXPECT_EQ(collect(document),
            (Files{{document.name(), kInputOpenInEditor | kInputUntitled}}));
  EXPECT_EQ(directory, "");
}

// The name in angle brackets and the one without a closing quote are passed over, Board.H counts
// as board.h, and the comment after regs.h does no harm.
TEST_F(InputFilesTest, CFollowsQuotedIncludesOnly) {
  writeFile(dir.file("main.c"),
            "#include <stdio.h>\n#include \"board.h\"\n# include \"Board.H\"\n"
            "#include \"unterminated.h\n");
  writeFile(dir.file("board.h"), "#include \"regs.h\" // registers\n");
  writeFile(dir.file("regs.h"), "#define PORTA 1\n");
  Document& main = open("main.c");
  EXPECT_EQ(collect(main), (Files{{"main.c", kInputOpenInEditor},
                                  {"board.h", 0},
                                  {"regs.h", 0}}));
}

// The main file takes one place, leaving 126 for f0.asi to f125.asi. Files that are not found
// count towards the limit too.
TEST_F(InputFilesTest, TheListStopsAt127Files) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += ".ins f" + std::to_string(i) + ".asi\n";
  writeFile(dir.file("many.asm"), text);
  Document& main = open("many.asm");
  Files files = collect(main);
  EXPECT_EQ(files.size(), kMaxInputFiles);
  EXPECT_EQ(files.back().first, "f125.asi");
}

}  // namespace
}  // namespace zede::wren::test
