// The simulator download's settings string: what each word sets, the words
// refused with their reason, and the written form read back.
#include <gtest/gtest.h>

#include "sim_settings.h"

namespace zede::downloaders {
namespace {

TEST(SimSettings, EachWordSetsItsField) {
  SimSettings s;
  std::string error;
  // Numbers are read as 16'FF, $E00A, 0xE000 and plain decimal. Quotes may enclose just part of a
  // word, as in port="IN 0x10",io,0x10, where the text behind the closing quote still belongs to
  // the same word.
  ASSERT_TRUE(readSimSettings(
      "z80  cycles=16'FF until=$E00A start=0xE000 load=57344 port=LED,memory,0x6000 port=\"IN 0x10\",io,0x10 "
      "plain=memory,0x102C-0x102F plain=memory,0x1030 input=PORTA,0x05 input=\"IN 0x10,7\" undocumented "
      "list=\"C:\\my sources\\..\\b.lst\"",
      s, error))
      << error;
  // The name keeps the case it was typed in; finding the core for it is left to SimSession::open.
  EXPECT_EQ(s.cpu, "z80");
  EXPECT_EQ(s.cycles, 255u);
  EXPECT_EQ(s.until, 0xE00Au);
  EXPECT_EQ(s.start, 0xE000u);
  // 57344 is decimal for 0xE000, so load equals start although the two are written differently.
  EXPECT_EQ(s.load, 0xE000u);
  ASSERT_EQ(s.machine.ports.size(), 2u);
  EXPECT_EQ(s.machine.ports[0].name, "LED");
  EXPECT_EQ(s.machine.ports[0].space, "memory");
  EXPECT_EQ(s.machine.ports[0].address, 0x6000u);
  EXPECT_EQ(s.machine.ports[1].name, "IN 0x10");
  EXPECT_EQ(s.machine.ports[1].space, "io");
  ASSERT_EQ(s.machine.plain.size(), 2u);
  EXPECT_EQ(s.machine.plain[0].from, 0x102Cu);
  EXPECT_EQ(s.machine.plain[0].to, 0x102Fu);
  // One address without a dash is a range of one, with both ends equal.
  EXPECT_EQ(s.machine.plain[1].from, 0x1030u);
  EXPECT_EQ(s.machine.plain[1].to, 0x1030u);
  EXPECT_EQ(s.machine.inputs.at("PORTA"), 5u);
  EXPECT_EQ(s.machine.inputs.at("IN 0x10"), 7u);
  EXPECT_TRUE(s.machine.undocumented);
  EXPECT_EQ(s.listing, "C:\\my sources\\..\\b.lst");
}

TEST(SimSettings, NothingAtAllIsTheDefaults) {
  for (const char* text : {"", "   "}) {
    SimSettings s;
    // A processor other than the default goes in first, so that HC11 afterwards proves that a
    // blank text replaces what the struct held instead of leaving it alone.
    s.cpu = "6502";
    std::string error;
    ASSERT_TRUE(readSimSettings(text, s, error));
    EXPECT_EQ(s.cpu, "HC11");
    EXPECT_FALSE(s.cycles || s.until || s.start || s.load);
    EXPECT_TRUE(s.listing.empty());
  }
}

// Two of the numbers fail on size alone: the twenty nines exceed 18446744073709551615, the largest
// 64-bit value, and 0x100000000 is one more than 32 bits hold. E000 fails because a hexadecimal
// number needs its prefix.
TEST(SimSettings, AWordNotUnderstoodIsRefusedWithItsReasonAndChangesNothing) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"HC11 speed=5", "unknown setting speed=5 (cycles, until, start, load, list, port, plain, input, undocumented)"},
      {"cycles=5", "the settings begin with the processor, not cycles=5"},
      {"\"\" cycles=5", "the settings begin with the processor, not "},
      {"HC11 cycles=0", "cycles wants a number of cycles above 0, not cycles=0"},
      {"HC11 cycles", "cycles wants a number of cycles above 0, not cycles"},
      {"HC11 cycles=99999999999999999999", "cycles wants a number of cycles above 0, not cycles=99999999999999999999"},
      {"HC11 until=0x100000000", "until wants an address, not until=0x100000000"},
      {"HC11 start=E000", "start wants an address, not start=E000"},
      {"HC11 port=LED,0x6000", "port wants NAME,SPACE,ADDRESS, not port=LED,0x6000"},
      {"HC11 port=,memory,0x6000", "port wants NAME,SPACE,ADDRESS, not port=,memory,0x6000"},
      {"HC11 plain=memory,0x20-0x10", "plain wants SPACE,FROM-TO, not plain=memory,0x20-0x10"},
      {"HC11 input=PORTA", "input wants PORT,VALUE, not input=PORTA"},
      {"HC11 list=", "list wants the path of a listing, not list="},
      {"HC11 list=\"C:\\a b", "a double quote is not closed: HC11 list=\"C:\\a b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SimSettings s;
    // None of the texts sets cycles to 7, so a 7 after the call shows that the refused read did
    // not touch the field.
    s.cycles = 7;
    std::string error;
    EXPECT_FALSE(readSimSettings(c.text, s, error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(s.cycles, 7u);
  }
}

TEST(SimSettings, TheWrittenFormReadsBackAsItWas) {
  SimSettings s;
  s.cpu = "8051";
  s.cycles = 2100000;
  s.until = 0x1234;
  // Zero is a set value, distinct from an absent one, so start=0x0000 has to appear in the written
  // text.
  s.start = 0;
  s.load = 0x10;
  s.machine.ports.push_back({"IN 0x10", "io", 0x10});
  s.machine.plain.push_back({"sfr", 0x80, 0x90});
  s.machine.inputs["P1"] = 0xF0;
  s.machine.undocumented = true;
  s.listing = "C:\\my sources\\blink.lst";
  const std::string text = writeSimSettings(s);
  // Addresses are padded to four digits and the input value to two. A word that holds a blank is
  // quoted as a whole, from its key on.
  EXPECT_EQ(text,
            "8051 cycles=2100000 until=0x1234 start=0x0000 load=0x0010 \"port=IN 0x10,io,0x0010\" "
            "plain=sfr,0x0080-0x0090 input=P1,0xF0 undocumented \"list=C:\\my sources\\blink.lst\"");
  SimSettings back;
  std::string error;
  ASSERT_TRUE(readSimSettings(text, back, error)) << error;
  // Writing the settings a second time compares all the written words at once, without a
  // comparison operator for the struct.
  EXPECT_EQ(writeSimSettings(back), text);
  EXPECT_EQ(back.machine.ports[0].name, "IN 0x10");
  EXPECT_EQ(back.listing, s.listing);
}

TEST(SimSettings, TheMachineWordsAloneReadBackAndRefuseOtherWords) {
  sim::MachineSetup machine;
  std::string error;
  ASSERT_TRUE(readMachineWords("port=LED,memory,0x6000 undocumented", machine, error)) << error;
  EXPECT_EQ(writeMachineWords(machine), "port=LED,memory,0x6000 undocumented");
  // The refused call must leave the port read before it in place, neither cleared nor doubled.
  EXPECT_FALSE(readMachineWords("cycles=5", machine, error));
  EXPECT_EQ(error, "not a word of the machine: cycles=5");
  EXPECT_EQ(machine.ports.size(), 1u);
}

// The expanded settings a download receives may be far longer than the
// 255 characters the editor stores: a listing path grown by $(workpath).
TEST(SimSettings, SettingsOfAnyLengthUpToTheExpandedStepAreReadWhole) {
  for (size_t length : {255u, 256u, 1023u, 1024u}) {
    const std::string head = "HC11 list=\"C:\\work dir\\";
    // The 5 is ".LST" and the closing quote. The head has 23 characters, so length 255 takes 227
    // times x: 23 + 227 + 4 + 1.
    const std::string path = std::string(length - head.size() - 5, 'x') + ".LST";
    const std::string text = head + path + "\"";
    ASSERT_EQ(text.size(), length);
    SimSettings s;
    std::string error;
    ASSERT_TRUE(readSimSettings(text, s, error)) << error;
    EXPECT_EQ(s.listing, "C:\\work dir\\" + path);
  }
}

}  // namespace
}  // namespace zede::downloaders
