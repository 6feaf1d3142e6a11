/*
 * Builds a small installation tree on disk for one test and takes it away again. The constructor
 * derives the root from the running test's names, clears leftovers and creates the folders; the
 * destructor clears once more. In between, write and read take paths relative to the root, and
 * root gives the code under test its folder. An object must be made while a test is running,
 * because the name comes from gtest's current test.
 */
#pragma once
// A folder of the test's own standing in for the installation: its
// modules folder with scripts.ini and the module files, named after the
// case, as ctest runs the cases in parallel processes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zede::wren::testing_support {

class ScratchInstallation {
 public:
  ScratchInstallation() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::string(temp) + "wren_options_" + test->test_suite_name() + "_" + test->name();
    // A run that was cut short may have left files under the same name.
    clear();
    CreateDirectoryA(root_.c_str(), nullptr);
    CreateDirectoryA((root_ + "\\modules").c_str(), nullptr);
    CreateDirectoryA((root_ + "\\proc").c_str(), nullptr);
  }
  ~ScratchInstallation() { clear(); }

  const std::string& root() const { return root_; }
  std::string path(const std::string& relative) const { return root_ + "\\" + relative; }

  // Replaces an existing file. It returns void because ASSERT_NE can only be used in such a
  // function, so a failed open ends this call but not the calling test.
  void write(const std::string& relative, const std::string& text) const {
    HANDLE file = CreateFileA(path(relative).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << relative;
    DWORD written = 0;
    WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(file);
  }

  std::string read(const std::string& relative) const {
    std::string text;
    HANDLE file = CreateFileA(path(relative).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    // Keeps a file that is absent apart from one that is empty, which reads as "".
    if (file == INVALID_HANDLE_VALUE) return "(missing)";
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got) text.append(buffer, got);
    CloseHandle(file);
    return text;
  }

 private:
  void clear() const {
    // The root comes last, since RemoveDirectoryA only removes an empty folder. Only plain files
    // are deleted, so a folder nested deeper would keep its parents in place.
    for (const char* folder : {"\\modules", "\\proc", ""}) {
      const std::string directory = root_ + folder;
      WIN32_FIND_DATAA found;
      HANDLE search = FindFirstFileA((directory + "\\*").c_str(), &found);
      if (search != INVALID_HANDLE_VALUE) {
        do {
          if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFileA((directory + "\\" + found.cFileName).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
      }
      RemoveDirectoryA(directory.c_str());
    }
  }

  std::string root_;
};

}  // namespace zede::wren::testing_support
