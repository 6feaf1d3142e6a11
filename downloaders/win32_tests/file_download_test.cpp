// The file download through the plug-in host, as a Download step calls it:
// the bytes end up in the file, and a file that cannot be written is
// reported, never left truncated in place of a good one.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "build_installation.h"
#include "message_box_answerer.h"
#include "plugin_host.h"
#include "wine_host.h"

namespace zede::wren {
namespace {

using testing::MessageBoxAnswerer;
using testing::ShownBox;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

plugin::DataBlock bytesBlock(const std::string& bytes) {
  return plugin::DataBlock(
      plugin::newDataBlock(-1, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

class FileDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.discoverPlugins(installation::buildInstallation().c_str());
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + "zede_dl_file_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder_.c_str(), nullptr);
  }
  void TearDown() override {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path("*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        SetFileAttributesA(path(found.cFileName).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path(found.cFileName).c_str());
      } while (FindNextFileA(search, &found));
      FindClose(search);
    }
    RemoveDirectoryA(folder_.c_str());
  }
  std::string path(const std::string& name) const { return folder_ + "\\" + name; }

  // Runs the step; the boxes it showed, answered with OK.
  bool download(const std::string& bytes, const std::string& settings, std::vector<ShownBox>& shown) {
    plugin::DataBlock block = bytesBlock(bytes);
    MessageBoxAnswerer answerer;
    const bool ok = host_.download(block, "file", settings.c_str(), nullptr);
    shown = answerer.shown();
    return ok;
  }

  PluginHost host_;
  std::string folder_;
};

TEST_F(FileDownload, WritesTheBytesAndReplacesAnOlderFile) {
  const std::string bytes("\x00\x01\xFF\r\n\x1A tail", 10);
  std::vector<ShownBox> shown;
  ASSERT_TRUE(download(bytes, path("prog.out"), shown));
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(readFile(path("prog.out")), bytes);

  ASSERT_TRUE(download("new", path("prog.out"), shown));
  EXPECT_EQ(readFile(path("prog.out")), "new");
  // A count of 0 leaves an empty file.
  ASSERT_TRUE(download("", path("prog.out"), shown));
  EXPECT_TRUE(exists(path("prog.out")));
  EXPECT_EQ(readFile(path("prog.out")), "");
  EXPECT_FALSE(exists(path("prog.out.~0.tmp")));
}

// Wine would move a file over a read-only one; the download must not.
// A path one short of the system's limit of 260: the file itself fits, and
// so must the name it is written under first.
TEST_F(FileDownload, APathAtTheLimitIsWritten) {
  const std::string deep = folder_ + "\\" + std::string(259 - folder_.size() - 1 - 9, 'd');
  const std::string file = deep + "\\prog.bin";
  ASSERT_EQ(file.size(), 259u);
  ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr));
  std::vector<ShownBox> shown;
  EXPECT_TRUE(download("deep data", file, shown));
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(readFile(file), "deep data");
  DeleteFileA(file.c_str());
  RemoveDirectoryA(deep.c_str());
}

TEST_F(FileDownload, AReadOnlyFileIsNotReplaced) {
  std::vector<ShownBox> shown;
  ASSERT_TRUE(download("kept", path("prog.out"), shown));
  ASSERT_TRUE(SetFileAttributesA(path("prog.out").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(download("new", path("prog.out"), shown));
  EXPECT_EQ(shown, (std::vector<ShownBox>{{"File output", "Could not open " + path("prog.out")}}));
  EXPECT_EQ(readFile(path("prog.out")), "kept");
  EXPECT_FALSE(exists(path("prog.out.~0.tmp")));
}

TEST_F(FileDownload, AFolderThatDoesNotExistCannotBeOpened) {
  const std::string missing = folder_ + "\\no such folder\\prog.out";
  std::vector<ShownBox> shown;
  EXPECT_FALSE(download("data", missing, shown));
  EXPECT_EQ(shown, (std::vector<ShownBox>{{"File output", "Could not open " + missing}}));
  EXPECT_FALSE(exists(missing));
}

// /dev/full under a drive letter of its own: every write fails for lack of
// space.
TEST_F(FileDownload, AFullDeviceIsReportedAsNotWritten) {
  const std::string prefix = testing::winePrefix();
  if (prefix.empty()) GTEST_SKIP() << "needs Wine";
  ASSERT_TRUE(testing::runLinux("ln -sfn /dev '" + prefix + "/dosdevices/y:'"));
  std::vector<ShownBox> shown;
  EXPECT_FALSE(download(std::string(5000, 'x'), "Y:\\full", shown));
  EXPECT_EQ(shown, (std::vector<ShownBox>{{"File output", "Could not write Y:\\full"}}));
}

// The file is written under another name first. A file that already holds
// that name (here a link to /dev/full, which no write passes) is never
// written into: the download takes the next free name, the good file gets
// the new data, and the leftover of that name goes once it succeeded.
TEST_F(FileDownload, AFileHoldingTheTemporaryNameIsNotWrittenInto) {
  const std::string good = path("good.out");
  const std::string taken = good + ".~0.tmp";
  std::vector<ShownBox> shown;
  ASSERT_TRUE(download("the good data", good, shown));
  const std::string unixTaken = testing::unixPath(taken);
  if (unixTaken.empty()) GTEST_SKIP() << "needs Wine";
  ASSERT_TRUE(testing::runLinux("ln -sfn /dev/full '" + unixTaken + "'"));

  EXPECT_TRUE(download(std::string(5000, 'y'), good, shown));
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(readFile(good), std::string(5000, 'y'));
  EXPECT_FALSE(exists(taken));
  EXPECT_FALSE(exists(good + ".~1.tmp"));
}

// DLPlugin shows the settings it is given, unexpanded, captioned "Hello".
TEST_F(FileDownload, TheToolsMenuEntryShowsTheSettings) {
  const DownloaderEntry* file = host_.findDownloader("FILE");
  ASSERT_NE(file, nullptr);
  ASSERT_NE(file->menuAction, nullptr);
  MessageBoxAnswerer answerer;
  EXPECT_EQ(file->menuAction("C:\\wren", "$(srcpath)\\$(srcfile).out", nullptr), IDOK);
  EXPECT_EQ(answerer.shown(), (std::vector<ShownBox>{{"Hello", "$(srcpath)\\$(srcfile).out"}}));
}

}  // namespace
}  // namespace zede::wren
