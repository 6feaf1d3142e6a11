// The Bramble settings: the template scanner, the written form read back,
// the scanner's complaint, and the configuration word.
#include <gtest/gtest.h>

#include "recorded_messages.h"

#include "bramble_settings.h"

namespace zede::downloaders {
namespace {

BrambleSettings with(void (*change)(BrambleSettings&)) {
  BrambleSettings s;
  change(s);
  return s;
}

struct ReadCase {
  const char* text;
  BrambleSettings settings;
  const char* written;
};

const ReadCase kReadCases[] = {
    // The default: OSC without its value stops the scanning, all cleared.
    {"OSC", BrambleSettings{}, "OSC 0 WP  WD  TYPE 0"},
    {"", BrambleSettings{}, "OSC 0 WP  WD  TYPE 0"},
    {"OSC 1 WP  WD  TYPE 0", with([](BrambleSettings& s) { s.osc = 1; }), "OSC 1 WP  WD  TYPE 0"},
    {"CP WDT PWT OSC 3 WP x WD c:\\pic\\Data.bin TYPE 1",
     with([](BrambleSettings& s) {
       s.cp = s.wdt = s.pwt = true, s.osc = 3, s.wp = "x", s.wd = "c:\\pic\\data.bin", s.type = 1;
     }),
     "CP WDT PWT OSC 3 WP x WD c:\\pic\\data.bin TYPE 1"},
    {"type 0 pwt osc 2", with([](BrambleSettings& s) { s.pwt = true, s.osc = 2; }), "PWT OSC 2 WP  WD  TYPE 0"},
    // A value that is not a number counts as 0; the later of two values wins.
    {"OSC x TYPE 1 TYPE 2", with([](BrambleSettings& s) { s.type = 2; }), "OSC 0 WP  WD  TYPE 2"},
    {"OSC 2x", BrambleSettings{}, "OSC 0 WP  WD  TYPE 0"},
    {"OSC -1", with([](BrambleSettings& s) { s.osc = -1; }), "OSC -1 WP  WD  TYPE 0"},
    // A key's value may be any word, a key's name included.
    {"WP cp", with([](BrambleSettings& s) { s.wp = "cp"; }), "OSC 0 WP cp WD  TYPE 0"},
    // A key without its value: what came before stays.
    {"CP OSC 1 WD", with([](BrambleSettings& s) { s.cp = true, s.osc = 1; }), "CP OSC 1 WP  WD  TYPE 0"},
};

TEST(BrambleSettings, ReadsTheWordsAndWritesTheFixedForm) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.text);
    plugin::RecordedMessages notices;
    BrambleSettings read = parseBrambleSettings(c.text, notices);
    EXPECT_TRUE(notices.shown.empty());
    EXPECT_EQ(read, c.settings);
    EXPECT_EQ(formatBrambleSettings(read), c.written);
    EXPECT_EQ(parseBrambleSettings(formatBrambleSettings(read), notices), read);
  }
}

TEST(BrambleSettings, AnUnknownWordIsShownTwiceAndStopsTheReading) {
  struct Case {
    const char* text;
    const char* second;
    BrambleSettings settings;
  };
  const Case cases[] = {
      {"xyz CP", "'xyz' a=0", BrambleSettings{}},
      {"CP OSC 2 xyz WDT", "'xyz' a=3", with([](BrambleSettings& s) { s.cp = true, s.osc = 2; })},
      // Two blanks in a row give an empty word, which no template word is.
      {"CP  WDT", "'' a=1", with([](BrambleSettings& s) { s.cp = true; })},
      // A template word itself, '@' and all, is taken as a flag.
      {"osc@ 1", "'1' a=1", BrambleSettings{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    plugin::RecordedMessages notices;
    EXPECT_EQ(parseBrambleSettings(c.text, notices), c.settings);
    ASSERT_EQ(notices.shown.size(), 2u);
    EXPECT_EQ(notices.shown[0].text, "argv correspond pas a arg de x");
    EXPECT_EQ(notices.shown[0].caption, "ScanCommandString");
    EXPECT_EQ(notices.shown[1].text, c.second);
    EXPECT_EQ(notices.shown[1].caption, "Il s'agit de celui-ci");
    EXPECT_FALSE(notices.shown[0].owned);
    EXPECT_FALSE(notices.shown[1].owned);
  }
}

TEST(BrambleSettings, TheWrittenFormFitsTheEditorsBuffer) {
  BrambleSettings s;
  s.wd = std::string(300, 'd');
  EXPECT_EQ(formatBrambleSettings(s).size(), 255u);
}

TEST(BrambleSettings, ConfigurationWordOfEachType) {
  struct Case {
    int type;
    bool cp, wdt, pwt;
    int osc;
    std::optional<int> word;
  };
  const Case cases[] = {
      {0, false, false, false, 0, 16},
      {0, true, false, false, 0, 0},
      {0, false, true, true, 1, 1 + 4 + 8 + 16},
      {0, true, true, false, 7, 3 + 4},
      {1, true, true, false, 2, 14},
      {1, false, true, false, 2, 0x3FFE},
      {1, false, false, true, 0, 0x3FF0},
      {2, false, false, false, 0, std::nullopt},
      {-1, false, false, false, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    BrambleSettings s;
    s.type = c.type, s.cp = c.cp, s.wdt = c.wdt, s.pwt = c.pwt, s.osc = c.osc;
    EXPECT_EQ(brambleConfigurationWord(s), c.word) << c.type << c.cp << c.wdt << c.pwt << c.osc;
  }
}

}  // namespace
}  // namespace zede::downloaders
