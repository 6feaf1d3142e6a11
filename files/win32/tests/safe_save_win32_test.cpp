// The safe save's Windows steps, run under Wine: the read-only attribute,
// a Unix symbolic link as Wine shows it, and leftovers of killed saves.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "safe_save.h"
#include "wine_host.h"

namespace zede::files {
namespace {

class SafeSaveWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    char here[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, here);
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    folder_ = std::string(here) + "\\safe save\\" + name;
    clear();
    CreateDirectoryA((std::string(here) + "\\safe save").c_str(), nullptr);
    CreateDirectoryA(folder_.c_str(), nullptr);
  }
  // Wine cannot delete a link (it deletes the file the link points to):
  // the Linux side clears the folder where it can.
  void TearDown() override {
    const std::string folder = testing::unixPath(folder_);
    if (folder.empty() || !testing::runLinux("rm -rf '" + folder + "'")) clear();
  }

  std::string path(const std::string& name) const { return folder_ + "\\" + name; }

  static void put(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }
  static std::string read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::set<std::string> names() const {
    std::set<std::string> found;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(path("*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return found;
    do {
      if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) found.insert(entry.cFileName);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return found;
  }

  void clear() const {
    for (const std::string& name : names()) {
      SetFileAttributesA(path(name).c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA(path(name).c_str());
    }
    RemoveDirectoryA(folder_.c_str());
  }

  bool makeLink(const std::string& name, const std::string& pointsTo) const;

  std::string folder_;
};

TEST_F(SafeSaveWin32Test, AFileIsReplacedWholeAndNoTemporaryStays) {
  put(path("prog.asm"), "old");
  EXPECT_EQ(saveWholeFile(path("prog.asm"), "new\r\n"), SaveOutcome::kSaved);
  EXPECT_EQ(saveWholeFile(path("new one.asm"), "first"), SaveOutcome::kSaved);
  EXPECT_EQ(read(path("prog.asm")), "new\r\n");
  EXPECT_EQ(read(path("new one.asm")), "first");
  EXPECT_EQ(names(), (std::set<std::string>{"new one.asm", "prog.asm"}));
}

// A file at the longest paths the ANSI calls take, whose temporary names
// are longer still.
TEST_F(SafeSaveWin32Test, FilesAtTheLongestPathsTheAnsiCallsTakeAreSaved) {
  for (size_t length : {250, 255, 256, 259}) {
    const std::string name = "\\prog.asm";
    const std::string folder = folder_ + "\\" + std::string(length - folder_.size() - 1 - name.size(), 'd');
    const std::string file = folder + name;
    ASSERT_EQ(file.size(), length);
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << length;
    put(file, "old");
    EXPECT_EQ(saveWholeFile(file, "new"), SaveOutcome::kSaved) << length;
    EXPECT_EQ(read(file), "new") << length;
    EXPECT_EQ(saveWholeFile(file, "newer"), SaveOutcome::kSaved) << length;
    EXPECT_EQ(read(file), "newer") << length;
    DeleteFileA(file.c_str());
    RemoveDirectoryA(folder.c_str());
  }
}

// Wine moves a file over a read-only one: the attribute alone must stop it.
TEST_F(SafeSaveWin32Test, AFileWithTheReadOnlyAttributeIsNeverReplaced) {
  put(path("prog.asm"), "old");
  ASSERT_TRUE(SetFileAttributesA(path("prog.asm").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(saveWholeFile(path("prog.asm"), "new"), SaveOutcome::kReadOnly);
  EXPECT_EQ(read(path("prog.asm")), "old");
  EXPECT_TRUE(GetFileAttributesA(path("prog.asm").c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(names(), (std::set<std::string>{"prog.asm"}));
}

TEST_F(SafeSaveWin32Test, LeftoversOfKilledSavesGoWhenTheNextSaveSucceeds) {
  put(path("prog.asm"), "old");
  const std::set<std::string> others = {"prog.asm.~x.tmp", "other.asm.~1.tmp", "prog.asm.~1.tmp.bak"};
  for (const std::string& name : others) put(path(name), "someone else's");
  for (int n = 0; n < 120; ++n) put(path("prog.asm.~" + std::to_string(n) + ".tmp"), "half a save");
  EXPECT_EQ(saveWholeFile(path("prog.asm"), "new"), SaveOutcome::kSaved);
  std::set<std::string> expected = others;
  expected.insert("prog.asm");
  EXPECT_EQ(names(), expected);
  EXPECT_EQ(read(path("prog.asm")), "new");
}

// A Unix symbolic link `name` to `pointsTo` in the folder; false outside
// Wine.
bool SafeSaveWin32Test::makeLink(const std::string& name, const std::string& pointsTo) const {
  const std::string link = testing::unixPath(path(name));
  return !link.empty() && testing::runLinux("ln -sfn " + pointsTo + " '" + link + "'");
}

// The Unix mode of a file, in octal ("640"); empty outside Wine.
std::string unixMode(const std::string& file) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string answer = std::string(temp) + "zede_mode_" + std::to_string(GetCurrentProcessId());
  const std::string unixFile = testing::unixPath(file);
  if (unixFile.empty() || !testing::runLinux("stat -c %a '" + unixFile + "' > '" + testing::unixPath(answer) + "'"))
    return {};
  std::ifstream in(answer);
  std::string mode;
  in >> mode;
  in.close();
  DeleteFileA(answer.c_str());
  return mode;
}

// The file behind a name, as the system numbers it.
ULONGLONG fileIndex(const std::string& file) {
  HANDLE handle = CreateFileA(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  BY_HANDLE_FILE_INFORMATION information{};
  GetFileInformationByHandle(handle, &information);
  CloseHandle(handle);
  return (ULONGLONG(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
}

// Wine shows a Unix symbolic link as a plain file; a move onto its name
// would put a plain file in the link's place.
TEST_F(SafeSaveWin32Test, ThroughAUnixSymbolicLinkTheFileItPointsToIsReplaced) {
  put(path("real.asm"), "old");
  if (!makeLink("link.asm", "real.asm")) GTEST_SKIP() << "needs Wine";
  ASSERT_EQ(read(path("link.asm")), "old");

  EXPECT_EQ(saveWholeFile(path("link.asm"), "new"), SaveOutcome::kSaved);
  EXPECT_EQ(read(path("real.asm")), "new");
  EXPECT_EQ(names(), (std::set<std::string>{"link.asm", "real.asm"}));
  // Still a link: its end is the other name.
  SafeSave probe(path("link.asm"));
  ASSERT_EQ(probe.begin(), SaveOutcome::kSaved);
  EXPECT_EQ(probe.target().substr(probe.target().size() - 9), "\\real.asm");

  // The attribute that counts is the target's.
  ASSERT_TRUE(SetFileAttributesA(path("real.asm").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(saveWholeFile(path("link.asm"), "newer"), SaveOutcome::kReadOnly);
  EXPECT_EQ(read(path("real.asm")), "new");
}

// No Win32 call copies a file's security (under Wine: its Unix mode): the
// saved file is the old file itself, given the new bytes.
TEST_F(SafeSaveWin32Test, AReplacedFileStaysTheSameFileWithItsMode) {
  put(path("prog.asm"), "old");
  const ULONGLONG before = fileIndex(path("prog.asm"));
  const std::string unixFile = testing::unixPath(path("prog.asm"));
  const bool wine = !unixFile.empty() && testing::runLinux("chmod 640 '" + unixFile + "'");
  EXPECT_EQ(saveWholeFile(path("prog.asm"), std::string(200000, 'n')), SaveOutcome::kSaved);
  EXPECT_EQ(read(path("prog.asm")), std::string(200000, 'n'));
  EXPECT_EQ(fileIndex(path("prog.asm")), before);
  if (wine) EXPECT_EQ(unixMode(path("prog.asm")), "640");
  EXPECT_EQ(names(), (std::set<std::string>{"prog.asm"}));
}

// Writing into a file of several names would spoil all of them when the
// write fails midway: the name saved gets a new file, the others keep the
// old bytes.
TEST_F(SafeSaveWin32Test, AHardLinkedFileIsReplacedUnderTheNameSavedOnly) {
  put(path("prog.asm"), "old");
  ASSERT_TRUE(CreateHardLinkA(path("other.asm").c_str(), path("prog.asm").c_str(), nullptr));
  EXPECT_EQ(saveWholeFile(path("prog.asm"), "new"), SaveOutcome::kSaved);
  EXPECT_EQ(read(path("prog.asm")), "new");
  EXPECT_EQ(read(path("other.asm")), "old");
  EXPECT_EQ(names(), (std::set<std::string>{"other.asm", "prog.asm"}));
}

// Deleting that link would delete the file it points to.
TEST_F(SafeSaveWin32Test, ALinkHoldingALeftoversNameIsLeftAlone) {
  put(path("precious.asm"), "someone's work");
  put(path("prog.asm"), "old");
  if (!makeLink("prog.asm.~5.tmp", "precious.asm")) GTEST_SKIP() << "needs Wine";
  EXPECT_EQ(saveWholeFile(path("prog.asm"), "new"), SaveOutcome::kSaved);
  EXPECT_EQ(read(path("precious.asm")), "someone's work");
  EXPECT_EQ(read(path("prog.asm.~5.tmp")), "someone's work");
}

}  // namespace
}  // namespace zede::files
