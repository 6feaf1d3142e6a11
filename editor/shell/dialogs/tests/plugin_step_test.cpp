#include "plugin_step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zede::wren {
namespace {

// The shipped plug-ins' words and defaults, in the load order of their file names.
const std::vector<StepPlugin> kDownloaders = {
    {"File", "FILE", 0, "$(srcpath)\\$(srcfile).out"},
    {"Galep III", "GALEP3", 0, "c:\\galep3"},
    {"Serial", "SERIAL", 0, "COM1 9600 8 n 1"},
};
const std::vector<StepPlugin> kConverters = {
    {"Binary", "", 1, ""},         {"Hex", "", 2, ""},          {"Intel Hex", "", 3, "32"},
    {"Muf", "", 8, ""},            {"Processor file", "", 2, ""}, {"Motorola S", "", 5, "1+32"},
};

struct NamedCase {
  StepKind kind;
  const char* text;
  int named;
  const char* settings;  // what the named plug-in's page opens with
};

TEST(PluginStep, TheStepNamesItsPlugin) {
  const NamedCase cases[] = {
      {StepKind::Download, "FILE c:\\out\\x.bin", 0, "c:\\out\\x.bin"},
      {StepKind::Download, "file  c:\\x.bin", 0, "c:\\x.bin"},  // any case, blanks skipped
      {StepKind::Download, "SERIAL COM2 4800 7 e 2", 2, "COM2 4800 7 e 2"},
      {StepKind::Download, "FILE", 0, ""},
      {StepKind::Download, "MIRRA 27C256", kNoPlugin, ""},
      {StepKind::Convert, "3 16", 2, "16"},
      {StepKind::Convert, "1 ", 0, ""},
      // Two converters write format 2: the build takes the one loaded last.
      {StepKind::Convert, "2 ", 4, ""},
      {StepKind::Convert, "6 x", kNoPlugin, ""},
      {StepKind::Convert, "hex 32", kNoPlugin, ""},
      {StepKind::Convert, "", kNoPlugin, ""},
  };
  for (const NamedCase& c : cases) {
    PluginStep step(c.kind, c.kind == StepKind::Download ? kDownloaders : kConverters, c.text);
    EXPECT_EQ(c.named, step.named()) << c.text;
    if (c.named != kNoPlugin) {
      EXPECT_EQ(c.settings, step.settingsFor(c.named)) << c.text;
    }
  }
}

TEST(PluginStep, AnotherPluginOpensWithItsDefaults) {
  PluginStep download(StepKind::Download, kDownloaders, "FILE c:\\x.bin");
  EXPECT_EQ("COM1 9600 8 n 1", download.settingsFor(2));
  PluginStep convert(StepKind::Convert, kConverters, "1 ");
  EXPECT_EQ("1+32", convert.settingsFor(5));
  EXPECT_EQ("", convert.settingsFor(kNoPlugin));
}

TEST(PluginStep, ClosingRebuildsTheTextFromTheChoice) {
  PluginStep download(StepKind::Download, kDownloaders, "file c:\\x.bin");
  EXPECT_STREQ("FILE d:\\y.bin", download.closedStep(0, "d:\\y.bin").text);
  EXPECT_STREQ("SERIAL COM1 9600 8 n 1", download.closedStep(2, "COM1 9600 8 n 1").text);
  EXPECT_STREQ("FILE ", download.closedStep(0, "").text);
  EXPECT_EQ(static_cast<int32_t>(StepKind::Download), download.closedStep(0, "").kind);

  PluginStep convert(StepKind::Convert, kConverters, "1 ");
  EXPECT_STREQ("3 32", convert.closedStep(2, "32").text);
  EXPECT_STREQ("5 1+32", convert.closedStep(5, "1+32").text);
  EXPECT_EQ(static_cast<int32_t>(StepKind::Convert), convert.closedStep(5, "").kind);
}

TEST(PluginStep, WithoutAChoiceTheStepKeepsItsText) {
  PluginStep download(StepKind::Download, kDownloaders, "MIRRA 27C256 a b");
  EXPECT_STREQ("MIRRA 27C256 a b", download.closedStep(kNoPlugin, "whatever").text);
  PluginStep convert(StepKind::Convert, {}, "3 32");
  EXPECT_STREQ("3 32", convert.closedStep(kNoPlugin, "").text);
  EXPECT_STREQ("3 32", convert.closedStep(0, "").text);  // no such plug-in
}

TEST(PluginStep, ALongSettingsStringIsCutToTheStepText) {
  PluginStep download(StepKind::Download, kDownloaders, "FILE x");
  const std::string settings(300, 'a');
  const std::string text = download.closedStep(0, settings).text;
  EXPECT_EQ(255u, text.size());
  EXPECT_EQ("FILE " + std::string(250, 'a'), text);
}

}  // namespace
}  // namespace zede::wren
