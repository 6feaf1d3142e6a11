// wrenconv runs over the portable converters: conversions between files,
// the listing, and every way a run can fail without leaving a file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "converter_registry.h"
#include "converter_test.h"
#include "wrenconv_run.h"

namespace zede::wrenconv {
namespace {

namespace fs = std::filesystem;
using converters::test::Bytes;

// Gives each test its own folder and runs the command line in process, with both output streams
// captured. A test puts its inputs, calls run() with the arguments, then compares the status, the
// streams, the file contents and the folder listing.
class WrenconvRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder name, so different tests never touch each other's
    // files.
    dir_ = fs::temp_directory_path() /
           ("wrenconv-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left, since the tests compare the whole
    // folder listing.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // Binary mode keeps line feeds as written on Windows. The temporary stream closes at the end of
  // the statement, so the file is complete before a run reads it.
  void put(const std::string& name, const std::string& content) const {
    std::ofstream(path(name), std::ios::binary) << content;
  }
  // A file that does not exist reads as an empty string; files() tells the two apart.
  std::string get(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted for comparison.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Both streams are emptied first, so a test that runs several command lines sees just the last
  // one's output.
  int run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    // Stands in for a program with built-in converters: a --modules value makes the source fail,
    // which lets a test reach the path where no set exists.
    ConverterSource source = [](const std::string& modules, std::string& error) -> std::unique_ptr<ConverterSet> {
      if (!modules.empty()) {
        error = "no modules here";
        return nullptr;
      }
      return std::make_unique<converters::CoreConverterSet>();
    };
    return runWrenconv(args, source, out_, err_);
  }

  fs::path dir_;
  std::ostringstream out_, err_;
};

TEST_F(WrenconvRun, ConvertsBetweenFormats) {
  // In the first case the S1 count 06 is two address bytes, three data bytes and the checksum;
  // 06+01+00+01+02+03 is 0D, whose complement is F2. In the last case two adjoining records of two
  // bytes merge into one of four, because the block length "1" is out of range and the default of
  // 32 applies.
  const struct {
    const char* name;
    std::vector<std::string> options;
    std::string input;
    std::string expected;
  } cases[] = {
      {"Intel Hex to S-records with defaults", {"--from", "3", "--to", "5"}, ":03010000010203F6\n:00000001FF\n",
       "S0030000FC\nS1060100010203F2\nS9030000FC\n"},
      {"settings given", {"--from", "Intel Hex", "--to", "motorola s", "--settings", "3+16"},
       ":03010000010203F6\n", "S0030000FC\nS30800000100010203F0\nS70500000000FA\n"},
      {"hex dump to binary keeps the bytes", {"--from", "2", "--to", "1"}, "41420A\n", "AB\n"},
      {"binary to processor file by id 2", {"--from", "1", "--to", "2"}, std::string(40, '\0'),
       std::string(62, '0') + "D8" + std::string(14, '0') + "\n00\n"},
      {"binary to hex dump by name", {"--from", "Binary", "--to", "Hex"}, "AB", "4142\n"},
      {"same format read and written again", {"--from", "3", "--to", "3", "--settings", "1"},
       ":020000001234B8\n:0200020056782E\n", ":0400000012345678E8\n:00000001FF\n"},
  };
  // The cases share one folder, so from the second on the output replaces an existing file.
  for (const auto& c : cases) {
    put("in", c.input);
    std::vector<std::string> args = c.options;
    args.push_back(path("in"));
    args.push_back(path("out"));
    ASSERT_EQ(run(args), 0) << c.name << ": " << err_.str();
    EXPECT_EQ(get("out"), c.expected) << c.name;
    // The exact listing also shows that the save left no temporary file behind.
    EXPECT_EQ(files(), (std::vector<std::string>{"in", "out"})) << c.name;
  }
}

TEST_F(WrenconvRun, ListsEveryConverterInLoadOrder) {
  ASSERT_EQ(run({"--list"}), 0) << err_.str();
  const std::string list = out_.str();
  // The line feed after "Hex" demands a line ending there; without it the end of "Intel Hex" would
  // match too.
  const char* names[] = {"Binary", "EXE", "Hex\n", "Intel Hex", "Muf", "PDP-11", "Processor file", "Motorola S"};
  size_t at = 0;
  for (const char* name : names) {
    size_t found = list.find(name, at);
    ASSERT_NE(found, std::string::npos) << name << " in\n" << list;
    // The next search starts at this hit, so a name listed out of order is not found.
    at = found;
  }
  EXPECT_NE(list.find("  3  RW    Intel Hex                 32\n"), std::string::npos) << list;
  EXPECT_NE(list.find("  7  R-    EXE"), std::string::npos) << list;
}

TEST_F(WrenconvRun, FailuresLeaveNoOutputAndKeepTheOldOne) {
  put("good.hex", ":0100100042AD\n");
  // The first line is the same valid record as in good.hex; the second, holding just a space, is
  // what makes the file unreadable.
  put("bad.hex", ":0100100042AD\n \n");
  put("out", "previous");
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {"unreadable input", {"--from", "3", "--to", "1", path("bad.hex"), path("out")}, 1, "cannot be read as Intel Hex"},
      {"missing input", {"--from", "3", "--to", "1", path("none.hex"), path("out")}, 1, "cannot open"},
      {"format that cannot be written", {"--from", "3", "--to", "7", path("good.hex"), path("out")}, 1, "cannot write"},
      {"format that cannot be written, by name", {"--from", "3", "--to", "muf", path("good.hex"), path("out")}, 1,
       "cannot write"},
      {"converter nobody has", {"--from", "3", "--to", "Nothing", path("good.hex"), path("out")}, 2, "no converter"},
      {"format nobody has", {"--from", "6", "--to", "1", path("good.hex"), path("out")}, 2, "format 6"},
      {"writer refuses the image", {"--from", "3", "--to", "Processor file", path("good.hex"), path("out")}, 1,
       "at least 32"},
      {"output folder missing", {"--from", "3", "--to", "1", path("good.hex"), path("no/out")}, 1, "cannot create"},
      {"no formats", {path("good.hex"), path("out")}, 2, "--from"},
      {"one file", {"--from", "3", "--to", "1", path("good.hex")}, 2, "one input and one output"},
      {"unknown option", {"--frm", "3"}, 2, "unknown option --frm"},
      {"option without value", {"--from"}, 2, "--from needs a value"},
      {"settings too long", {"--from", "3", "--to", "1", "--settings", std::string(256, '1'), path("good.hex"),
                             path("out")}, 2, "at most 255"},
      {"modules the set cannot use", {"--modules", path("m"), "--list"}, 1, "no modules here"},
  };
  // No case may change the folder, so all of them can share the files put above. Status 1 marks a
  // conversion that failed, 2 a wrong command line, as with the 256 characters of settings, one
  // over the limit.
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.args), c.status) << c.name;
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << c.name << ": " << err_.str();
    EXPECT_EQ(get("out"), "previous") << c.name;
    EXPECT_EQ(files(), (std::vector<std::string>{"bad.hex", "good.hex", "out"})) << c.name;
  }
}

TEST_F(WrenconvRun, AReadOnlyOutputIsNeitherReplacedNorLost) {
  put("good.hex", ":0100100042AD\n");
  put("out", "previous");
  fs::permissions(path("out"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(run({"--from", "3", "--to", "1", path("good.hex"), path("out")}), 1);
  // Made writable again before TearDown removes the folder, as Windows can refuse to delete a
  // read-only file. The check above does not end the test on failure, so this line is still
  // reached.
  fs::permissions(path("out"), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_NE(err_.str().find("read-only"), std::string::npos) << err_.str();
  EXPECT_EQ(get("out"), "previous");
  EXPECT_EQ(files(), (std::vector<std::string>{"good.hex", "out"}));
}

// The flattened range runs from the lowest address to the highest address
// plus length of every data record, those without bytes included.
TEST_F(WrenconvRun, DataRecordsWithoutBytesCountInTheBinaryRange) {
  // Two data bytes at 0x100 and an empty record at 0x110 span 0x110 - 0x100 = 16 bytes, hence 14
  // zeros of fill. With the empty record at 0xF0 instead, 16 zeros come before the data.
  const std::string twoThenZeros = std::string("\x01\x02", 2) + std::string(14, '\0');
  const struct {
    const char* name;
    const char* from;
    std::string input;
    std::string binary;
  } cases[] = {
      {"an ASP after the data", "Muf", "ASP1,00000100.\nLD0102.CS00.\nASP1,00000110.\nME.\n", twoThenZeros},
      {"a leading ASP without data", "Muf", "ASP1,000000F0.\nASP1,00000100.\nLD0102.CS00.\nME.\n",
       std::string(16, '\0') + "\x01\x02"},
      {"an S1 record without data bytes", "Motorola S", "S10501000102F6\nS1030110EB\nS9030000FC\n", twoThenZeros},
  };
  for (const auto& c : cases) {
    put("in", c.input);
    EXPECT_EQ(run({"--from", c.from, "--to", "Binary", path("in"), path("out.bin")}), 0) << c.name << err_.str();
    EXPECT_EQ(get("out.bin"), c.binary) << c.name;
  }
}

// Help that was asked for is a success: status 0, with the usage on the output stream rather than
// the error stream.
TEST_F(WrenconvRun, HelpGoesToStandardOutput) {
  EXPECT_EQ(run({"--help"}), 0);
  EXPECT_NE(out_.str().find("usage: wrenconv"), std::string::npos);
}

}  // namespace
}  // namespace zede::wrenconv
