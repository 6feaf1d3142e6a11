// Downloads to a simulated Mirra board: its memory after the transfer, the
// EPROM size byte, the target reset, the reloads of the address, and the
// messages of a refused download.
#include <gtest/gtest.h>

#include "recorded_messages.h"

#include <algorithm>
#include <vector>

#include "mirra_download.h"
#include "simulated_mirra_board.h"

namespace zede::downloaders {
namespace {

// The board on LPT1 of a machine of the NT family (unless told otherwise).
struct BoardSystem {
  explicit BoardSystem(bool nt = true) : machine(board, nt) {}
  const SimulatedMirraBoard& theBoard() const { return board; }
  // Declared before the machine, so it is constructed when the machine's constructor receives it
  // and outlives the machine; swapping the two members would hand over a board that does not exist
  // yet.
  SimulatedMirraBoard board;
  SimulatedPortMachine machine;
};

int download(BoardSystem& system, const char* settings, const std::vector<uint8_t>& bytes, plugin::RecordedMessages& notices) {
  return mirraDownload(settings, bytes.data(), bytes.size(), system.machine, notices);
}

std::vector<uint8_t> pattern(size_t count) {
  std::vector<uint8_t> bytes(count);
  // The second term shifts each block of 256, so the data does not repeat from page to page: byte
  // 0 is 1, while byte 256 is 1792 + 13 + 1 = 1806, cut to 14. A page stored under a wrong high
  // address therefore shows up as a mismatch.
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + (i >> 8) * 13 + 1);
  return bytes;
}

// The data must not be longer than the memory, because std::mismatch is given no end for the
// second range.
void expectMemoryHolds(const SimulatedMirraBoard& board, const std::vector<uint8_t>& bytes) {
  const auto& memory = board.memory();
  auto mismatch = std::mismatch(bytes.begin(), bytes.end(), memory.begin());
  EXPECT_TRUE(mismatch.first == bytes.end()) << "first difference at " << (mismatch.first - bytes.begin());
  EXPECT_TRUE(std::all_of(memory.begin() + bytes.size(), memory.end(),
                          [](uint8_t b) { return b == SimulatedMirraBoard::kUntouched; }))
      << "bytes written beyond the data";
}

TEST(MirraDownload, TheMemoryHoldsTheDataWithAndWithoutReload) {
  struct Case {
    const char* settings;
    size_t count;
    int expectedLowLoads;  // loads of the address's low byte
  };
  const Case cases[] = {
      // +Reload: every byte after the first one loads its address.
      {"+Reload", 1000, 999},
      {"+Reload ReloadF=0", 300, 299},
      {"Eprom=27256 +Reload", 0x8000, 0x7FFF},
      // -Reload: the counter counts; the low byte goes again every
      // 2^(ReloadF+1) bytes.
      {"-Reload ReloadF=0", 1000, 500},
      {"-Reload ReloadF=3", 1000, 1000 / 16},
      {"-Reload", 1000, 1000 / 32},
      {"-Reload ReloadF=7", 0x2000, 0x2000 / 256},
      {"-Reload ReloadF=14", 0x8000, 1},
      {"-Reload ReloadF=15", 0x8000, 0},
      {"ReloadF=16", 0x8000, 0},
      {"-Reload ReloadF=2", 0x1234, 0x1234 / 8},
      {"-Reload", 1, 0},
      {"+Reload", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.settings) + " " + std::to_string(c.count));
    BoardSystem system;
    plugin::RecordedMessages notices;
    std::vector<uint8_t> bytes = pattern(c.count);
    EXPECT_EQ(download(system, c.settings, bytes, notices), 1);
    EXPECT_TRUE(notices.shown.empty());
    expectMemoryHolds(system.theBoard(), bytes);
    EXPECT_EQ(system.theBoard().dataWrites(), static_cast<int>(c.count));
    EXPECT_EQ(system.theBoard().lowAddressLoads(), c.expectedLowLoads);
  }
}

TEST(MirraDownload, TheSizeByteFollowsTheEpromTypeOrTheData) {
  struct Case {
    const char* settings;
    size_t count;
    int sizeByte;
  };
  const Case cases[] = {
      {"", 1, 0x1F},          {"", 8192, 0x1F},           {"", 8193, 0x3F},           {"", 16384, 0x3F},
      {"", 16385, 0x7F},      {"", 32768, 0x7F},          {"Eprom=27128", 10, 0x3F},  {"Eprom=27256", 10, 0x7F},
      {"Eprom=2764", 8192, 0x1F}, {"Eprom=Auto", 0, 0x1F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.settings) + " " + std::to_string(c.count));
    BoardSystem system;
    plugin::RecordedMessages notices;
    std::vector<uint8_t> bytes = pattern(c.count);
    ASSERT_EQ(download(system, c.settings, bytes, notices), 1);
    EXPECT_EQ(system.theBoard().sizeByte(), c.sizeByte);
    // Selection 11 with bit 3 set while the size byte goes in.
    EXPECT_EQ(system.theBoard().latchAtSizeByte() & 0xC8, 0xC8);
  }
}

TEST(MirraDownload, TheTargetIsHeldInResetOnlyWithResetAndReleasedAtTheEnd) {
  for (bool reset : {true, false}) {
    SCOPED_TRACE(reset);
    BoardSystem system;
    plugin::RecordedMessages notices;
    std::vector<uint8_t> bytes = pattern(100);
    ASSERT_EQ(download(system, reset ? "+Reset" : "-Reset", bytes, notices), 1);
    const SimulatedMirraBoard& board = system.theBoard();
    EXPECT_EQ((board.latchAtSizeByte() & 0x02) != 0, reset);
    const std::vector<uint8_t>& latches = board.latchHistory();
    ASSERT_GE(latches.size(), 3u);
    // The first latch value holds the reset from the start; it stays while
    // the data goes in, and the last one releases it.
    for (size_t i = 0; i + 1 < latches.size(); ++i) EXPECT_EQ((latches[i] & 0x02) != 0, reset) << i;
    EXPECT_EQ(latches.back(), 0x00);
    // Bit 0 marks the transfer, bit 5 is never set, bit 4 is cleared.
    EXPECT_EQ(latches[1] & 0x31, 0x01);
    EXPECT_EQ(board.dataLines(), 0xFF);
    EXPECT_EQ(board.controlLines() & 0x05, 0x04);
  }
}

TEST(MirraDownload, RefusedDownloadsSayWhyAndReturnZero) {
  const char* tooBig = "Data to download is too big.\nThe mirra cannot receive more than 32K bytes.";
  const char* tooBigForEprom =
      "Data to download is too big for specified EPROM type.\n"
      "Choose another EPROM type (for example \"auto\") in the\n"
      "mirra download config panel (\"Emulation Setup\" sheet).";
  const char* cannotOpen = "Cannot open specified port!\n";
  struct Case {
    const char* settings;
    size_t count;
    const char* message;
  };
  const Case cases[] = {
      {"", 40000, tooBig},
      {"", 32769, tooBig},
      {"Eprom=2764", 40000, tooBig},
      {"Eprom=27128", 20000, tooBigForEprom},
      {"Eprom=2764", 8193, tooBigForEprom},
      {"Lpt=2 Access=Portix", 10, cannotOpen},
      {"Lpt=0x278 Access=Portix", 10, cannotOpen},
      {"Lpt=2", 10, cannotOpen},  // Auto on the NT family is the driver
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.settings) + " " + std::to_string(c.count));
    BoardSystem system;
    plugin::RecordedMessages notices;
    std::vector<uint8_t> bytes = pattern(c.count);
    EXPECT_EQ(download(system, c.settings, bytes, notices), 0);
    ASSERT_EQ(notices.shown.size(), 1u);
    EXPECT_EQ(notices.shown[0].text, c.message);
    EXPECT_EQ(notices.shown[0].caption, "Mirra download: Error");
    EXPECT_EQ(notices.shown[0].icon, plugin::MessageIcon::kWarning);
    EXPECT_TRUE(notices.shown[0].owned);
    EXPECT_EQ(system.theBoard().dataWrites(), 0);
  }
}

TEST(MirraDownload, AnAccessObjectThatCannotBeMadeIsReported) {
  BoardSystem system;
  system.machine.outOfMemory = true;
  plugin::RecordedMessages notices;
  EXPECT_EQ(download(system, "", {1}, notices), 0);
  ASSERT_EQ(notices.shown.size(), 1u);
  EXPECT_EQ(notices.shown[0].text, "Not enough memory to instantiate subclass of PPAccess!\n");
}

TEST(MirraDownload, TheAccessSettingChoosesTheWayInAndThePort) {
  struct Case {
    const char* settings;
    bool nt;
    const char* way;
    int lpt;
    bool isBase;
  };
  const Case cases[] = {
      {"", true, "portix", 1, false},
      {"", false, "direct", 1, false},
      {"Access=Portix", false, "portix", 1, false},
      {"Access=LPTDirect Lpt=3", true, "direct", 3, false},
      {"Access=LPTDirect Lpt=0x2F8", true, "direct", 0x2F8, true},
      {"Access=Portix Lpt=0x378", true, "portix", 0x378, true},
      {"Access=LPTDirect Lpt=0xFF", true, "direct", 0xFF, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    BoardSystem system(c.nt);
    plugin::RecordedMessages notices;
    download(system, c.settings, {0x5A}, notices);
    EXPECT_EQ(system.machine.way, c.way);
    EXPECT_EQ(system.machine.port.lpt, c.lpt);
    EXPECT_EQ(system.machine.port.isBaseAddress, c.isBase);
  }
}

}  // namespace
}  // namespace zede::downloaders
