#pragma once
// The tests of the files library on a POSIX disk: each case in a folder of
// its own, reached through a path with blanks and a climb, as users' paths
// are.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace zede::files {

class ScratchFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zede-files-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ + "/my sources/sub");
    dir_ = root_ + "/my sources/sub/../";
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::permissions(root_, std::filesystem::perms::all, ignored);
    std::filesystem::remove_all(root_, ignored);
  }

  std::string root_, dir_;
};

}  // namespace zede::files
