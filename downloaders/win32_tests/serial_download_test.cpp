// The serial download under Wine, through the plug-in host as a build calls
// it: a COM port of the prefix is linked to a pseudo-terminal whose far end
// (serial_line_probe, a Linux program) records the bytes that arrive and
// the line settings in force when they came.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "download_cancel.h"
#include "message_box_answerer.h"
#include "plugin_host.h"
#include "test_object.h"
#include "wine_host.h"

namespace zede::wren {
namespace {

using testing::MessageBoxAnswerer;
using testing::ShownBox;

// The line settings noted with one read at the far end. Linux keeps a
// pseudo-terminal at 8 data bits without parity whatever it is told, so
// only the speed and the stop bits can be seen there; the data bits and
// parity of the device-control block are checked by the native tests.
struct Noted {
  long speed;
  int stopBits;
  bool operator==(const Noted& o) const { return speed == o.speed && stopBits == o.stopBits; }
};

std::ostream& operator<<(std::ostream& out, const Noted& n) { return out << n.speed << " " << n.stopBits; }

std::string tempFolder() {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  return temp;
}

// The far end of COMn for one download.
class LineProbe {
 public:
  // farEnd: "hangup" or "stall" once the expected bytes came (see the probe).
  LineProbe(const std::string& port, size_t expected, const char* farEnd = nullptr, int seconds = 20)
      : output_(tempFolder() + "zede_probe_" + port + "_" + std::to_string(GetCurrentProcessId())) {
    const std::string link = testing::winePrefix() + "/dosdevices/" + port;
    for (const char* suffix : {"", ".bin", ".ready", ".done"}) DeleteFileA((output_ + suffix).c_str());
    // It gives up by itself after `seconds`.
    if (testing::startLinux("\"" ZEDE_LINE_PROBE "\" \"" + link + "\" \"" + testing::unixPath(output_) + "\" " +
                            std::to_string(expected) + " " + std::to_string(seconds) + (farEnd ? std::string(" ") + farEnd : "")))
      testing::awaitFile(output_ + ".ready", 10);
  }
  ~LineProbe() {
    for (const char* suffix : {"", ".bin", ".ready", ".done"}) DeleteFileA((output_ + suffix).c_str());
  }

  bool ready() const { return GetFileAttributesA((output_ + ".ready").c_str()) != INVALID_FILE_ATTRIBUTES; }

  // Waits for the probe to end; true when it got what it expected.
  bool finished() {
    if (!testing::awaitFile(output_ + ".done", 30)) return false;
    Sleep(50);
    return testing::readFile(output_ + ".done").compare(0, 1, "0") == 0;
  }

  std::string received() const { return testing::readFile(output_ + ".bin"); }

  std::vector<Noted> notes() const {
    std::istringstream in(testing::readFile(output_));
    std::vector<Noted> notes;
    long offset, length;
    int dataBits;
    std::string parity;
    Noted n;
    while (in >> offset >> length >> n.speed >> dataBits >> parity >> n.stopBits) notes.push_back(n);
    return notes;
  }

 private:
  std::string output_;
};

// Each test has COM ports of its own: ctest may run two at once in the
// same prefix.
class SerialDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testing::winePrefix().empty()) GTEST_SKIP() << "needs Wine";
    host_.discoverPlugins(installation::buildInstallation().c_str());
  }

  // The test object in format `format`, as a Convert step leaves it.
  plugin::DataBlock converted(int32_t format, const char* settings) {
    plugin::DataBlock block = testing::objectBlock();
    EXPECT_TRUE(host_.convert(block, format, settings, nullptr));
    return block;
  }

  bool download(const plugin::DataBlock& block, const std::string& settings, std::vector<ShownBox>& shown) {
    MessageBoxAnswerer answerer;
    const bool ok = host_.download(block, "SERIAL", settings.c_str(), nullptr);
    shown = answerer.shown();
    return ok;
  }

  PluginHost host_;
};

TEST_F(SerialDownload, ShortFormSendsTheImageAtItsSettings) {
  struct Case {
    const char* port;
    int32_t format;
    const char* converterSettings;
    const char* settings;
    Noted line;
  };
  const Case cases[] = {
      {"com1", 3, "32", "COM1 9600 8 N 1", {9600, 1}},
      {"com2", 5, "1+32", "COM2 19200 7 m 2", {19200, 2}},
      {"com1", 1, "", "COM1 2400 6 e 1", {2400, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    const plugin::DataBlock block = converted(c.format, c.converterSettings);
    const std::string image = testing::payloadOf(block);
    ASSERT_GT(image.size(), 100u);
    LineProbe probe(c.port, image.size());
    ASSERT_TRUE(probe.ready());
    std::vector<ShownBox> shown;
    EXPECT_TRUE(download(block, c.settings, shown));
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(probe.finished());
    EXPECT_EQ(probe.received(), image);
    for (const Noted& noted : probe.notes()) EXPECT_EQ(noted, c.line);
  }
}

// The primary file is far larger than the pseudo-terminal holds, so its
// first bytes are read while the download still writes it, at the primary
// settings; the data follow at the secondary ones.
TEST_F(SerialDownload, TwoStageSendsThePrimaryFileThenTheData) {
  const std::string loader = tempFolder() + "zede_loader_" + std::to_string(GetCurrentProcessId()) + ".bin";
  std::string primary(1 << 20, '\0');
  for (size_t i = 0; i < primary.size(); ++i) primary[i] = char(i * 7 + i / 251);
  std::ofstream(loader, std::ios::binary) << primary;

  const plugin::DataBlock block = converted(3, "16");
  const std::string image = testing::payloadOf(block);
  LineProbe probe("com3", primary.size() + image.size());
  ASSERT_TRUE(probe.ready());
  std::vector<ShownBox> shown;
  EXPECT_TRUE(download(block, "\"" + loader + "\" COM3 4800 115200 7 8 o n 2 1", shown));
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(probe.finished());
  EXPECT_TRUE(probe.received() == primary + image) << "received " << probe.received().size() << " bytes";
  const std::vector<Noted> notes = probe.notes();
  ASSERT_GE(notes.size(), 2u);
  EXPECT_EQ(notes.front(), (Noted{4800, 2}));
  EXPECT_EQ(notes.back(), (Noted{115200, 1}));
  DeleteFileA(loader.c_str());
}

TEST_F(SerialDownload, FailuresAreToldAndEndTheDownload) {
  const plugin::DataBlock block = converted(3, "32");
  std::vector<ShownBox> shown;
  // A port that leads nowhere.
  ASSERT_TRUE(testing::runLinux("rm -f '" + testing::winePrefix() + "/dosdevices/com9'"));
  EXPECT_FALSE(download(block, "COM9 9600 8 N 1", shown));
  EXPECT_EQ(shown, (std::vector<ShownBox>{{"Serial Download", "Could not open serial port"}}));

  // A primary transfer file that is not there: nothing reaches the line.
  {
    LineProbe probe("com5", 1, nullptr, 2);
    ASSERT_TRUE(probe.ready());
    EXPECT_FALSE(download(block, "\"C:\\no such loader.bin\" COM5 9600 9600 8 8 n n 1 1", shown));
    EXPECT_EQ(shown, (std::vector<ShownBox>{{"Error", "Could not open primary transfer file"}}));
    EXPECT_EQ(probe.received(), "");
  }
}

// The far end goes away while a large block is being written: the write
// does not finish, and the download says so instead of succeeding.
TEST_F(SerialDownload, AWriteThatDoesNotFinishIsAFailure) {
  const std::string bytes(1 << 20, 'w');
  const plugin::DataBlock block(
      plugin::newDataBlock(-1, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  LineProbe probe("com6", 4096, "hangup");
  ASSERT_TRUE(probe.ready());
  std::vector<ShownBox> shown;
  EXPECT_FALSE(download(block, "COM6 9600 8 N 1", shown));
  EXPECT_EQ(shown, (std::vector<ShownBox>{{"Error", "Could not write to serial port"}}));
}

// The far end stops reading (as a target that is not listening, or flow
// control held, leaves the line): the download ends with a message once the
// line takes no byte for a few seconds, not after a second per byte.
TEST_F(SerialDownload, ALineThatNoLongerDrainsEndsTheDownload) {
  const std::string bytes(1 << 20, 's');
  const plugin::DataBlock block(
      plugin::newDataBlock(-1, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  LineProbe probe("com7", 4096, "stall", 25);
  ASSERT_TRUE(probe.ready());
  std::vector<ShownBox> shown;
  const ULONGLONG started = GetTickCount64();
  EXPECT_FALSE(download(block, "COM7 9600 8 N 1", shown));
  const ULONGLONG took = GetTickCount64() - started;
  std::printf("a stalled line ends the download after %llu ms\n", static_cast<unsigned long long>(took));
  EXPECT_LT(took, 20000u);
  EXPECT_EQ(shown, (std::vector<ShownBox>{{"Error", "Could not write to serial port"}}));
}

DWORD WINAPI runFunction(LPVOID function) {
  (*static_cast<std::function<void()>*>(function))();
  return 0;
}

// Cancel in the editor sets the build's cancel event, which the window the
// download was given carries: the download ends within a second of it,
// without a message for the user, and the event stays set for the build.
TEST_F(SerialDownload, CancelEndsAStalledDownloadAtOnce) {
  const std::string bytes(1 << 20, 'c');
  const plugin::DataBlock block(
      plugin::newDataBlock(-1, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  LineProbe probe("com8", 4096, "stall", 25);
  ASSERT_TRUE(probe.ready());
  HWND progress = CreateWindowA("STATIC", "progress", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HANDLE cancel = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  SetPropA(progress, plugin::kBuildCancelProperty, cancel);
  std::vector<ShownBox> shown;
  bool ok = true;
  std::function<void()> work = [&] {
    MessageBoxAnswerer answerer;
    ok = host_.download(block, "SERIAL", "COM8 9600 8 N 1", progress);
    shown = answerer.shown();
  };
  HANDLE thread = CreateThread(nullptr, 0, runFunction, &work, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  Sleep(1500);  // the line is full by now and the write waits
  const ULONGLONG cancelled = GetTickCount64();
  SetEvent(cancel);
  WaitForSingleObject(thread, 30000);
  const ULONGLONG took = GetTickCount64() - cancelled;
  CloseHandle(thread);
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(cancel, 0));
  RemovePropA(progress, plugin::kBuildCancelProperty);
  DestroyWindow(progress);
  CloseHandle(cancel);
  std::printf("cancel to the end of the download: %llu ms\n", static_cast<unsigned long long>(took));
  EXPECT_LT(took, 1000u);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace zede::wren
