// Saving: the header block, CR LF, plain saves, and saves that fail.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif
#include <filesystem>

#include "document.h"
#include "failing_files.h"
#include "language_handler.h"
#include "platform_hooks.h"
#include "test_support.h"

namespace zede::wren::test {
namespace {

// Checks the exact bytes a save writes, and that a save that fails leaves the file on disk and the
// document's state as they were. The save helper fills a document under a scratch name and returns
// the file's contents, which shows how the extension shapes the header and the comment marks. The
// failure cases make one step of the save fail through FailingFiles, or let the system refuse by
// means of a missing folder, a read-only file or a size limit. They capture the messages and list
// the folder, so a leftover file would show up.
class SaveTest : public ::testing::Test {
 protected:
  std::string save(const std::string& name, const std::string& text, bool plain) {
    Document document;
    fill(document, dir.file(name), text);
    EXPECT_TRUE(document.saveToFile(document.name(), plain));
    return readFile(document.name());
  }

  ScratchDir dir;
};

// There is no SCRIPT line, as the document has no script. The blank lines at both ends belong to
// the block, since loading looks for the keyword on the second line.
TEST_F(SaveTest, AnEmptyAssemblerDocumentIsSixHeaderLines) {
  EXPECT_EQ(save("empty.asm", "", false),
            "\r\n"
            ";   WRENHEADER\r\n"
            ";   COMMENT This is the Wren file header, do not modify!\r\n"
            ";   VERSION 1.0\r\n"
            ";   PROC ZEDE\r\n"
            "\r\n");
}

// The first and last lines of the block open and close a C comment, so a compiler skips what
// stands between them.
TEST_F(SaveTest, ACFileHeaderIsABlockComment) {
  EXPECT_EQ(save("main.c", "int x;\n", false),
            "/*\r\n"
            "    WRENHEADER\r\n"
            "    COMMENT This is the Wren file header, do not modify!\r\n"
            "    VERSION 1.0\r\n"
            ";   COMPILER GCC\r\n"
            "*/\r\n"
            "int x;\r\n");
}

// The last line, "b", has no line feed in the text, so none is added to the file.
TEST_F(SaveTest, ATextFileHeaderHasNoCommentMarks) {
  EXPECT_EQ(save("notes.txt", "a\nb", false),
            "\r\n    WRENHEADER\r\n    COMMENT This is the Wren file header, do not modify!\r\n"
            "    VERSION 1.0\r\n\r\na\r\nb");
}

TEST_F(SaveTest, EveryLineFeedIsWrittenAsCarriageReturnLineFeed) {
  // The CR at the end is an ordinary byte of the text, not a line end, and is written as it is.
  EXPECT_EQ(save("a.asm", "one\ntwo\n\nthree\r", true), "one\r\ntwo\r\n\r\nthree\r");
}

// A directive counts only at the start of a line, so the one after "x " stays as it is. A text
// file has no comment marks to use, so its directives are written unchanged.
TEST_F(SaveTest, APlainSaveTurnsDirectivesIntoCommentsOfTheLanguage) {
  const std::string text = "\\title:Demo\nx \\b:not first\n\\b:desc\n";
  EXPECT_EQ(save("a.asm", text, true), "; \\title:Demo\r\nx \\b:not first\r\n; \\b:desc\r\n");
  EXPECT_EQ(save("a.c", text, true),
            "/* \\title:Demo */\r\nx \\b:not first\r\n/* \\b:desc */\r\n");
  EXPECT_EQ(save("a.txt", text, true), "\\title:Demo\r\nx \\b:not first\r\n\\b:desc\r\n");
}

TEST_F(SaveTest, AFullSaveLoadsBackToTheSameTextAndKeys) {
  Document document;
  fill(document, dir.file("round.asm"), "\\title:T\nSTART: NOP ; go\n\tEND");
  document.version = "3.2";
  // The module name is not part of the text; it survives through the PROC line of the header, as
  // the version does through VERSION.
  document.handler()->setModuleName("HC11");
  ASSERT_TRUE(document.saveDocument());
  Document again;
  nameWithLanguage(again, document.name());
  ASSERT_TRUE(again.loadFromFile(document.name()));
  EXPECT_EQ(bodyOf(again), "\\title:T\nSTART: NOP ; go\n\tEND");
  EXPECT_EQ(again.version, "3.2");
  EXPECT_EQ(again.handler()->moduleName(), "HC11");
}

TEST_F(SaveTest, WithoutHeadersOnlyTheBodyIsWrittenAndTheVersionReadsBackAsOnePointZero) {
  Document document;
  fill(document, dir.file("bare.asm"), "NOP\n");
  document.version = "7";
  DocumentHooks hooks;
  const bool doNotSaveHeaders = true;
  // The hooks hold the address of the flag, not its value, so the flag must still exist when the
  // save reads it.
  hooks.doNotSaveHeaders = &doNotSaveHeaders;
  document.setHooks(hooks);
  // A full save is asked for, so it is the hook alone that keeps the header out. With no header in
  // the file, the load below sets the version back from "7".
  bool saved = document.saveToFile(document.name(), false);
  ASSERT_TRUE(saved);
  EXPECT_EQ(readFile(document.name()), "NOP\r\n");
  ASSERT_TRUE(document.loadFromFile(document.name()));
  EXPECT_EQ(document.version, "1.0");
}

TEST_F(SaveTest, SavingToItsOwnNameClearsModifiedAndTheUndoHistory) {
  Document document;
  fill(document, dir.file("a.asm"), "x");
  TextCursor cursor = document.cursorAt(0);
  document.insertChar(cursor, 'y');
  ASSERT_TRUE(document.modified);
  ASSERT_TRUE(document.saveDocument());
  EXPECT_FALSE(document.modified);
  EXPECT_TRUE(document.undoRecords().empty());
  // The document's own file is the only one in the folder, so the save leaves no working file
  // beside it.
  EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"a.asm"});
}

using files::testing::FailingFiles;

// The parameter names the step that is made to fail: creating, writing, closing or replacing the
// file.
class FailedSaveTest : public SaveTest,
                       public ::testing::WithParamInterface<FailingFiles::Step> {};

TEST_P(FailedSaveTest, KeepsTheOriginalAndTheModifiedDocument) {
  std::string path = dir.file("keep.asm");
  writeFile(path, "original contents\r\n");
  Document document;
  fill(document, path, "new text\n");
  TextCursor cursor = document.cursorAt(0);
  document.insertChar(cursor, '!');

  MessageCapture messages(document);
  FailingFiles files(GetParam());
  EXPECT_FALSE(document.saveDocument(files));
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Error: Error saving file " + path});
  EXPECT_EQ(readFile(path), "original contents\r\n");
  EXPECT_TRUE(document.modified);
  // The one record is the typed '!'. It must outlive the failed save, so the user can still undo
  // it and save again.
  EXPECT_EQ(document.undoRecords().size(), 1u);
  EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"keep.asm"});
}

INSTANTIATE_TEST_SUITE_P(EveryStep, FailedSaveTest,
                         ::testing::Values(FailingFiles::kCreate, FailingFiles::kWrite,
                                           FailingFiles::kClose, FailingFiles::kReplace));

// Creating the file fails here for real, without FailingFiles, and the message has to name the
// path that was asked for.
TEST_F(SaveTest, AFolderThatDoesNotExistFailsWithTheMessage) {
  Document document;
  MessageCapture messages(document);
  std::string path = dir.file("no-such-folder/a.asm");
  fill(document, path, "x");
  EXPECT_FALSE(document.saveToFile(path, false));
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Error: Error saving file " + path});
}

TEST_F(SaveTest, AReadOnlyFileIsNotReplacedAndTheSaveSaysSo) {
  std::string path = dir.file("locked.asm");
  writeFile(path, "original contents\r\n");
  namespace fs = std::filesystem;
  // On POSIX systems, renaming over a file needs write permission for the folder, not for the
  // file. Replacing would therefore succeed here unless the save respects the file's own
  // permissions.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Document document;
  fill(document, path, "new text\n");
  TextCursor cursor = document.cursorAt(0);
  document.insertChar(cursor, '!');

  MessageCapture messages(document);
  EXPECT_FALSE(document.saveDocument());
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Error: Error saving file " + path});
  EXPECT_EQ(readFile(path), "original contents\r\n");
  EXPECT_TRUE(document.modified);
  EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"locked.asm"});
}

#ifndef _WIN32
TEST_F(SaveTest, ASaveThroughASymbolicLinkChangesTheFileItPointsTo) {
  std::string target = dir.file("real.asm"), link = dir.file("link.asm");
  writeFile(target, "old\r\n");
  ::chmod(target.c_str(), 0640);
  // The link's target is relative and is resolved from the folder the link is in, not from the
  // current directory.
  ASSERT_EQ(::symlink("real.asm", link.c_str()), 0);
  Document document;
  fill(document, link, "new\n");
  ASSERT_TRUE(document.saveToFile(link, true));

  struct stat info {};
  // lstat describes the link itself and shows that it was not replaced by a plain file; stat
  // further down follows it to the target.
  ASSERT_EQ(::lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(readFile(target), "new\r\n");
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  // The mask drops the file type bits. What is left must be the 0640 set above, not the default
  // mode of a newly created file.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// The system refuses bytes past a file-size limit (EFBIG), a write failing
// for real in the middle of the file.
TEST_F(SaveTest, AWriteTheSystemRefusesLeavesTheOriginalWhole) {
  std::string path = dir.file("limit.asm");
  const std::string original(3000, 'o');
  writeFile(path, original);
  Document document;
  // 200000 bytes are well past the limit of 65536 set below, so the write fails after part of the
  // file is out.
  fill(document, path, std::string(200000, 'n'));

  MessageCapture messages(document);
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG, which the
  // save can report.
  void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = saved;
  // Lowers just the soft limit, which a process may raise again up to the hard limit without
  // special rights.
  limit.rlim_cur = 65536;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  bool saved_ok = document.saveToFile(path, false);
  // The limit and the signal handler apply to the whole process, so both are put back before the
  // checks. The result of the save waits in a variable until then.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_FALSE(saved_ok);
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Error: Error saving file " + path});
  EXPECT_EQ(readFile(path), original);
  EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"limit.asm"});
}
#endif

}  // namespace
}  // namespace zede::wren::test
