// Loading files: line ends, the split of over-long lines, the header block.
#include <gtest/gtest.h>

#include <filesystem>

#include "document.h"
#include "language_handler.h"
#include "test_support.h"

namespace zede::wren::test {
namespace {

// Writes exact bytes to a scratch file, loads them and checks the text, the line table and what
// was read from the header block. The load helper gives the document its name and language before
// loading, because the header's form depends on the language. Cases that call it more than once
// load into the same document, so they also show which values last from one load to the next.
// Cases that expect a failure, or a file found under another name, call loadFromFile directly.
class LoadTest : public ::testing::Test {
 protected:
  // Loads `bytes` from a file of that name in the scratch folder.
  Document& load(const std::string& name, const std::string& bytes) {
    std::string path = dir.file(name);
    writeFile(path, bytes);
    nameWithLanguage(document, path);
    EXPECT_TRUE(document.loadFromFile(path));
    EXPECT_TRUE(linesAgree(document));
    return document;
  }

  ScratchDir dir;
  Document document;
};

// A new document has one line of length 1, because the end mark counts in the length of the last
// line.
TEST(NewDocument, IsJustTheEndMarkAndNamedAfterItsNumber) {
  Document first(DocumentStart{7});
  EXPECT_EQ(first.length(), 1);
  EXPECT_EQ(first.byteAt(0), kEndMark);
  ASSERT_EQ(first.lineCount(), 1);
  EXPECT_EQ(first.line(0).length, 1u);
  EXPECT_EQ(first.line(0).type, kOrdinaryLine);
  EXPECT_EQ(first.version, "1.0");
  EXPECT_EQ(first.handler(), nullptr);
  EXPECT_EQ(first.capacity(), 65536);
  EXPECT_EQ(first.documentNumber(), 7u);
  EXPECT_EQ(first.name(), "Untitled7");
}

TEST_F(LoadTest, EveryKindOfLineEndBecomesOneLineFeed) {
  load("ends.txt", "crlf\r\nlf\ncr\rlast");
  EXPECT_EQ(bodyOf(document), "crlf\nlf\ncr\nlast");
  EXPECT_EQ(document.lineCount(), 4);
  EXPECT_FALSE(document.modified);
}

TEST_F(LoadTest, ACarriageReturnPairAtTheEndAndTwoLoneOnes) {
  // The first CR stands alone and the next forms a pair with the LF, giving two line feeds after
  // "a". The two at the end are not a pair and give one each.
  load("ends.txt", "a\r\r\nb\r\r");
  EXPECT_EQ(bodyOf(document), "a\n\nb\n\n");
}

TEST_F(LoadTest, ALineOfTenThousandCharactersBecomesThreeLines) {
  // Lines are cut after 4096 characters: 10000 is 4096 + 4096 + 1808, and the line feed each piece
  // gets makes the lengths 4097, 4097 and 1809.
  load("long.txt", std::string(10000, 'x') + "\nend");
  ASSERT_EQ(document.lineCount(), 4);
  EXPECT_EQ(document.line(0).length, 4097u);
  EXPECT_EQ(document.line(1).length, 4097u);
  EXPECT_EQ(document.line(2).length, 1809u);
  EXPECT_EQ(document.lineText(3), "end");
}

TEST_F(LoadTest, ALineOfExactly4096CharactersIsKept) {
  // A full line followed directly by its line end must not be cut, or an empty line would appear
  // after it.
  load("edge.txt", std::string(4096, 'y') + "\r\nz");
  ASSERT_EQ(document.lineCount(), 2);
  EXPECT_EQ(document.line(0).length, 4097u);
}

TEST_F(LoadTest, TheHeaderBlockIsReadAndRemoved) {
  load("prog.asm",
       "\r\n"
       ";   WRENHEADER\r\n"
       ";   COMMENT This is the Wren file header, do not modify!\r\n"
       ";   VERSION 2.7\r\n"
       ";   SCRIPT Download to board\r\n"
       ";   PROC HC11\r\n"
       "\r\n"
       "START: NOP\r\n");
  // The blank line that closes the block goes with it, so the text starts at the line after.
  EXPECT_EQ(bodyOf(document), "START: NOP\n");
  EXPECT_EQ(document.version, "2.7");
  EXPECT_EQ(document.script, "Download to board");
  EXPECT_EQ(document.handler()->moduleName(), "HC11");
}

TEST_F(LoadTest, TheLineAfterTheLastHeaderLineGoesWithTheBlockWhateverItHolds) {
  // "proc" in lower case is no key of the assembler: it closes the block.
  load("prog.asm",
       "\n;   WRENHEADER\n;   VERSION 3\n;   proc HC11\nkept\n");
  EXPECT_EQ(bodyOf(document), "kept\n");
  EXPECT_EQ(document.version, "3");
  EXPECT_EQ(document.handler()->moduleName(), "ZEDE");
}

TEST_F(LoadTest, TheKeywordMustStandAtColumnFourOfTheSecondLine) {
  // Three characters stand before the keyword instead of four, so the block is left in the text
  // and its VERSION is not read.
  const std::string shifted = "\n;  WRENHEADER\n;   VERSION 9\n\nbody\n";
  load("a.asm", shifted);
  EXPECT_EQ(bodyOf(document), shifted);
  EXPECT_EQ(document.version, "1.0");

  // Here the prefix is right, but the keyword is on the fourth line.
  const std::string lower = "first\nsecond\n\n;   WRENHEADER\n;   VERSION 9\n\n";
  load("b.asm", lower);
  EXPECT_EQ(bodyOf(document), lower);
  EXPECT_EQ(document.version, "1.0");
}

TEST_F(LoadTest, AHeaderWithoutVersionKeepsThePreviousVersionAndNoHeaderResetsIt) {
  load("a.asm", "\n;   WRENHEADER\n;   VERSION 4.1\n\nx\n");
  EXPECT_EQ(document.version, "4.1");
  // The header is found but has no VERSION, so the value from the load before stays. A file
  // without a header sets it back to "1.0".
  load("a.asm", "\n;   WRENHEADER\n;   COMMENT c\n\nx\n");
  EXPECT_EQ(document.version, "4.1");
  load("a.asm", "x\n");
  EXPECT_EQ(document.version, "1.0");
}

TEST_F(LoadTest, LongHeaderValuesAreCutAndLongHeaderLinesAreNoHeaderLines) {
  load("a.asm", "\n;   WRENHEADER\n;   VERSION 12345678901234567890\n;   PROC "
                "ABCDEFGHIJKLMNOPQRST\n\nx\n");
  // Both values have 20 characters in the file and are cut to 15.
  EXPECT_EQ(document.version, "123456789012345");
  EXPECT_EQ(document.handler()->moduleName(), "ABCDEFGHIJKLMNO");

  // 1,024 bytes after the prefix: not a header line, so it closes the block.
  load("b.asm", "\n;   WRENHEADER\n;   COMMENT " + std::string(1016, 'c') + "\nbody\n");
  EXPECT_EQ(bodyOf(document), "body\n");
}

TEST_F(LoadTest, AHeaderBlockReachingTheEndOfTheFileLeavesNoText) {
  // The file ends without a closing line, and the last header line has no line end; its value must
  // still not end up in the text.
  load("a.asm", "\n;   WRENHEADER\n;   VERSION 5");
  EXPECT_EQ(bodyOf(document), "");
  EXPECT_EQ(document.lineCount(), 1);
}

TEST_F(LoadTest, AnEndMarkInTheFileIsKeptAsText) {
  load("dos.txt", "text\r\n\x1A");
  EXPECT_EQ(bodyOf(document), "text\n\x1A");
  // Four letters, the line feed, the byte from the file and the document's own end mark.
  EXPECT_EQ(document.length(), 7);
}

TEST_F(LoadTest, ANameWithoutExtensionFindsTheAssemblerFiles) {
  writeFile(dir.file("prog.asm"), "found\n");
  std::string path = dir.file("prog");
  nameWithLanguage(document, path);
  ASSERT_TRUE(document.loadFromFile(path));
  EXPECT_EQ(bodyOf(document), "found\n");
  // The name given was the document's own, so it takes on the extension of the file that was
  // found.
  EXPECT_EQ(document.name(), path + ".asm");

  writeFile(dir.file("inc.asi"), "asi\n");
  writeFile(dir.file("inc.asm"), "asm\n");
  Document other;
  // With both files there, .asi is taken before .asm. This document was not named after the path,
  // so its name stays.
  ASSERT_TRUE(other.loadFromFile(dir.file("inc")));
  EXPECT_EQ(bodyOf(other), "asi\n");
  EXPECT_EQ(other.name().substr(0, 8), "Untitled");  // not its own name: unchanged
}

// A folder opens on some systems, but no byte of it can be read: it is no
// empty file either. Nor is a folder named like the source a reason to take
// another file of that name.
TEST_F(LoadTest, AFileThatCannotBeOpenedOrReadLeavesTheTextAsItWas) {
  load("a.txt", "before\n");
  std::filesystem::create_directories(dir.file("folder"));
  // A folder with the exact name asked for stops the search for an extension, although prog.asm
  // could be read.
  std::filesystem::create_directories(dir.file("prog"));
  writeFile(dir.file("prog.asm"), "not this one\n");
  for (const char* name : {"missing.txt", "folder", "prog"}) {
    // Starts with other text to show that a missing file clears the message and does not merely
    // leave it alone.
    std::string unreadable = "stale";
    EXPECT_FALSE(document.loadFromFile(dir.file(name), unreadable)) << name;
    EXPECT_EQ(bodyOf(document), "before\n") << name;
    // Only a file that is there has a reason; a missing one is no error.
    if (name == std::string("missing.txt"))
      EXPECT_EQ(unreadable, "");
    else
      EXPECT_NE(unreadable.find(dir.file(name) + ": "), std::string::npos) << unreadable;
  }
}

TEST_F(LoadTest, TheBufferHasRoomForTheFileAndOneGrowthStep) {
  load("big.txt", std::string(70000, 'a'));
  // 70000 bytes of file and one step of 65536, so the first edits after a load do not have to
  // enlarge the buffer.
  EXPECT_EQ(document.capacity(), 70000 + 65536);
}

// The second file has one line fewer with an inclusion, so the attachment left from the first load
// must go.
TEST_F(LoadTest, AttachmentsOfLinesThatNoLongerExistGo) {
  load("a.asm", ".ins one.asi\n.ins two.asi\n");
  EXPECT_EQ(document.attachments().size(), 2u);
  load("a.asm", ".ins one.asi\n");
  ASSERT_EQ(document.attachments().size(), 1u);
  EXPECT_EQ(document.attachments().front().text, "one.asi");
}

}  // namespace
}  // namespace zede::wren::test
