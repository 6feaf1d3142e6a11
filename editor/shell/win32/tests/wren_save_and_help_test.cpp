// Wren.exe saving through its File > Save onto files it must not replace
// as a plain move would (read-only, behind a link, beside leftovers of a
// killed save), and Help > Index opening the shipped help with the
// system's viewer.
#include <windows.h>
// after windows.h, which it needs
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "wine_host.h"
#include "wren_driver.h"
#include "wren_driver_fixture.h"

namespace wren_driver {
namespace {

constexpr int kSave = 57603, kHelpIndex = 57666;

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Asked by name, without a handle on the file.
ULONGLONG sizeOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return ~0ULL;
  return (ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool hasTemporaries(const std::string& file) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((file + ".~*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

// A Unix symbolic link; false outside Wine.
bool makeUnixLink(const std::string& link, const std::string& pointsTo) {
  const std::string name = zede::testing::unixPath(link);
  return !name.empty() && zede::testing::runLinux("ln -sfn " + pointsTo + " '" + name + "'");
}

// The Unix mode of a file, in octal ("640"); empty outside Wine.
std::string unixMode(const std::string& file) {
  const std::string answer = file + ".mode";
  const std::string unixFile = zede::testing::unixPath(file);
  if (unixFile.empty() ||
      !zede::testing::runLinux("stat -c %a '" + unixFile + "' > '" + zede::testing::unixPath(answer) + "'"))
    return {};
  std::string mode;
  readFile(answer, mode);
  DeleteFileA(answer.c_str());
  return mode.substr(0, mode.find('\n'));
}

// Where a link ends, as Windows and Wine tell it for an open handle.
std::string finalPath(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  char name[MAX_PATH * 2] = {};
  GetFinalPathNameByHandleA(file, name, sizeof name, FILE_NAME_NORMALIZED);
  CloseHandle(file);
  return name;
}

// The file of every module named `name` loaded in the process.
std::vector<std::string> loadedModules(DWORD process, const std::string& name) {
  std::vector<std::string> files;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, process);
  if (snapshot == INVALID_HANDLE_VALUE) return files;
  MODULEENTRY32 module{};
  module.dwSize = sizeof module;
  for (BOOL more = Module32First(snapshot, &module); more; more = Module32Next(snapshot, &module))
    if (lower(module.szModule) == lower(name)) files.push_back(module.szExePath);
  CloseHandle(snapshot);
  return files;
}

class WrenSaveAndHelp : public ::testing::Test {
 protected:
  void SetUp() override {
    // One editor per user: the cases of parallel test processes take turns.
    turn_ = CreateMutexA(nullptr, FALSE, "WrenDriverTests");
    ASSERT_NE(WaitForSingleObject(turn_, 10 * longestWait()), WAIT_TIMEOUT);
    char here[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, here);
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    scratch_ = std::string(here) + "\\wren_save_and_help\\" + name;
    installation_ = scratch_ + "\\inst";
    ASSERT_TRUE(copyFolder(windowsPath(WREN_INSTALLATION), installation_));
    sources_ = scratch_ + "\\my sources";
    // Wine cannot delete a link (it deletes the file the link points to):
    // the Linux side clears what an earlier run left.
    const std::string unixSources = zede::testing::unixPath(sources_);
    if (!unixSources.empty()) zede::testing::runLinux("rm -rf '" + unixSources + "'");
    CreateDirectoryA(sources_.c_str(), nullptr);
    deleteSettingsKey();
  }
  void TearDown() override {
    deleteSettingsKey();
    wren_driver::removeScratchOfPassedCase(scratch_);
    ReleaseMutex(turn_);
    CloseHandle(turn_);
  }

  std::string program() const { return installation_ + "\\Wren.exe"; }
  std::string path(const std::string& name) const { return sources_ + "\\" + name; }
  static std::string quoted(const std::string& text) { return "\"" + text + "\""; }
  static std::string contents(const std::string& file) {
    std::string text;
    readFile(file, text);
    return text;
  }

  // Starts Wren on the file, types a character into it and saves it.
  void editAndSave(WrenProcess& wren, const std::string& file) {
    ASSERT_TRUE(wren.started());
    ASSERT_TRUE(wren.waitForFrame());
    ASSERT_TRUE(waitFor([&] { return wren.documentWindow(file) != nullptr; })) << file;
    PostMessageA(wren.documentWindow(file), WM_CHAR, 'x', 0);
    PostMessageA(wren.frame(), WM_COMMAND, kSave, 0);
  }

  // Waits until Wren's save of `file` has ended with new bytes in it. The
  // file is not opened meanwhile: Wine, like Windows, refuses to move a file
  // over one that is open, and the save moves its new file over the old one
  // and then the old file, given the new bytes, back over that.
  static bool waitForSaved(const std::string& file, ULONGLONG sizeBefore) {
    return waitFor([&] { return sizeOf(file) != sizeBefore && !hasTemporaries(file); });
  }

  static std::string saveError(const WrenProcess& wren) {
    const HWND box = wren.findWindow("Error");
    return box ? "Wren says: " + WrenProcess::boxText(box) : "no Error box";
  }

  // Closes Wren, answering No to the question a modified document asks.
  static DWORD closeWithoutSaving(WrenProcess& wren) {
    PostMessageA(wren.frame(), WM_CLOSE, 0, 0);
    if (HWND question = wren.waitForWindow("File has changed", 3000)) WrenProcess::press(question, IDNO);
    return wren.waitForExit();
  }

  HANDLE turn_ = nullptr;
  std::string scratch_, installation_, sources_;
};

// Wine lets a move replace a read-only file; the save must not.
TEST_F(WrenSaveAndHelp, AReadOnlyFileIsNotReplacedAndTheSaveSaysSo) {
  const std::string file = path("locked.asm");
  writeFile(file, " NOP\r\n");
  ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
  WrenProcess wren(program(), quoted(file));
  editAndSave(wren, file);
  HWND box = wren.waitForWindow("Error");
  ASSERT_TRUE(box);
  EXPECT_EQ(WrenProcess::boxText(box), "Error saving file " + file);
  WrenProcess::press(box, IDOK);
  EXPECT_EQ(contents(file), " NOP\r\n");
  EXPECT_TRUE(GetFileAttributesA(file.c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(exists(file + ".~0.tmp"));
  EXPECT_EQ(closeWithoutSaving(wren), 0u);
  SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WrenSaveAndHelp, ASaveThroughALinkChangesTheFileItPointsToAndKeepsTheLink) {
  const std::string real = path("real.asm"), link = path("link.asm");
  writeFile(real, " NOP\r\n");
  if (!makeUnixLink(link, "real.asm")) GTEST_SKIP() << "needs Wine";
  ASSERT_TRUE(zede::testing::runLinux("chmod 640 '" + zede::testing::unixPath(real) + "'"));
  const ULONGLONG before = sizeOf(real);
  WrenProcess wren(program(), quoted(link));
  editAndSave(wren, link);
  ASSERT_TRUE(waitForSaved(real, before)) << saveError(wren);
  ASSERT_NE(contents(real).find("x NOP"), std::string::npos) << contents(real);
  EXPECT_NE(lower(finalPath(link)).find("\\real.asm"), std::string::npos) << finalPath(link);
  EXPECT_EQ(unixMode(real), "640");
  EXPECT_FALSE(exists(real + ".~0.tmp"));
  EXPECT_FALSE(exists(link + ".~0.tmp"));
  EXPECT_EQ(closeWithoutSaving(wren), 0u);
}

// Wren starts in its installation folder; opening a document moves the
// current directory to the document's folder. A relative name on the
// command line is the starting folder's, for the first start and for a
// second start that hands it over alike.
TEST_F(WrenSaveAndHelp, ARelativeNameIsTheStartingFoldersAndIsSavedThere) {
  const std::string file = path("relative.asm"), handed = installation_ + "\\handed.asm";
  writeFile(file, " NOP\r\n");
  writeFile(handed, " NOP\r\n");
  const ULONGLONG before = sizeOf(file);
  WrenProcess wren(program(), quoted("..\\my sources\\relative.asm"));
  editAndSave(wren, file);
  ASSERT_TRUE(waitForSaved(file, before)) << saveError(wren);
  EXPECT_NE(contents(file).find("x NOP"), std::string::npos) << contents(file);
  WrenProcess handOver(program(), "handed.asm");
  EXPECT_EQ(handOver.waitForExit(), 1u);
  EXPECT_TRUE(waitFor([&] { return wren.documentWindow(handed) != nullptr; }));
  std::vector<std::string> titles = wren.documentTitles();
  EXPECT_EQ(std::count(titles.begin(), titles.end(), sources_ + "\\handed.asm"), 0);
  EXPECT_EQ(closeWithoutSaving(wren), 0u);
}

// A save killed in the middle left its temporary files; the next save of the
// file removes them, however many there are, and only them.
TEST_F(WrenSaveAndHelp, TheNextSaveRemovesWhatKilledSavesLeft) {
  const std::string file = path("prog.asm");
  writeFile(file, " NOP\r\n");
  for (int n = 0; n < 105; ++n) writeFile(file + ".~" + std::to_string(n) + ".tmp", "half a save");
  writeFile(path("other.asm.~0.tmp"), "not ours");
  const ULONGLONG before = sizeOf(file);
  WrenProcess wren(program(), quoted(file));
  editAndSave(wren, file);
  ASSERT_TRUE(waitForSaved(file, before)) << saveError(wren);
  ASSERT_NE(contents(file).find("x NOP"), std::string::npos) << contents(file);
  EXPECT_FALSE(exists(file + ".~0.tmp"));
  EXPECT_FALSE(exists(file + ".~104.tmp"));
  EXPECT_FALSE(exists(file + ".~105.tmp"));
  EXPECT_TRUE(exists(path("other.asm.~0.tmp")));
  EXPECT_EQ(closeWithoutSaving(wren), 0u);
}

// A stranger's hhctrl.ocx stands beside Wren.exe and in the folder of the
// opened source (the current directory); with native viewers preferred, a
// load by bare name would take the first of them.
TEST_F(WrenSaveAndHelp, HelpIndexOpensTheShippedHelpWithTheSystemsViewer) {
  ASSERT_TRUE(exists(installation_ + "\\wren.chm"));
  for (const std::string& folder : {installation_, sources_})
    ASSERT_TRUE(CopyFileA(windowsPath(PLANTED_HELP_VIEWER).c_str(), (folder + "\\hhctrl.ocx").c_str(), FALSE));
  const std::string file = path("prog.asm");
  writeFile(file, " NOP\r\n");
  SetEnvironmentVariableA("WINEDLLOVERRIDES", "hhctrl.ocx=n,b");
  WrenProcess wren(program(), quoted(file));
  SetEnvironmentVariableA("WINEDLLOVERRIDES", nullptr);
  ASSERT_TRUE(wren.waitForFrame());
  ASSERT_TRUE(waitFor([&] { return wren.documentWindow(file) != nullptr; }));
  PostMessageA(wren.frame(), WM_COMMAND, kHelpIndex, 0);

  HWND help = wren.waitForWindow("Wren help");
  ASSERT_TRUE(help) << "no help window; an Error box says: "
                    << (wren.findWindow("Error") ? WrenProcess::boxText(wren.findWindow("Error")) : "nothing");
  char system[MAX_PATH] = {};
  GetSystemDirectoryA(system, MAX_PATH);
  const std::vector<std::string> viewers = loadedModules(wren.id(), "hhctrl.ocx");
  ASSERT_EQ(viewers.size(), 1u);
  EXPECT_EQ(lower(viewers[0]), lower(std::string(system) + "\\hhctrl.ocx"));
  PostMessageA(help, WM_CLOSE, 0, 0);
  EXPECT_EQ(closeWithoutSaving(wren), 0u);
}

}  // namespace
}  // namespace wren_driver
