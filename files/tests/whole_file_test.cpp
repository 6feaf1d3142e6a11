// Whole files read into memory: what a reader gets for every file it may be
// given, and that no failure passes for an empty file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <thread>

#include "scratch_folder_test.h"
#include "whole_file.h"

namespace zede::files {
namespace {

namespace fs = std::filesystem;

class WholeFileTest : public ScratchFolderTest {
 protected:
  std::string put(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ + name, std::ios::binary) << bytes;
    return dir_ + name;
  }
};

std::string pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = char(i * 7 + i / 251);
  return bytes;
}

// Sizes around the first read and the growth of a buffer; bytes a text
// reader would trip over (NUL, CR, 0x1A) among them.
TEST_F(WholeFileTest, ReadsEveryByteOfFilesOfAnySize) {
  for (size_t size : {size_t(0), size_t(1), size_t(255), size_t(256), size_t(1023), size_t(1024), size_t(65535),
                      size_t(65536), size_t(65537), size_t(3) << 20}) {
    const std::string bytes = pattern(size);
    const std::string path = put("f.bin", bytes);
    std::string read = "left from before";
    std::string error = "left from before";
    ASSERT_TRUE(readWholeFile(path, read, error)) << size << ": " << error;
    EXPECT_EQ(read, bytes) << size;
    EXPECT_EQ(error, "") << size;

    std::vector<uint8_t> asBytes{1, 2, 3};
    ASSERT_TRUE(readWholeFile(path, asBytes, error)) << size;
    EXPECT_EQ(std::string(asBytes.begin(), asBytes.end()), bytes) << size;
  }
}

// Failures leave the buffer empty and say what went wrong, with the path.
TEST_F(WholeFileTest, FailuresAreToldAndNeverAnEmptyFile) {
  const std::string missing = dir_ + "no such file.txt";
  fs::create_directories(dir_ + "a folder");
  const std::string folder = dir_ + "a folder";
  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {missing, "cannot open " + missing + ": No such file or directory"},
      // Opens, but no byte can be read from it.
      {folder, "cannot read " + folder + ": Is a directory"},
      {"", "cannot open : No such file or directory"},
  };
  for (const auto& c : cases) {
    std::string read = "stale";
    std::string error;
    EXPECT_FALSE(readWholeFile(c.path, read, error)) << c.path;
    EXPECT_EQ(read, "") << c.path;
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(WholeFileTest, AFileBeyondTheLimitIsRefused) {
  const std::string path = put("limit.bin", pattern(1024));
  std::string read;
  std::string error;
  EXPECT_TRUE(readWholeFile(path, read, error, 1024)) << error;
  EXPECT_EQ(read.size(), 1024u);
  EXPECT_FALSE(readWholeFile(path, read, error, 1023));
  EXPECT_EQ(read, "");
  EXPECT_EQ(error, path + " is larger than 1023 bytes");
}

// A pipe has no size to read at once: the buffer grows as the bytes come,
// and the limit holds there too.
TEST_F(WholeFileTest, ReadsAPipeToItsEnd) {
  const std::string fifo = dir_ + "a pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string bytes = pattern(300000);
  for (uint64_t limit : {kAnySize, uint64_t(299999)}) {
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << bytes; });
    std::string read;
    std::string error;
    const bool ok = readWholeFile(fifo, read, error, limit);
    writer.join();
    if (limit == kAnySize) {
      EXPECT_TRUE(ok) << error;
      EXPECT_EQ(read, bytes);
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(error, fifo + " is larger than 299999 bytes");
    }
  }
}

class RefusingTarget : public ReadTarget {
 public:
  char* resize(size_t size) override {
    if (size > 0) throw std::bad_alloc();
    return nullptr;
  }
};

TEST_F(WholeFileTest, NoMemoryForTheFileIsAFailure) {
  const std::string path = put("big.bin", pattern(4096));
  RefusingTarget target;
  std::string error;
  EXPECT_FALSE(readWholeFile(path, target, error));
  EXPECT_EQ(error, "not enough memory to read " + path);
}

}  // namespace
}  // namespace zede::files
