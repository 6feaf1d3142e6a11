#include "plugin_menu_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zede::wren {
namespace {

const std::vector<MenuDownloader> kDownloaders = {
    {"SERIAL", false},
    {"FILE", true},
    {"GALEP3", false},
};

BuildScript script(const std::vector<BuildStep>& steps) {
  BuildScript made("Test");
  for (const BuildStep& step : steps) made.appendStep(step);
  return made;
}

TEST(PluginMenuPlan, OneEntryPerDownloadStepNamingADownloaderWithAnAction) {
  const BuildScript twoFiles = script({makeStep(StepKind::Convert, "3 32"), makeStep(StepKind::Download, "file a.hex"),
                                       makeStep(StepKind::Download, "SERIAL COM1 9600 8 n 1"),
                                       makeStep(StepKind::Extern, "FILE not a download"),
                                       makeStep(StepKind::Download, "FILE  b.hex")});
  EXPECT_EQ((std::vector<size_t>{1, 1}), downloaderMenuEntries(kDownloaders, &twoFiles));
  EXPECT_EQ((std::vector<std::string>{"a.hex", "b.hex"}), menuActionSettings(kDownloaders, 1, &twoFiles));

  const BuildScript serialOnly = script({makeStep(StepKind::Download, "SERIAL COM1 9600 8 n 1")});
  EXPECT_TRUE(downloaderMenuEntries(kDownloaders, &serialOnly).empty());
  EXPECT_TRUE(menuActionSettings(kDownloaders, 0, &serialOnly).empty());  // no action to call

  EXPECT_TRUE(downloaderMenuEntries(kDownloaders, nullptr).empty());
  EXPECT_TRUE(menuActionSettings(kDownloaders, 1, nullptr).empty());
  EXPECT_TRUE(menuActionSettings(kDownloaders, 7, &twoFiles).empty());
}

TEST(PluginMenuPlan, SettingsReachTheActionUnexpanded) {
  const BuildScript file = script({makeStep(StepKind::Download, "FILE $(srcpath)\\$(srcfile).out")});
  EXPECT_EQ((std::vector<std::string>{"$(srcpath)\\$(srcfile).out"}), menuActionSettings(kDownloaders, 1, &file));
  const BuildScript bare = script({makeStep(StepKind::Download, "FILE")});
  EXPECT_EQ((std::vector<std::string>{""}), menuActionSettings(kDownloaders, 1, &bare));
}

TEST(PluginMenuPlan, CommandsStandForTheirPlugins) {
  struct Case {
    uint32_t command;
    bool downloader, tool;
    size_t index;
  };
  // Three downloaders and two tool plug-ins.
  const Case cases[] = {
      {41101, true, false, 0}, {41103, true, false, 2}, {41104, false, false, 0}, {41100, false, false, 0},
      {41000, false, true, 0}, {41001, false, true, 1}, {41002, false, false, 0}, {40019, false, false, 0},
  };
  for (const Case& c : cases) {
    size_t index = 99;
    EXPECT_EQ(c.downloader, downloaderOfCommand(c.command, 3, index)) << c.command;
    if (c.downloader) {
      EXPECT_EQ(c.index, index);
    }
    index = 99;
    EXPECT_EQ(c.tool, toolOfCommand(c.command, 2, index)) << c.command;
    if (c.tool) {
      EXPECT_EQ(c.index, index);
    }
  }
}

}  // namespace
}  // namespace zede::wren
