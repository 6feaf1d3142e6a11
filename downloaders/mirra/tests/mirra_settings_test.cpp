// The Mirra settings string: every token, the written form, and reading
// back what was written.
#include <gtest/gtest.h>

#include "mirra_settings.h"

namespace zede::downloaders {
namespace {

constexpr const char kDefaultsWritten[] = "Lpt=1 Eprom=Auto ReloadF=4 +Reload +Reset Mirra=1.3 Access=Auto";

// Starts from the defaults, so a case names just the fields its text changes. The parameter is a
// plain function pointer, which a lambda converts to only without captures.
MirraSettings with(void (*change)(MirraSettings&)) {
  MirraSettings s;
  change(s);
  return s;
}

struct ReadCase {
  const char* text;
  MirraSettings settings;
  const char* written;
};

// 01570 is octal, 512 + 320 + 56 = 888 = 0x378, so it is written like Lpt=888. Port 4 is written
// in decimal but 5 as 0x5. A repeated token overwrites the earlier one. Among the bad numbers, 09
// fails as octal, signs are refused, and the space in "Lpt= 2" splits it into two tokens, neither
// of which sets anything.
const ReadCase kReadCases[] = {
    {"", MirraSettings{}, kDefaultsWritten},
    {"Ver15", MirraSettings{}, kDefaultsWritten},
    {kDefaultsWritten, MirraSettings{}, kDefaultsWritten},
    {"lpt=0x278 access=lptdirect -reload reloadf=20",
     with([](MirraSettings& s) { s.lpt = 0x278, s.access = MirraAccess::kLptDirect, s.reloadF = 15, s.reload = false; }),
     "Lpt=0x278 Eprom=Auto ReloadF=15 -Reload +Reset Mirra=1.3 Access=LPTDirect"},
    // Over 15 turns reload off even when +Reload was asked for.
    {"ReloadF=16 +Reload", with([](MirraSettings& s) { s.reloadF = 15, s.reload = false; }),
     "Lpt=1 Eprom=Auto ReloadF=15 -Reload +Reset Mirra=1.3 Access=Auto"},
    {"\tLPT=3\t\tEPROM=27256 RELOADF=0 -RESET MIRRA=1.3 ACCESS=PORTIX  ",
     with([](MirraSettings& s) { s.lpt = 3, s.eprom = MirraEprom::k27256, s.reloadF = 0, s.reset = false, s.access = MirraAccess::kPortix; }),
     "Lpt=3 Eprom=27256 ReloadF=0 +Reload -Reset Mirra=1.3 Access=Portix"},
    {"Eprom=2764 Eprom=27128", with([](MirraSettings& s) { s.eprom = MirraEprom::k27128; }),
     "Lpt=1 Eprom=27128 ReloadF=4 +Reload +Reset Mirra=1.3 Access=Auto"},
    {"Eprom=2764", with([](MirraSettings& s) { s.eprom = MirraEprom::k2764; }),
     "Lpt=1 Eprom=2764 ReloadF=4 +Reload +Reset Mirra=1.3 Access=Auto"},
    // Numbers: decimal, hexadecimal, octal; anything else is ignored.
    {"Lpt=888", with([](MirraSettings& s) { s.lpt = 888; }),
     "Lpt=0x378 Eprom=Auto ReloadF=4 +Reload +Reset Mirra=1.3 Access=Auto"},
    {"Lpt=01570", with([](MirraSettings& s) { s.lpt = 0x378; }),
     "Lpt=0x378 Eprom=Auto ReloadF=4 +Reload +Reset Mirra=1.3 Access=Auto"},
    {"Lpt=4", with([](MirraSettings& s) { s.lpt = 4; }),
     "Lpt=4 Eprom=Auto ReloadF=4 +Reload +Reset Mirra=1.3 Access=Auto"},
    {"Lpt=5", with([](MirraSettings& s) { s.lpt = 5; }),
     "Lpt=0x5 Eprom=Auto ReloadF=4 +Reload +Reset Mirra=1.3 Access=Auto"},
    {"ReloadF=0xA", with([](MirraSettings& s) { s.reloadF = 10; }),
     "Lpt=1 Eprom=Auto ReloadF=10 +Reload +Reset Mirra=1.3 Access=Auto"},
    {"Lpt=2x Lpt= Lpt=0x Lpt=09 Lpt=-2 Lpt=+2 Lpt= 2 ReloadF=99999999999 ReloadF=-1", MirraSettings{}, kDefaultsWritten},
    {"Eprom=2716 Eprom= Mirra=1.4 Access=Direct Reload +Reloaded Lpt Reset=1 x=y", MirraSettings{}, kDefaultsWritten},
};

TEST(MirraSettings, ReadsEveryTokenAndWritesTheFixedForm) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.text);
    MirraSettings read = parseMirraSettings(c.text);
    EXPECT_EQ(read, c.settings);
    EXPECT_EQ(formatMirraSettings(read), c.written);
    // The written form reads back as the same settings.
    EXPECT_EQ(parseMirraSettings(formatMirraSettings(read)), read);
  }
}

TEST(MirraSettings, NumbersAreWholeWords) {
  struct Case {
    const char* text;
    int base;
    bool ok;
    int value;
  };
  // Base 0 picks the base from the prefix, so 017 is 8 + 7 = 15, while base 16 takes 378 with or
  // without 0x. A leading blank, a sign or a trailing non-digit makes the whole text fail, and
  // FFFFFFFFF needs 36 bits, more than an int holds.
  const Case cases[] = {
      {"378", 16, true, 0x378}, {"0x378", 16, true, 0x378}, {"0X2f8", 0, true, 0x2F8}, {"17", 0, true, 17},
      {"017", 0, true, 15},     {"0", 0, true, 0},          {"", 16, false, 0},        {"37g", 16, false, 0},
      {" 378", 16, false, 0},   {"-378", 16, false, 0},     {"FFFFFFFFF", 16, false, 0},
  };
  for (const Case& c : cases) {
    int value = 0;
    EXPECT_EQ(parseMirraNumber(c.text, value, c.base), c.ok) << c.text;
    // On failure the content of value is left open, so it is compared for accepted texts only.
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

}  // namespace
}  // namespace zede::downloaders
