// The plug-ins' Tools menu entries with the host's fixture plug-ins: ht_b_file
// ("FILE", with DLPlugin, menu text "Show the file"), ht_a_both ("BOTH",
// without) and ht_f_tool (tool "Tool entry"). Their menu actions leave a
// line per call in HT_MENU_CALLS.
#include "plugin_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options_fixture.h"
#include "plugin_menu_plan.h"

namespace zede::wren {
namespace {

using namespace testing_support;

// One menu entry as the tests compare it. gtest prints a mismatching vector of these through the
// operator<< below, as id and quoted text.
struct Item {
  UINT id;
  std::string text;  // empty for a separator
  bool operator==(const Item& other) const { return id == other.id && text == other.text; }
};

std::ostream& operator<<(std::ostream& out, const Item& item) { return out << item.id << " '" << item.text << "'"; }

// Reads the menu from top to bottom by position, not by command. A lookup by id could not tell
// repeated entries apart, and the downloader tests expect the ids 41100 and 41102 twice in one
// menu.
std::vector<Item> items(HMENU menu) {
  std::vector<Item> found;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[256] = "";
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING;
    info.dwTypeData = text;
    // The call overwrites cch with the length of the text it found, so the structure is built anew
    // for each entry. Otherwise a short text would shrink the room for the next one.
    info.cch = sizeof text;
    GetMenuItemInfoA(menu, UINT(i), TRUE, &info);
    found.push_back({info.wID, (info.fType & MFT_SEPARATOR) ? "" : text});
  }
  return found;
}

// Returns the calls logged since the last take and removes the variable, so each expectation sees
// only the calls made just before it. With the variable unset the buffer keeps its initial empty
// string.
std::string takeCalls() {
  char calls[4096] = "";
  GetEnvironmentVariableA("HT_MENU_CALLS", calls, sizeof calls);
  SetEnvironmentVariableA("HT_MENU_CALLS", nullptr);
  return calls;
}

BuildScript script(const std::vector<BuildStep>& steps) {
  BuildScript made("Menu");
  for (const BuildStep& step : steps) made.appendStep(step);
  return made;
}

class PluginMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    plugins.discoverModulesFolder(hostFixtureModules());
    // The expected ids are worked out from load order, so a different number of downloaders would
    // make the later checks meaningless.
    ASSERT_EQ(2u, plugins.downloaders().size());
    tools = CreatePopupMenu();
    AppendMenuA(tools, MF_STRING, 40019, "&Configure...\tF9");
    // Drops whatever an earlier test or the environment left in the log.
    takeCalls();
  }
  void TearDown() override { DestroyMenu(tools); }

  // The handle as the log lines are expected to show it, in decimal: 0x1234 gives "4660".
  std::string frameText() const { return std::to_string(reinterpret_cast<uintptr_t>(frame)); }

  PluginHost plugins;
  HMENU tools = nullptr;
  HWND frame = reinterpret_cast<HWND>(uintptr_t(0x1234));
  const std::string installation = "C:\\Wren";
};

TEST_F(PluginMenu, ToolPluginsGetASeparatorAndAnEntryEach) {
  addToolPluginEntries(tools, plugins);
  EXPECT_EQ((std::vector<Item>{{40019, "&Configure...\tF9"}, {0, ""}, {41000, "Tool entry"}}), items(tools));
  EXPECT_TRUE(runPluginMenuCommand(41000, frame, installation, plugins, nullptr));
  EXPECT_EQ("F|C:\\Wren|" + frameText() + "\n", takeCalls());
  // One tool plug-in takes one id, 41000, so 41001 belongs to nobody, and 40019 is the host's own
  // entry. False tells the caller that the command is still to be handled.
  EXPECT_FALSE(runPluginMenuCommand(41001, frame, installation, plugins, nullptr));
  EXPECT_FALSE(runPluginMenuCommand(40019, frame, installation, plugins, nullptr));
  EXPECT_EQ("", takeCalls());
}

TEST_F(PluginMenu, DownloaderEntriesFollowTheCurrentScript) {
  addToolPluginEntries(tools, plugins);
  const BuildScript twoFiles = script({makeStep(StepKind::Convert, "3 32"), makeStep(StepKind::Download, "file a.hex"),
                                       makeStep(StepKind::Download, "BOTH x"),
                                       makeStep(StepKind::Download, "FILE $(srcpath)\\b.hex")});
  rebuildDownloaderMenu(tools, plugins, &twoFiles);
  // Downloader ids start at 41101 in load order: BOTH has 41101 and FILE has 41102. The separators
  // in front of them share 41100.
  const UINT file = 41101 + 1;  // the second downloader in load order
  const std::vector<Item> base{{40019, "&Configure...\tF9"}, {0, ""}, {41000, "Tool entry"}};
  std::vector<Item> expected = base;
  // Of the four steps only the two FILE steps show. The Convert step names no downloader and BOTH
  // has no menu text. Each FILE step brings its own separator and entry, even though both entries
  // carry the same id.
  expected.insert(expected.end(), {{41100, ""}, {file, "Show the file"}, {41100, ""}, {file, "Show the file"}});
  EXPECT_EQ(expected, items(tools));

  // Once per step naming the downloader, with the settings as written.
  EXPECT_TRUE(runPluginMenuCommand(file, frame, installation, plugins, &twoFiles));
  EXPECT_EQ("B|C:\\Wren|a.hex|" + frameText() + "\nB|C:\\Wren|$(srcpath)\\b.hex|" + frameText() + "\n", takeCalls());
  // BOTH has no menu action: its command does nothing.
  EXPECT_TRUE(runPluginMenuCommand(41101, frame, installation, plugins, &twoFiles));
  EXPECT_EQ("", takeCalls());

  // Rebuilt for another script, the old entries go; twice changes nothing.
  const BuildScript serial = script({makeStep(StepKind::Download, "SERIAL COM1 9600 8 n 1")});
  // SERIAL is not among the fixture downloaders, so the menu falls back to the host entry and the
  // tool entry, which a rebuild leaves in place.
  rebuildDownloaderMenu(tools, plugins, &serial);
  EXPECT_EQ(base, items(tools));
  const BuildScript oneFile = script({makeStep(StepKind::Download, "FILE c.hex")});
  rebuildDownloaderMenu(tools, plugins, &oneFile);
  rebuildDownloaderMenu(tools, plugins, &oneFile);
  expected = base;
  expected.insert(expected.end(), {{41100, ""}, {file, "Show the file"}});
  EXPECT_EQ(expected, items(tools));
  // Without a current script the downloader entries go as well.
  rebuildDownloaderMenu(tools, plugins, nullptr);
  EXPECT_EQ(base, items(tools));
}

}  // namespace
}  // namespace zede::wren
