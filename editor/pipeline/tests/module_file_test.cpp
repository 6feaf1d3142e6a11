/*
 * Checks how module tables are read from INI-like text, written back, cut to size, searched by
 * name and kept in files. Most tests feed text to readModules and look at the entries; the round
 * trips then pass the table to writeModules and compare the text, which fixes the order of keys as
 * well as their values. loadModules and saveModules are tried on a folder under the temporary
 * directory, and the shipped files must survive the same round trip unchanged.
 */
#include "module_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "text_file.h"

namespace zede::wren {
namespace {

TEST(ModuleFile, EveryKeyIsWrittenInItsOrder) {
  const char text[] =
      "[ASM11]\n"
      "CMDLINE=$(wrenpath)\\as11.exe $(srcfile).$(srcext)\n"
      "OBJECTNAME=$(srcfile).s19\n"
      "OBJECTFORMAT=5\n"
      "ERRORFORMAT=2\n"
      "OTHERNAMES=$(srcfile).lst;$(srcfile).map\n"
      "SIMPLE=1\n"
      "ENV=PATH=$(wrenpath)\n"
      "ENV=INCLUDE=$(srcpath)\n"
      "ERR=E$f($l) : $m\n"
      "ERR=W$f($l) : warning $m\n"
      "\n"
      "[Plain]\n"
      "SIMPLE=0\n"
      "\n";
  ModuleTable table = readModules(text);
  ASSERT_EQ(2u, table.size());
  const ModuleEntry& e = table[0];
  EXPECT_STREQ("ASM11", e.name);
  EXPECT_EQ(1, e.simple);
  EXPECT_STREQ("$(srcfile).s19", e.objectName);
  EXPECT_EQ(5, e.objectFormat);
  EXPECT_EQ(2, e.errorFormat);
  // Several ERR lines become one string in file order, each ended by CR LF, whatever line ends the
  // file has.
  EXPECT_STREQ("E$f($l) : $m\r\nW$f($l) : warning $m\r\n", e.errorPatterns);
  EXPECT_EQ((std::vector<std::string>{"PATH=$(wrenpath)", "INCLUDE=$(srcpath)"}), e.environment.strings());
  // The length counts each entry with its NUL and one more NUL that closes the block: 17 + 19 + 1
  // = 37. A block without entries has length 0, not 1.
  EXPECT_EQ(static_cast<int32_t>(sizeof "PATH=$(wrenpath)" + sizeof "INCLUDE=$(srcpath)" + 1),
            e.environment.length());
  EXPECT_EQ(0, table[1].simple);
  EXPECT_EQ(0, table[1].environment.length());
  // A module without patterns writes no ERR line.
  EXPECT_EQ(text, writeModules(table));
}

// Lines before the first section, unknown or lower-case keys and lines without an equals sign are
// passed over. In [First] that leaves CMDLINE=a=b, split at its first equals sign and freed of its
// CR, while the empty ENV adds no entry.
TEST(ModuleFile, ReadingRules) {
  ModuleTable table = readModules(
      "CMDLINE=before any section\n"
      "[First]\r\n"
      "cmdline=keys are case-sensitive\n"
      "UNKNOWN=1\n"
      "no equals sign\n"
      "ENV=\n"
      "OBJECTNAME=\n"
      "CMDLINE=a=b\r\n"
      "\n"
      "[Second]\n"
      "ERR=E$f $l:$c $m\n");
  ASSERT_EQ(2u, table.size());
  EXPECT_EQ(1, table[0].simple);  // no SIMPLE key: simple
  EXPECT_STREQ("a=b", table[0].commandLine);
  EXPECT_STREQ("", table[0].objectName);
  EXPECT_TRUE(table[0].environment.empty());
  EXPECT_STREQ("E$f $l:$c $m\r\n", table[1].errorPatterns);
}

// An overlong value is cut rather than refused, so the module itself is still read.
TEST(ModuleFile, FieldsAreCutToTheirLimits) {
  std::string longValue(2000, 'x');
  ModuleTable table = readModules("[" + longValue + "]\nCMDLINE=" + longValue + "\nOBJECTNAME=" + longValue +
                                  "\nOTHERNAMES=" + longValue + "\nERR=" + longValue + "\nENV=" + longValue +
                                  "\nENV=" + longValue + "\nENV=" + longValue + "\n");
  ASSERT_EQ(1u, table.size());
  EXPECT_EQ(31u, std::string(table[0].name).size());
  EXPECT_EQ(255u, std::string(table[0].commandLine).size());
  EXPECT_EQ(31u, std::string(table[0].objectName).size());
  EXPECT_EQ(175u, std::string(table[0].otherNames).size());
  EXPECT_EQ(1023u, std::string(table[0].errorPatterns).size());
  // The third entry does not fit the 4,096-byte block whole and is dropped.
  EXPECT_EQ(2u, table[0].environment.strings().size());
  // Two entries of 2,000 characters with their NULs take 4,002 bytes, 4,003 with the closing NUL;
  // a third would bring the block to 6,004.
  EXPECT_LE(table[0].environment.length(), 4096);
}

TEST(ModuleFile, TheTableEndsAtAnEmptyNameAndAtSixtyFourModules) {
  std::string text;
  for (int i = 0; i < 70; ++i) text += "[M" + std::to_string(i) + "]\n";
  EXPECT_EQ(64u, readModules(text).size());
  EXPECT_EQ(1u, readModules("[A]\n[]\n[B]\n").size());
  // A name that begins with a NUL byte is as empty when read as when written.
  EXPECT_EQ(1u, readModules(std::string("[A]\n[\0x]\n[B]\n", 13)).size());
}

TEST(ModuleTable, SelectionFoldsCaseAndFallsBackToTheLast) {
  ModuleTable table = readModules("[ZEDE]\n[GCC]\n[Last]\n");
  EXPECT_STREQ("GCC", selectModule(table, "gcc")->name);
  EXPECT_STREQ("Last", selectModule(table, "HC11")->name);
  // An empty table has no last module to fall back to, so callers must be ready for a null
  // pointer.
  EXPECT_EQ(nullptr, selectModule(ModuleTable{}, "ZEDE"));
}

TEST(ModuleFile, MissingFileGivesTheDefaultRecord) {
  // The old entry shows that loading replaces the table instead of adding to it, even when there
  // is no file.
  ModuleTable table = readModules("[Old]\n");
  loadModules(table, testing::TempDir() + "no such installation", "LangAsm");
  ASSERT_EQ(1u, table.size());
  EXPECT_STREQ("DEFAULT", table[0].name);
  EXPECT_EQ(1, table[0].simple);
  EXPECT_STREQ("$(wrenpath)\\exe\\exefile.exe $(srcfile).$(srcext)", table[0].commandLine);
  EXPECT_STREQ("$(srcfile).out", table[0].objectName);
  EXPECT_STREQ("", table[0].errorPatterns);
  EXPECT_EQ(0, table[0].objectFormat);
}

TEST(ModuleFile, SaveAndLoadInTheModulesFolder) {
  std::string installation = testing::TempDir() + "wren_module_test";
  std::filesystem::create_directories(std::filesystem::path(installation) / "Modules");
  // Removes the file of an earlier run, so that what is loaded below can only come from this save.
  std::remove(moduleFilePath(installation, "LangC").c_str());
  ModuleTable table = readModules("[GCC]\nSIMPLE=0\nENV=execr cc $(srcfile).c\nERR=E$f:$l: $m\n\n");
  ASSERT_TRUE(saveModules(table, installation, "LangC"));
  ModuleTable reloaded;
  loadModules(reloaded, installation, "LangC");
  EXPECT_EQ(writeModules(table), writeModules(reloaded));
}

class ShippedModules : public testing::TestWithParam<const char*> {};

// A byte-for-byte comparison: a shipped file whose keys stand in another order than the writer's
// fails here, even if it reads correctly.
TEST_P(ShippedModules, ReadAndWriteBackUnchanged) {
  std::string text;
  ASSERT_TRUE(readTextFile(std::string(WREN_DATA_DIR "/") + GetParam(), text));
  EXPECT_EQ(text, writeModules(readModules(text)));
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedModules, testing::Values("LangAsm.ini", "LangC.ini"));

// A plain test may share the name of the parameterized suite, because that one is registered with
// its prefix, as Files/ShippedModules.
TEST(ShippedModules, TheirFirstModulesAreTheHandlersDefaults) {
  std::string text;
  ASSERT_TRUE(readTextFile(WREN_DATA_DIR "/LangAsm.ini", text));
  ModuleTable assembler = readModules(text);
  ASSERT_FALSE(assembler.empty());
  EXPECT_STREQ("ZEDE", assembler[0].name);
  EXPECT_EQ(8, assembler[0].objectFormat);
  EXPECT_NE(nullptr, std::strstr(assembler[0].commandLine, "$(srcfile).$(srcext)"));

  ASSERT_TRUE(readTextFile(WREN_DATA_DIR "/LangC.ini", text));
  ModuleTable c = readModules(text);
  ASSERT_EQ(2u, c.size());
  EXPECT_STREQ("GCC", c[0].name);
  EXPECT_EQ(0, c[0].simple);
  EXPECT_EQ(3, c[0].objectFormat);
  EXPECT_STREQ("SDCC", c[1].name);
}

}  // namespace
}  // namespace zede::wren
