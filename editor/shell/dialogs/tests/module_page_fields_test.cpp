#include "module_page_fields.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace zede::wren {
namespace {

TEST(ModulePageFields, EnvironmentBlockAndLines) {
  struct Case {
    const char* text;
    std::vector<std::string> strings;
  };
  const Case cases[] = {
      {"ZEDE=$(wrenpath)\r\nTMP=c:\\tmp", {"ZEDE=$(wrenpath)", "TMP=c:\\tmp"}},
      {"A=1\nB=2\r\n", {"A=1", "B=2"}},           // carriage returns dropped, a last line end too
      {"A=1\r\n\r\nB=2", {"A=1", "B=2"}},         // an empty string would end the block
      {"openfile x.lnk", {"openfile x.lnk"}},
      {"", {}},
      {"\r\n", {}},
  };
  for (const Case& c : cases) {
    EnvironmentBlock block = environmentFromLines(c.text);
    EXPECT_EQ(c.strings, block.strings()) << c.text;
    if (c.strings.empty()) {
      EXPECT_EQ(0, block.length()) << c.text;
    }
  }
  EnvironmentBlock block;
  block.append("A=1");
  block.append("B=2");
  EXPECT_EQ("A=1\r\nB=2", environmentLines(block));
  EXPECT_EQ("", environmentLines(EnvironmentBlock()));
}

TEST(ModulePageFields, OnlyConvertersThatReadAreOutputFormats) {
  const std::vector<LoadedConverter> loaded = {
      {"Binary", 1, 3}, {"Writes only", 6, 2}, {"Muf", 8, 1}, {"Intel Hex", 3, 3}};
  const std::vector<OutputFormatChoice> choices = outputFormatChoices(loaded);
  ASSERT_EQ(3u, choices.size());
  EXPECT_EQ("Binary", choices[0].name);
  EXPECT_EQ(8, choices[1].format);
  EXPECT_EQ("Intel Hex", choices[2].name);
}

class ModuleFieldsFixture : public ::testing::Test {
 protected:
  const std::vector<OutputFormatChoice> formats = {{"Binary", 1}, {"Muf", 8}, {"Intel Hex", 3}};
};

TEST_F(ModuleFieldsFixture, ShowAndStoreARecord) {
  ModuleEntry module;
  std::snprintf(module.name, sizeof module.name, "ZEDE");
  module.simple = 1;
  std::snprintf(module.commandLine, sizeof module.commandLine, "tarn $(srcfile).$(srcext)");
  std::snprintf(module.objectName, sizeof module.objectName, "$(srcfile).MUF");
  std::snprintf(module.otherNames, sizeof module.otherNames, "$(srcfile).LST");
  module.appendErrorPattern("E$f $l:$c $m");
  module.environment.append("ZEDE=$(wrenpath)");
  module.objectFormat = 8;
  module.errorFormat = 1;

  ModuleFields fields = showModule(module, formats);
  EXPECT_EQ("ZEDE", fields.name);
  EXPECT_EQ(1, fields.outputFormat);  // the entry with id 8
  EXPECT_EQ("E$f $l:$c $m\r\n", fields.errorPatterns);
  EXPECT_EQ("ZEDE=$(wrenpath)", fields.environment);
  EXPECT_TRUE(fields.simple);
  EXPECT_EQ(1, fields.errorFormat);

  fields.name = "TARN2";
  fields.environment = "A=1\r\nB=2";
  fields.outputFormat = 2;
  fields.simple = false;
  storeModule(fields, formats, module);
  EXPECT_STREQ("TARN2", module.name);
  EXPECT_EQ((std::vector<std::string>{"A=1", "B=2"}), module.environment.strings());
  EXPECT_EQ(3, module.objectFormat);
  EXPECT_EQ(0, module.simple);
  EXPECT_STREQ("tarn $(srcfile).$(srcext)", module.commandLine);  // kept while hidden
}

TEST_F(ModuleFieldsFixture, NoFormatSelectedIsMinusOne) {
  ModuleEntry module;
  module.objectFormat = 9;  // no loaded converter reads it
  ModuleFields fields = showModule(module, formats);
  EXPECT_EQ(-1, fields.outputFormat);
  storeModule(fields, formats, module);
  EXPECT_EQ(-1, module.objectFormat);
}

TEST_F(ModuleFieldsFixture, TextsAreCutToTheirFields) {
  ModuleFields fields;
  fields.name = std::string(40, 'N');
  fields.objectName = std::string(40, 'O');
  fields.otherNames = std::string(200, 'T');
  fields.commandLine = std::string(300, 'C');
  fields.errorPatterns = std::string(1100, 'E');
  ModuleEntry module;
  storeModule(fields, formats, module);
  EXPECT_EQ(31u, std::string(module.name).size());
  EXPECT_EQ(31u, std::string(module.objectName).size());
  EXPECT_EQ(175u, std::string(module.otherNames).size());
  EXPECT_EQ(255u, std::string(module.commandLine).size());
  EXPECT_EQ(1023u, std::string(module.errorPatterns).size());
}

TEST(ModulePageTable, AddAppendsAnUntitledScriptedRecordUntilFull) {
  ModuleTable table = {defaultModule()};
  ASSERT_EQ(1, addModule(table));
  EXPECT_STREQ("Untitled", table[1].name);
  EXPECT_EQ(0, table[1].simple);
  EXPECT_STREQ("", table[1].commandLine);
  EXPECT_EQ(0, table[1].objectFormat);
  EXPECT_TRUE(table[1].environment.empty());
  while (table.size() < kMaxModules) addModule(table);
  EXPECT_EQ(-1, addModule(table));
  EXPECT_EQ(kMaxModules, table.size());
}

TEST(ModulePageTable, RemoveShowsTheFirstRecord) {
  ModuleTable table(3);
  for (int i = 0; i < 3; ++i) std::snprintf(table[i].name, sizeof table[i].name, "M%d", i);
  EXPECT_EQ(0, removeModule(table, 0));
  ASSERT_EQ(2u, table.size());
  EXPECT_STREQ("M1", table[0].name);
  EXPECT_STREQ("M2", table[1].name);
  EXPECT_EQ(0, removeModule(table, 1));
  EXPECT_EQ(0, removeModule(table, 5));  // no such record: nothing removed
  EXPECT_EQ(1u, table.size());
  EXPECT_EQ(-1, removeModule(table, 0));
  EXPECT_TRUE(table.empty());
}

}  // namespace
}  // namespace zede::wren
