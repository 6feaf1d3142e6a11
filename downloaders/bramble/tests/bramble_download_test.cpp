// Downloads to a simulated PIC16C84 on the Bramble programmer: what the
// chip holds afterwards, and the failures.
#include <gtest/gtest.h>

#include "recorded_messages.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "bramble_download.h"
#include "bramble_lines.h"
#include "simulated_pic.h"

namespace zede::downloaders {
namespace {

// Builds words low byte first, the order in which the download joins them. The mask keeps each
// within 14 bits, since a larger one makes the download refuse the whole program. The words all
// differ over the sizes used here, so one written to the wrong address shows: word 0 is 0x2800
// (bytes 00 28), word 1 is 0x2935 (bytes 35 29).
std::vector<uint8_t> programBytes(size_t words) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < words; ++i) {
    uint16_t word = static_cast<uint16_t>((0x2800 + i * 0x135) & 0x3FFF);
    bytes.push_back(static_cast<uint8_t>(word));
    bytes.push_back(static_cast<uint8_t>(word >> 8));
  }
  return bytes;
}

// The stream is a temporary, so the file is flushed and closed before the path is returned. The
// path later passes through the settings scanner, so it must hold no blank and must still name the
// file once lower-cased.
std::string tempFile(const char* name, const std::vector<uint8_t>& bytes) {
  std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return path;
}

struct Outcome {
  int result;
  std::vector<plugin::UserMessage> notices;
};

// The port machine and the wait share one chip, because the chip measures its 10 ms programming
// cycles on the clock that the waits advance. The chip belongs to the caller and can be inspected
// afterwards.
Outcome download(SimulatedPic& pic, const std::string& settings, const std::vector<uint8_t>& bytes, bool nt = true) {
  SimulatedPortMachine system(pic, nt);
  SimulatedPic::Wait wait(pic);
  plugin::RecordedMessages notices;
  int result = brambleDownload(settings.c_str(), bytes.data(), bytes.size(), system, wait, notices);
  return {result, notices.shown};
}

TEST(BrambleDownload, ProgramDataAndConfigurationHoldWhatWasSent) {
  // Through the driver, and through the port of the BIOS table.
  for (bool nt : {true, false}) {
    SCOPED_TRACE(nt);
    SimulatedPic pic;
    // Without old contents, a download that skipped the erase could go unnoticed.
    pic.fillWithOldContents();
    std::vector<uint8_t> data = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99};
    std::string path = tempFile("bramble_data.bin", data);
    std::vector<uint8_t> bytes = programBytes(1024);
    // WP only has to be non-empty for the program to be written; its word is not opened as a file,
    // and the program comes from the byte array. WD is a real path.
    Outcome run = download(pic, "WDT OSC 2 WP yes WD " + path + " TYPE 0", bytes, nt);
    EXPECT_EQ(run.result, 1);
    EXPECT_TRUE(run.notices.empty());
    // The streamed front() is evaluated only when the expectation fails, so it does not touch an
    // empty list.
    EXPECT_TRUE(pic.faults().empty()) << pic.faults().front();
    EXPECT_EQ(pic.bulkErases(), 1);
    for (size_t i = 0; i < 1024; ++i) ASSERT_EQ(pic.program()[i], bytes[2 * i] | (bytes[2 * i + 1] << 8)) << i;
    // Ten bytes from the file, the rest 0xFF.
    for (size_t i = 0; i < 64; ++i) EXPECT_EQ(pic.data()[i], i < data.size() ? data[i] : 0xFF) << i;
    // OSC 2, plus 4 for WDT, plus 16 because CP is absent.
    EXPECT_EQ(pic.configuration(), 2 + 4 + 16);
    // Left running: MCLR at 5 V, lines released.
    EXPECT_FALSE(pic.inProgramming());
    EXPECT_EQ(pic.lines(), 42);
  }
}

TEST(BrambleDownload, TheDefaultsEraseAndWriteOnlyTheConfigurationWord) {
  SimulatedPic pic;
  pic.fillWithOldContents();
  // OSC without its value ends the scan, so WP and WD stay empty. The four words passed in are
  // therefore ignored, which the check for 0x3FFF in every program word confirms.
  Outcome run = download(pic, "OSC", programBytes(4));
  EXPECT_EQ(run.result, 1);
  EXPECT_TRUE(pic.faults().empty());
  EXPECT_EQ(pic.bulkErases(), 1);
  for (uint16_t word : pic.program()) ASSERT_EQ(word, 0x3FFF);
  for (uint8_t byte : pic.data()) ASSERT_EQ(byte, 0xFF);
  EXPECT_EQ(pic.configuration(), 16);
}

TEST(BrambleDownload, ADataFileLongerThanTheEepromGivesItsFirst64Bytes) {
  SimulatedPic pic;
  std::vector<uint8_t> data(100);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(200 - i);
  std::string path = tempFile("bramble_long.bin", data);
  // The two blanks after WP give it an empty value, so the program step is skipped and an empty
  // byte array is no error.
  Outcome run = download(pic, "CP OSC 3 WP  WD " + path + " TYPE 0", {});
  EXPECT_EQ(run.result, 1);
  for (size_t i = 0; i < 64; ++i) EXPECT_EQ(pic.data()[i], data[i]) << i;
  EXPECT_EQ(pic.configuration(), 3);  // code protected
}

// The unknown type is refused before the port is opened, so the chip is not touched. The other
// cases fail after the erase, when the chip is already in programming mode, and the download has
// to take it out again before returning.
TEST(BrambleDownload, FailuresAreShownAndLeaveThePicRunning) {
  struct Case {
    const char* name;
    std::string settings;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  std::vector<uint8_t> tooHigh = programBytes(3);
  // The high byte of word 1 sits at index 3, so the word becomes 0x4035. The words are checked
  // together before the first is sent, so word 0 is not written either.
  tooHigh[3] = 0x40;  // word 1 is 0x40xx
  const Case cases[] = {
      {"odd count", "OSC 1 WP x WD  TYPE 0", {1, 2, 3}, "Error while writing the program memory"},
      {"word above 0x3FFF", "OSC 1 WP x WD  TYPE 0", tooHigh, "Error while writing the program memory"},
      {"more words than the PIC has", "OSC 1 WP x WD  TYPE 0", programBytes(1025), "Error while writing the program memory"},
      {"data file missing", "OSC 1 WP  WD /no/such/file TYPE 0", {}, "Error while writing the data memory"},
      // A folder is no data file, not even an empty one (all cells erased).
      {"data file a folder", "OSC 1 WP  WD . TYPE 0", {}, "Error while writing the data memory"},
      {"unknown type", "OSC 1 WP x WD  TYPE 3", programBytes(2), "Unknown PIC type 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedPic pic;
    pic.fillWithOldContents();
    Outcome run = download(pic, c.settings, c.bytes);
    EXPECT_EQ(run.result, 0);
    ASSERT_EQ(run.notices.size(), 1u);
    EXPECT_EQ(run.notices[0].text, c.message);
    EXPECT_EQ(run.notices[0].caption, "Download error");
    EXPECT_FALSE(pic.inProgramming());
    EXPECT_TRUE(pic.faults().empty());
  }
}

TEST(BrambleDownload, ACellThatKeepsItsValueFailsAfterThreeAttempts) {
  SimulatedPic pic;
  pic.breakProgramCell(5);
  Outcome run = download(pic, "OSC 1 WP x WD  TYPE 0", programBytes(16));
  EXPECT_EQ(run.result, 0);
  ASSERT_EQ(run.notices.size(), 1u);
  EXPECT_EQ(run.notices[0].text, "Error while writing the program memory");
  // Three rounds on the same address use up the attempts. The address is advanced only after a
  // word verifies, so cell 6 sees no cycle.
  EXPECT_EQ(pic.programCycles(5), 3);
  EXPECT_EQ(pic.programCycles(6), 0);
  EXPECT_EQ(pic.lines(), 42);
  // The words before it went in.
  std::vector<uint8_t> bytes = programBytes(5);
  // A failure does not undo the words already verified.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(pic.program()[i], bytes[2 * i] | (bytes[2 * i + 1] << 8));
}

TEST(BrambleDownload, ADataCellThatKeepsItsValueFailsTheDataMemory) {
  SimulatedPic pic;
  pic.breakDataCell(3);
  std::string path = tempFile("bramble_data3.bin", {1, 2, 3, 4, 5});
  // With WP empty the program step is skipped, so the failure can only come from the data memory.
  Outcome run = download(pic, "OSC 1 WP  WD " + path + " TYPE 0", {});
  EXPECT_EQ(run.result, 0);
  ASSERT_EQ(run.notices.size(), 1u);
  EXPECT_EQ(run.notices[0].text, "Error while writing the data memory");
}

TEST(BrambleDownload, APortThatCannotBeOpenedIsReported) {
  SimulatedPic pic;
  SimulatedPortMachine system(pic);
  system.driverInstalled = false;
  SimulatedPic::Wait wait(pic);
  plugin::RecordedMessages notices;
  uint8_t bytes[2] = {0, 0};
  EXPECT_EQ(brambleDownload("OSC 0 WP x WD  TYPE 0", bytes, 2, system, wait, notices), 0);
  ASSERT_EQ(notices.shown.size(), 1u);
  EXPECT_EQ(notices.shown[0].text, "I can't find the parallel port driver.\n\nPlease make sure you installed it.");
  EXPECT_EQ(notices.shown[0].caption, "Parallel Port Access Error");
  // Still 0, not the idle word 42: the download returns before any line is written, whereas a
  // failure during programming ends by setting the lines to idle.
  EXPECT_EQ(pic.lines(), 0);
}

TEST(BrambleLines, TheConnexionCheckSeesTheProgrammersDataLine) {
  SimulatedPic pic;
  SimulatedPortMachine system(pic);
  std::unique_ptr<PPAccess> port = openBramblePort(system);
  ASSERT_TRUE(port);
  EXPECT_TRUE(brambleModuleAnswers(*port));
  // The check writes all lines low and leaves them so, which holds MCLR at 0 V until something
  // else is written.
  EXPECT_EQ(pic.lines(), 0);
}

}  // namespace
}  // namespace zede::downloaders
