// The safe save on a POSIX disk: links, modes, read-only files, leftovers of
// killed saves, and every step failing in turn.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "failing_files.h"
#include "safe_save.h"
#include "scratch_folder_test.h"

namespace zede::files {
namespace {

namespace fs = std::filesystem;

// Runs real saves in a fresh folder for each test: a file is put there with known bytes and mode,
// saved over, and then its bytes, its mode and often the folder's whole list of names are
// compared. Comparing the whole list lets a forgotten temporary fail a test; "sub" in it comes
// from the fixture's SetUp. Most cases go through saveWholeFile, while those that need something
// to happen between the steps drive SafeSave by hand. FailingFiles stands in for the disk where a
// step has to fail.
class SafeSaveTest : public ScratchFolderTest {
 protected:
  std::string path(const std::string& name) const { return dir_ + name; }

  // The mode is set after the bytes are written, so a read-only file can be made with content, and
  // the umask has no say in it.
  static void put(const std::string& file, const std::string& bytes, mode_t mode = 0644) {
    std::ofstream(file, std::ios::binary) << bytes;
    ::chmod(file.c_str(), mode);
  }
  static std::string read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Masks off the file type bits, leaving the permission, set-id and sticky bits to compare.
  static mode_t mode(const std::string& file) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_mode & 07777;
  }
  // lstat looks at the link itself, so a link that points to nothing counts too.
  static bool isLink(const std::string& file) {
    struct stat info {};
    return ::lstat(file.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
  }
  std::set<std::string> names() const {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir_)) found.insert(entry.path().filename().string());
    return found;
  }

};

TEST_F(SafeSaveTest, ANewFileGetsTheBytesAndTheUsualModeAndNoTemporaryStays) {
  // With no original the file is created with 0666, less the umask: 0666 without 022 is 0644.
  // Fixing the mask keeps the result the same for whoever runs the test.
  const mode_t mask = ::umask(022);
  EXPECT_EQ(saveWholeFile(path("new file.asm"), "new\r\n"), SaveOutcome::kSaved);
  ::umask(mask);
  EXPECT_EQ(read(path("new file.asm")), "new\r\n");
  EXPECT_EQ(mode(path("new file.asm")), 0644u);
  EXPECT_EQ(names(), (std::set<std::string>{"new file.asm", "sub"}));
}

TEST_F(SafeSaveTest, AReplacedFileKeepsItsMode) {
  // 0664 shows that the mode is set on the open file: under a umask of 022, a mode merely passed
  // to open() would end as 0644.
  for (mode_t kept : {0640, 0600, 0755, 0664}) {
    put(path("prog.asm"), "old");
    ::chmod(path("prog.asm").c_str(), kept);
    EXPECT_EQ(saveWholeFile(path("prog.asm"), "new"), SaveOutcome::kSaved);
    EXPECT_EQ(read(path("prog.asm")), "new");
    EXPECT_EQ(mode(path("prog.asm")), kept) << std::oct << kept;
  }
}

TEST_F(SafeSaveTest, ThroughASymbolicLinkTheFileItPointsToIsReplacedAndTheLinkStays) {
  // A relative pointsTo counts from the link's own folder. The order of the cases matters:
  // second.asm leads through relative.asm, which the first round makes.
  struct Case {
    const char* link;
    const char* pointsTo;
  };
  fs::create_directories(root_ + "/elsewhere");
  const std::string target = root_ + "/elsewhere/real.asm";
  // Relative, absolute, and a link to a link.
  for (const Case& c : {Case{"relative.asm", "../elsewhere/real.asm"}, Case{"absolute.asm", target.c_str()},
                        Case{"second.asm", "relative.asm"}}) {
    put(target, "old", 0640);
    if (!isLink(path(c.link))) {
      ASSERT_EQ(::symlink(c.pointsTo, path(c.link).c_str()), 0) << c.link;
    }
    EXPECT_EQ(saveWholeFile(path(c.link), std::string("new through ") + c.link), SaveOutcome::kSaved);
    EXPECT_TRUE(isLink(path(c.link))) << c.link;
    EXPECT_EQ(read(target), std::string("new through ") + c.link);
    EXPECT_EQ(mode(target), 0640u) << c.link;
    EXPECT_TRUE(names().count("relative.asm")) << c.link;
    // The temporary is made beside the followed target, so a leftover would show up here and not
    // in the link's folder.
    for (const auto& entry : fs::directory_iterator(root_ + "/elsewhere"))
      EXPECT_EQ(entry.path().filename(), "real.asm") << "left beside the target";
  }
}

TEST_F(SafeSaveTest, ALinkToAFileNotYetThereCreatesIt) {
  // finalPath stops at later.asm because lstat finds nothing there, and the save goes on as for a
  // new file.
  ASSERT_EQ(::symlink("later.asm", path("link.asm").c_str()), 0);
  EXPECT_EQ(saveWholeFile(path("link.asm"), "first"), SaveOutcome::kSaved);
  EXPECT_TRUE(isLink(path("link.asm")));
  EXPECT_EQ(read(path("later.asm")), "first");
}

// The name saved gets a new file; the other names keep the old one, whole.
TEST_F(SafeSaveTest, AHardLinkedFileIsReplacedUnderTheNameSavedOnly) {
  put(path("prog.asm"), "old", 0640);
  // Both names share one file until the save; the rename then gives only prog.asm a new one.
  ASSERT_EQ(::link(path("prog.asm").c_str(), path("other.asm").c_str()), 0);
  EXPECT_EQ(saveWholeFile(path("prog.asm"), "new"), SaveOutcome::kSaved);
  EXPECT_EQ(read(path("prog.asm")), "new");
  EXPECT_EQ(read(path("other.asm")), "old");
  EXPECT_EQ(mode(path("prog.asm")), 0640u);
}

TEST_F(SafeSaveTest, AReadOnlyFileIsNeverReplaced) {
  // The superuser too passes access() on such a file; its mode decides.
  for (mode_t readOnly : {0444, 0400, 0440}) {
    put(path("prog.asm"), "old", readOnly);
    EXPECT_EQ(saveWholeFile(path("prog.asm"), "new"), SaveOutcome::kReadOnly);
    EXPECT_EQ(read(path("prog.asm")), "old");
    EXPECT_EQ(mode(path("prog.asm")), readOnly);
    EXPECT_EQ(names(), (std::set<std::string>{"prog.asm", "sub"}));
  }
  // Nor a file that becomes read-only while the new text is written.
  put(path("prog.asm"), "old", 0644);
  // begin() passes its read-only check while the mode is still 0644, so only the second check, in
  // commit(), can refuse.
  SafeSave save(path("prog.asm"));
  ASSERT_EQ(save.begin(), SaveOutcome::kSaved);
  save.write("new", 3);
  ::chmod(path("prog.asm").c_str(), 0444);
  EXPECT_EQ(save.commit(), SaveOutcome::kReadOnly);
  EXPECT_EQ(read(path("prog.asm")), "old");
  // `save` is still alive here, so it was commit() and not the destructor that removed the
  // temporary.
  EXPECT_EQ(names(), (std::set<std::string>{"prog.asm", "sub"}));
}

TEST_F(SafeSaveTest, AReadOnlyFileBehindALinkIsNeverReplaced) {
  put(path("real.asm"), "old", 0444);
  ASSERT_EQ(::symlink("real.asm", path("link.asm").c_str()), 0);
  EXPECT_EQ(saveWholeFile(path("link.asm"), "new"), SaveOutcome::kReadOnly);
  EXPECT_EQ(read(path("real.asm")), "old");
  EXPECT_TRUE(isLink(path("link.asm")));
}

TEST_F(SafeSaveTest, LeftoversOfKilledSavesGoWhenTheNextSaveSucceeds) {
  put(path("prog.asm"), "old");
  // Near misses that must survive: no digits, a letter among them, something after the extension,
  // something before the name, and the temporaries of two other files.
  const std::set<std::string> others = {"prog.asm.~.tmp",  "prog.asm.~1a.tmp", "prog.asm.~1.tmp.bak",
                                        "xprog.asm.~1.tmp", "prog.~1.tmp",     "other.asm.~3.tmp"};
  for (const std::string& name : others) put(path(name), "someone else's");
  // More leftovers than any fixed count of names would allow.
  for (int n = 0; n < 150; ++n) put(path("prog.asm.~" + std::to_string(n) + ".tmp"), "half a save");
  // Any run of digits matches, even one with leading zeros that temporaryName never produces.
  put(path("prog.asm.~007.tmp"), "half a save");

  // A save that fails removes nothing of them.
  ::chmod(path("prog.asm").c_str(), 0444);
  EXPECT_EQ(saveWholeFile(path("prog.asm"), "new"), SaveOutcome::kReadOnly);
  // 151 is the 150 numbered leftovers and 007; 2 is prog.asm and "sub".
  EXPECT_EQ(names().size(), others.size() + 151 + 2);
  ::chmod(path("prog.asm").c_str(), 0644);

  // Names 0 to 149 are taken, so begin() settles on 150, and commit() sweeps the rest after the
  // rename.
  EXPECT_EQ(saveWholeFile(path("prog.asm"), "new"), SaveOutcome::kSaved);
  EXPECT_EQ(read(path("prog.asm")), "new");
  std::set<std::string> expected = others;
  expected.insert({"prog.asm", "sub"});
  EXPECT_EQ(names(), expected);
}

// The temporary name of a long name is made from its first 229 bytes.
TEST_F(SafeSaveTest, FilesWithNamesOfTheLongestLengthsAreSavedAndTheirLeftoversFound) {
  // Lengths on both sides of the cut: 229 is still used whole, while 230 loses its last byte.
  for (size_t length : {228, 229, 230, 254, 255}) {
    const std::string name = std::string(length - 4, 'n') + ".asm";
    const std::string stem = name.substr(0, 229);
    put(path(name), "old");
    // Takes the name of attempt 0, so the save must move on to 1 and afterwards recognise this one
    // by its shortened stem.
    put(path(stem + ".~0.tmp"), "half a save");
    EXPECT_EQ(saveWholeFile(path(name), "new"), SaveOutcome::kSaved) << length;
    EXPECT_EQ(read(path(name)), "new") << length;
    EXPECT_EQ(names(), (std::set<std::string>{name, "sub"})) << length;
    fs::remove(path(name));
  }
}

TEST(TemporaryNames, OnlyTheSavesOwnNamesAreTakenForItsLeftovers) {
  struct Case {
    const char* name;
    bool ours;
  };
  // The name must be longer than its fixed parts: for "a.asm" these are 5 + 2 + 4 = 11 bytes, so
  // "a.asm.~.tmp" with exactly 11 has no digit and is refused.
  for (const Case& c : {Case{"a.asm.~0.tmp", true}, Case{"a.asm.~123.tmp", true}, Case{"a.asm.~.tmp", false},
                        Case{"a.asm.~-1.tmp", false}, Case{"a.asm.~1.TMP", false}, Case{"A.asm.~1.tmp", false},
                        Case{"a.asm~1.tmp", false}, Case{"a.asm.~1.tmp~", false}, Case{"a.asm", false},
                        Case{"b.asm.~1.tmp", false}})
    EXPECT_EQ(isTemporaryOf(c.name, "a.asm"), c.ours) << c.name;
}

TEST_F(SafeSaveTest, AFailingStepLeavesTheFileAndTheLeftoversAsTheyWere) {
  struct Case {
    testing::FailingFiles::Step step;
    SaveOutcome outcome;
  };
  // kCreate leaves nameTaken false, so begin() gives up instead of trying further names. kWrite
  // lets one of the three bytes through before it fails.
  for (const Case& c : {Case{testing::FailingFiles::kCreate, SaveOutcome::kCouldNotCreate},
                        Case{testing::FailingFiles::kWrite, SaveOutcome::kCouldNotWrite},
                        Case{testing::FailingFiles::kClose, SaveOutcome::kCouldNotWrite},
                        Case{testing::FailingFiles::kReplace, SaveOutcome::kCouldNotReplace}}) {
    put(path("prog.asm"), "old", 0640);
    // Leftovers are swept only after a successful replace, so this one must outlast each failure,
    // while the save's own temporary, number 1 where one is made, must go.
    put(path("prog.asm.~0.tmp"), "half a save");
    testing::FailingFiles files(c.step);
    EXPECT_EQ(saveWholeFile(path("prog.asm"), "new", files), c.outcome) << c.step;
    EXPECT_EQ(read(path("prog.asm")), "old") << c.step;
    EXPECT_EQ(mode(path("prog.asm")), 0640u) << c.step;
    EXPECT_EQ(names(), (std::set<std::string>{"prog.asm", "prog.asm.~0.tmp", "sub"})) << c.step;
  }
}

TEST_F(SafeSaveTest, ASaveGivenUpBeforeItsCommitLeavesNoTemporary) {
  put(path("prog.asm"), "old");
  {
    // The inner block ends the save without a commit, leaving the clean-up to the destructor.
    SafeSave save(path("prog.asm"));
    ASSERT_EQ(save.begin(), SaveOutcome::kSaved);
    save.write("new", 3);
  }
  EXPECT_EQ(read(path("prog.asm")), "old");
  EXPECT_EQ(names(), (std::set<std::string>{"prog.asm", "sub"}));
}

TEST_F(SafeSaveTest, AMissingFolderIsToldAsNoTemporary) {
  // open() fails here for another reason than a name in use, so begin() stops at the first
  // attempt.
  EXPECT_EQ(saveWholeFile(root_ + "/no such folder/prog.asm", "new"), SaveOutcome::kCouldNotCreate);
}

}  // namespace
}  // namespace zede::files
