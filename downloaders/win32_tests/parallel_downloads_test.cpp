// Mirra and Bramble downloads under Wine, through the plug-in host as a
// Download step calls them: tarn objects converted by the shipped
// converters, sent by the DLLs' test variants to the simulated board on
// their port; and the shipped DLLs, which find no parallel port here.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "build_installation.h"
#include "format_ids.h"
#include "message_box_answerer.h"
#include "plugin_host.h"

namespace zede::wren {
namespace {

using testing::MessageBoxAnswerer;
using testing::ShownBox;

// Sends converted tarn objects through the Mirra and Bramble downloaders and checks what arrives
// in the simulated hardware, or which message box appears. Two plug-in hosts live as long as the
// suite: one with the shipped modules, which also does the conversions, and one with the simulated
// modules. A test fetches an exported function from a simulated DLL, downloads through the host,
// then calls that function to read out the device. The device state belongs to the loaded DLL and
// outlasts a single test, so the PIC tests reset it themselves.
std::string beside(const char* relative) {
  std::string path = relative;
  std::replace(path.begin(), path.end(), '/', '\\');
  return installation::programFolder() + "\\" + path;
}

// Binary mode keeps line ends and 0x1A bytes as they are. A file that cannot be opened gives an
// empty string, so callers check the size.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ZEDE_PAYLOADS is taken relative to the program folder, with one subfolder for each processor.
std::string payloadFile(const char* isa, const char* name) {
  return beside(ZEDE_PAYLOADS) + "\\" + isa + "\\" + name;
}

class ParallelDownloads : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so plug-in discovery is not repeated for each
  // test.
  static void SetUpTestSuite() {
    shipped_ = new PluginHost;
    shipped_->discoverPlugins(installation::buildInstallation().c_str());
    simulated_ = new PluginHost;
    simulated_->discoverModulesFolder(beside(ZEDE_SIMULATED_MODULES));
  }
  static void TearDownTestSuite() {
    delete shipped_;
    delete simulated_;
  }

  // The tarn object of a processor's instructions as a build turns it into
  // a flat binary: read by the MUF converter, written by the binary one.
  static plugin::DataBlock binaryPayload(const char* isa) {
    // An unreadable file would arrive here as an empty string, hence the check before the block is
    // built from it.
    const std::string muf = readFile(payloadFile(isa, "T.MUF"));
    EXPECT_FALSE(muf.empty());
    plugin::DataBlock block(
        plugin::newDataBlock(plugin::kFormatMuf, reinterpret_cast<const uint8_t*>(muf.data()), muf.size()));
    // The conversion replaces the block's contents, so the same object comes in as MUF and is
    // returned as binary.
    EXPECT_TRUE(shipped_->convert(block, plugin::kFormatBinary, "", nullptr));
    return block;
  }

  // Take is a plain function type which the caller must match to the export by hand, since
  // GetProcAddress knows nothing of parameters. The result is null both for an unknown downloader
  // and for a missing export.
  template <typename Take>
  static Take* simulatedExport(const char* identifier, const char* name) {
    // Going through the host's own entry gives the module that the download runs in, and so the
    // same simulated device.
    const DownloaderEntry* entry = simulated_->findDownloader(identifier);
    return entry ? reinterpret_cast<Take*>(reinterpret_cast<void*>(GetProcAddress(entry->module, name))) : nullptr;
  }

  static bool download(const PluginHost& host, const plugin::DataBlock& block, const char* identifier,
                       const std::string& settings, std::vector<ShownBox>& shown) {
    // Made on the calling thread, because the answerer watches the boxes of the thread that
    // created it. It lives for this one download, so shown holds no boxes from an earlier case.
    MessageBoxAnswerer answerer;
    const bool ok = host.download(block, identifier, settings.c_str(), nullptr);
    shown = answerer.shown();
    return ok;
  }

  static PluginHost* shipped_;
  static PluginHost* simulated_;
};

PluginHost* ParallelDownloads::shipped_ = nullptr;
PluginHost* ParallelDownloads::simulated_ = nullptr;

TEST_F(ParallelDownloads, TheMirraBoardHoldsTheImage) {
  using TakeBoard = void(uint8_t*, int*, int*, int*);
  TakeBoard* take = simulatedExport<TakeBoard>("MIRRA", "SimulatedMirraTakeBoard");
  ASSERT_NE(take, nullptr);
  const plugin::DataBlock block = binaryPayload("z80");
  const std::string expected = readFile(payloadFile("z80", "expected.bin"));
  // Cases that name no Eprom expect the size byte 0x1F, and (0x1F + 1) * 256 = 8192 fits an image
  // in this range. A payload outside it would need other expected values.
  ASSERT_GT(expected.size(), 4096u);
  ASSERT_LE(expected.size(), 8192u);
  // Built with an explicit length, as the image may contain zero bytes.
  const std::string image(reinterpret_cast<const char*>(block.payload()), block.header().length);
  // Checks the converter first, so that a mismatch on the board further down points to the
  // download.
  ASSERT_EQ(image, expected);

  struct Case {
    const char* settings;
    int sizeByte;
  };
  // The size byte follows the named EPROM: 27256 holds 32768 bytes and 32768 / 256 - 1 = 0x7F,
  // while 27128 holds 16384 and gives 0x3F. The port appears both as a number and as an address,
  // and the order of the words varies.
  const Case cases[] = {
      {"Ver15", 0x1F},
      {"-Reload ReloadF=0", 0x1F},
      {"-Reload ReloadF=7 -Reset", 0x1F},
      {"Lpt=0x378 Eprom=27256 ReloadF=15 -Reload Access=Portix", 0x7F},
      {"Lpt=1 Eprom=27128 +Reload Access=LPTDirect", 0x3F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    std::vector<ShownBox> shown;
    EXPECT_TRUE(download(*simulated_, block, "MIRRA", c.settings, shown));
    EXPECT_TRUE(shown.empty());
    // The export is given no length, so this buffer has to hold all it writes; 0x8000 bytes is the
    // size of the largest EPROM in the table.
    std::vector<uint8_t> memory(0x8000);
    int sizeByte = 0, latchAtSize = 0, latch = 0;
    take(memory.data(), &sizeByte, &latchAtSize, &latch);
    // Compares as unsigned bytes: where char is signed, 0xC3 would be -61 on one side and 195 on
    // the other. Memory behind the image is not looked at.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), memory.begin(),
                           [](char a, uint8_t b) { return uint8_t(a) == b; }));
    EXPECT_EQ(sizeByte, c.sizeByte);
    // Bit 0x02 of the latch must be set when the size is written, except in the case with
    // "-Reset", where it must be clear.
    EXPECT_EQ((latchAtSize & 0x02) != 0, std::string(c.settings).find("-Reset") == std::string::npos);
    EXPECT_EQ(latch, 0);
  }
}

TEST_F(ParallelDownloads, ThePicHoldsTheImageTheDataFileAndTheConfiguration) {
  using TakePic = int(uint16_t*, uint8_t*, int*, int);
  TakePic* take = simulatedExport<TakePic>("BRAMBLE", "SimulatedPicTake");
  ASSERT_NE(take, nullptr);
  std::vector<uint16_t> program(1024);
  std::vector<uint8_t> data(64);
  int configuration = 0;
  // What this call returns is discarded; it is made to drop whatever an earlier test left in the
  // device.
  take(program.data(), data.data(), &configuration, -1);  // a fresh PIC

  const plugin::DataBlock block = binaryPayload("pic16c84");
  const std::string expected = readFile(payloadFile("pic16c84", "expected.bin"));
  // 2048 bytes fill the 1024 program words exactly, so a larger payload would not fit.
  ASSERT_GT(expected.size(), 1024u);
  ASSERT_LE(expected.size(), 2048u);
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string dataFile = std::string(temp) + "zede_bramble_data_" + std::to_string(GetCurrentProcessId());
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before the download opens it.
  std::ofstream(dataFile, std::ios::binary) << "EEPROM 10!";

  std::vector<ShownBox> shown;
  EXPECT_TRUE(download(*simulated_, block, "BRAMBLE", "WDT OSC 1 WP yes WD " + dataFile + " TYPE 0", shown));
  DeleteFileA(dataFile.c_str());
  EXPECT_TRUE(shown.empty());
  // Reads the device out and returns the number of protocol faults; the -1 again asks for a PIC
  // without a broken cell.
  EXPECT_EQ(take(program.data(), data.data(), &configuration, -1), 0) << "protocol faults";
  for (size_t i = 0; i < program.size(); ++i) {
    // Words are stored low byte first: the bytes 0x05 0x28 make 0x2805. Words behind the image
    // must read 0x3FFF, all 14 bits set.
    const uint16_t want =
        2 * i + 1 < expected.size() ? uint16_t(uint8_t(expected[2 * i]) | uint8_t(expected[2 * i + 1]) << 8) : 0x3FFF;
    ASSERT_EQ(program[i], want) << "word " << i;
  }
  const std::string eeprom = "EEPROM 10!";
  // The ten characters fill the first ten cells, and the other 54 must read 0xFF.
  for (size_t i = 0; i < data.size(); ++i) EXPECT_EQ(data[i], i < eeprom.size() ? uint8_t(eeprom[i]) : 0xFF) << i;
  EXPECT_EQ(configuration, 1 + 4 + 16);  // XT, watchdog, no code protection
}

TEST_F(ParallelDownloads, APicCellThatKeepsItsValueFailsTheDownload) {
  using TakePic = int(uint16_t*, uint8_t*, int*, int);
  TakePic* take = simulatedExport<TakePic>("BRAMBLE", "SimulatedPicTake");
  ASSERT_NE(take, nullptr);
  std::vector<uint16_t> program(1024);
  std::vector<uint8_t> data(64);
  int configuration = 0;
  // The payload has more than 1024 bytes, that is more than 512 words, so cell 100 lies inside the
  // image and the download has to write it.
  take(program.data(), data.data(), &configuration, 100);  // cell 100 broken

  const plugin::DataBlock block = binaryPayload("pic16c84");
  std::vector<ShownBox> shown;
  EXPECT_FALSE(download(*simulated_, block, "BRAMBLE", "OSC 1 WP yes WD  TYPE 0", shown));
  EXPECT_EQ(shown, (std::vector<ShownBox>{{"Download error", "Error while writing the program memory"}}));
  // Mends the cell again, because the DLL and its device stay loaded for the tests that follow.
  take(program.data(), data.data(), &configuration, -1);
}

// No Portix driver here, and Wine is of the NT family, where the port
// instructions are refused.
TEST_F(ParallelDownloads, TheShippedDllsSayWhenThePortCannotBeOpened) {
  // The contents do not matter, since the download is expected to fail on opening the port. The
  // block is made as binary directly, so no converter takes part.
  const std::string bytes(300, '\x5A');
  plugin::DataBlock block(
      plugin::newDataBlock(plugin::kFormatBinary, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  struct Case {
    const char* identifier;
    const char* settings;
    ShownBox box;
  };
  // Mirra has to give the same box for its default access and for both named ones.
  const Case cases[] = {
      {"MIRRA", "Ver15", {"Mirra download: Error", "Cannot open specified port!\n"}},
      {"MIRRA", "Access=LPTDirect", {"Mirra download: Error", "Cannot open specified port!\n"}},
      {"MIRRA", "Lpt=2 Access=Portix", {"Mirra download: Error", "Cannot open specified port!\n"}},
      {"BRAMBLE", "OSC",
       {"Parallel Port Access Error", "I can't find the parallel port driver.\n\nPlease make sure you installed it."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    std::vector<ShownBox> shown;
    EXPECT_FALSE(download(*shipped_, block, c.identifier, c.settings, shown));
    // Compares the whole list, so a second box would fail the case as well.
    EXPECT_EQ(shown, std::vector<ShownBox>{c.box});
  }
}

TEST_F(ParallelDownloads, EachDllDescribesItself) {
  struct Expected {
    const char* identifier;
    const char* name;
    const char* description;
    const char* defaults;
  };
  const Expected expected[] = {
      {"MIRRA", "Mirra Alpha 0.2", "Download to Mirra (EPROM simulator)", "Ver15"},
      {"BRAMBLE", "Bramble Download", "Download a file to the PIC programmer", "OSC"},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.identifier);
    const DownloaderEntry* entry = shipped_->findDownloader(e.identifier);
    // Ends the test if the DLL was not found, since the checks below read through the pointer.
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->name, e.name);
    EXPECT_STREQ(entry->description, e.description);
    EXPECT_STREQ(entry->identifier, e.identifier);
    EXPECT_STREQ(entry->defaults, e.defaults);
    EXPECT_NE(entry->download, nullptr);
    // The settings pages are created with this pointer as their dialog procedure, so it must not
    // be null. Neither DLL offers a menu action.
    EXPECT_NE(entry->configure, nullptr);
    EXPECT_EQ(entry->menuAction, nullptr);
  }
}

}  // namespace
}  // namespace zede::wren
