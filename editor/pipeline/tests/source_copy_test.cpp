// Sources as the build copies them into the work directory: the header
// block taken out, Folio directives as comments, the ".asm" retry, and
// include names that would reach outside the work directory.
#include "source_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "fixed_text.h"
#include "language_registry.h"
#include "text_file.h"

namespace zede::wren {
namespace {

class SourceCopy : public testing::Test {
 protected:
  void SetUp() override {
    root = testing::TempDir() + "wren_source_copy_" + testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
  }
  std::string path(const char* name) { return root + kPathSeparator + name; }
  std::string read(const char* name) {
    std::string text;
    readTextFile(path(name), text);
    // Written as text: Windows ends its lines with CR LF.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
  }
  std::string root;
  LanguageRegistry languages;
};

TEST(IncludeNames, OnlyPlainNamesStayInTheWorkDirectory) {
  struct Case {
    const char* name;
    bool stays;
  } cases[] = {
      {"defs.asm", true},      {"defs", true},          {"a..b.asm", true},
      {"sub\\defs.asm", false}, {"sub/defs.asm", false}, {"../defs.asm", false},
      {"..", false},           {".", false},            {"C:defs.asm", false},
      {"C:\\x.asm", false},    {"/etc/x", false},       {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.stays, staysInWorkDirectory(c.name)) << c.name;
}

TEST_F(SourceCopy, HeaderBlockAndTheLinesBeforeItAreLeftOut) {
  writeTextFile(path("main.asm"),
                "; old first line\n"
                ";   WRENHEADER\n"
                ";   COMMENT a comment\n"
                ";   VERSION 1.2\n"
                ";   SCRIPT Flash\n"
                ";   PROC HC11\n"
                ";\n"
                " .proc hc11\n"
                "\\chapter: Start\n"
                " nop\n");
  ASSERT_TRUE(copyWithoutHeader(languages, path("main.asm"), path("out.asm")));
  EXPECT_EQ(" .proc hc11\n; \\chapter: Start\n nop\n", read("out.asm"));
}

TEST_F(SourceCopy, AKeyTheLanguageDoesNotTakeEndsTheBlock) {
  writeTextFile(path("main.asm"), ";   WRENHEADER\n;   PROC HC11\n;   UNKNOWN x\n nop\n");
  ASSERT_TRUE(copyWithoutHeader(languages, path("main.asm"), path("out.asm")));
  EXPECT_EQ(" nop\n", read("out.asm"));
}

TEST_F(SourceCopy, FolioLinesOfCBecomeBlockComments) {
  writeTextFile(path("main.c"), "\\title: T\nint x;\n");
  ASSERT_TRUE(copyWithoutHeader(languages, path("main.c"), path("out.c")));
  EXPECT_EQ("/* \\title: T */\nint x;\n", read("out.c"));
}

TEST_F(SourceCopy, AMissingNameIsTriedWithAsmAppended) {
  writeTextFile(path("defs.asm"), "x equ 1\n");
  ASSERT_TRUE(copyWithoutHeader(languages, path("defs"), path("copy")));
  EXPECT_EQ("x equ 1\n", read("copy.asm"));
  EXPECT_FALSE(std::filesystem::exists(path("copy")));
  EXPECT_FALSE(copyWithoutHeader(languages, path("none"), path("copy2")));
  EXPECT_FALSE(std::filesystem::exists(path("copy2.asm")));
}

// A long line reaches the work directory whole, so the lines after it keep
// their numbers; lengths around the reader's 1,023-character pieces.
TEST_F(SourceCopy, LongLinesAreCopiedWhole) {
  for (size_t length : {1022u, 1023u, 1024u, 2046u, 2047u, 2048u, 5000u}) {
    SCOPED_TRACE(length);
    const std::string text = " nop\n;" + std::string(length - 1, 'x') + "\n BOGUS\n";
    writeTextFile(path("long.asm"), text);
    ASSERT_TRUE(copyWithoutHeader(languages, path("long.asm"), path("out.asm")));
    EXPECT_EQ(text, read("out.asm"));
  }
}

}  // namespace
}  // namespace zede::wren
