// The serial download's sequence against a simulated port that records
// every operation and can refuse any of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "serial_download.h"

namespace zede::downloaders {
namespace {

// Every override logs its entry even when the operation then fails, so a test can compare one
// ordered list of what was asked of the port. Only open, readState, apply and write go through
// record and can be refused.
class RecordingPort : public SerialPort {
 public:
  // The operation that fails ("open", "state", "apply", "write") from its
  // `refuseAt`-th call on.
  std::string refuse;
  int refuseAt = 1;
  size_t moveAtMost = SIZE_MAX;  // bytes a write moves before its time-out
  std::vector<std::string> log;

  bool open(const std::string& name) override { return record("open " + name, "open"); }
  bool readState() override { return record("state", "state"); }
  bool apply(const DeviceControl& c) override {
    return record("apply " + std::to_string(c.baudRate) + " " + std::to_string(c.byteSize) + " " +
                      std::to_string(c.parity) + " " + std::to_string(c.stopBits),
                  "apply");
  }
  void setTimeouts(const PortTimeouts& t) override {
    log.push_back("timeouts " + std::to_string(t.readInterval) + " " + std::to_string(t.readMultiplier) + " " +
                  std::to_string(t.readConstant) + " " + std::to_string(t.writeMultiplier) + " " +
                  std::to_string(t.writeConstant));
  }
  // Up to 16 bytes are logged as text, longer blocks by size. The size logged is the one asked
  // for, not the one moved: with moveAtMost 20, a write of 30 logs "write 30 bytes" and returns
  // 20. A refused write returns 0, like a line that takes nothing.
  size_t write(const uint8_t* bytes, size_t count) override {
    const std::string text = count <= 16 ? std::string(reinterpret_cast<const char*>(bytes), count)
                                         : std::to_string(count) + " bytes";
    return record("write " + text, "write") ? std::min(count, moveAtMost) : 0;
  }
  void close() override { log.push_back("close"); }

 private:
  // The entry goes in before the decision, so a refused operation shows in the log too. The count
  // rises only for the refused kind, because && stops at a kind that differs. With refuse "apply"
  // and refuseAt 2, the first apply counts 1 and succeeds; the second counts 2 and fails.
  bool record(const std::string& entry, const std::string& kind) {
    log.push_back(entry);
    return !(kind == refuse && ++seen_[kind] >= refuseAt);
  }
  std::map<std::string, int> seen_;
};

class RecordedMessages : public plugin::UserMessages {
 public:
  void show(const plugin::UserMessage& message) override { shown.push_back(message.text + " | " + message.caption); }
  // Answers no and records nothing, so a question would leave no trace in shown.
  bool askYesNo(const std::string&, const std::string&) override { return false; }
  std::vector<std::string> shown;
};

// Replaces the disk with one path that exists and holds six bytes. Any other path fails and leaves
// bytes as it was, which is how the none.bin row gets its missing-file message.
bool fakeFiles(const std::string& path, std::string& bytes) {
  if (path != "C:\\loader.bin") return false;
  bytes = "LOADER";
  return true;
}

// After the file and the port the values come in pairs, primary first: 4800 7 e 2 for the loader
// file, then 19200 8 n 1 for the data. The logs show them as "apply 4800 7 2 2" and "apply 19200 8
// 0 0".
constexpr char kTwoStage[] = "\"C:\\loader.bin\" COM2 4800 19200 7 8 e n 2 1";

// Rows are filled by position, so moveAtMost, which has a default, stays last and rows may leave
// it out.
struct Case {
  const char* name;
  const char* settings;
  std::string data;
  const char* refuse;
  int refuseAt;
  bool succeeds;
  std::vector<std::string> log;
  std::vector<std::string> shown;
  size_t moveAtMost = SIZE_MAX;
};

// Reads as before; a write may take twice a byte's line time per byte
// (ten bits a byte: 20,000 ms / speed, rounded up) and half a second more.
const std::string kTimeouts = "timeouts 1000 1000 1000 3 500";  // 9600 and 7200 bit/s
// 20,000 / 4800 is 4.17, hence 5 ms a byte; likewise 1.04 gives 2 at 19200 and 8.33 gives 9 at
// 2400.
const std::string kTimeouts4800 = "timeouts 1000 1000 1000 5 500";
const std::string kTimeouts19200 = "timeouts 1000 1000 1000 2 500";
const std::string kTimeouts2400 = "timeouts 1000 1000 1000 9 500";

// Pieces of an eighth of a second of the line: 30 bytes at 2400 bit/s,
// each write waiting up to 30 * 9 + 500 = 770 ms; seven that move nothing
// come to 5,390 ms, past the five seconds a line may take nothing.
std::vector<std::string> then(std::vector<std::string> log, const std::string& entry, int times,
                              std::vector<std::string> after) {
  // The log is a copy, so the shared kAt2400 stays as it is for the next caller.
  log.insert(log.end(), times, entry);
  log.insert(log.end(), after.begin(), after.end());
  return log;
}
// Initialised at program start in the order of definition, so it has to stay below kTimeouts2400.
const std::vector<std::string> kAt2400 = {"open COM1", "state", "apply 2400 8 0 0", kTimeouts2400};

TEST(SerialDownload, StepsAndFailures) {
  // Logs are compared whole, so an extra, absent or reordered call fails its row. close ends every
  // log but the one where open itself failed. In the row that moves 20 bytes at a time, 100 bytes
  // shrink to 80, 60, 40 and 20: four writes ask for 30 and the fifth for the last 20.
  const Case cases[] = {
      {"short form", "COM1 9600 8 N 1", "data", "", 1, true,
       {"open COM1", "state", "apply 9600 8 0 0", kTimeouts, "write data", "close"}, {}},
      {"speed not in the page's list", "COM3 7200 5 m 1.5", "x", "", 1, true,
       {"open COM3", "state", "apply 7200 5 3 1", kTimeouts, "write x", "close"}, {}},
      {"empty data block", "COM1 9600 8 N 1", "", "", 1, true,
       {"open COM1", "state", "apply 9600 8 0 0", kTimeouts, "close"}, {}},
      {"two-stage: primary file at the primary settings, data at the secondary", kTwoStage, "data", "", 1, true,
       {"open COM2", "state", "apply 4800 7 2 2", kTimeouts4800, "write LOADER", "state", "apply 19200 8 0 0",
        kTimeouts19200, "write data", "close"},
       {}},
      {"a large block goes in pieces", "COM1 2400 8 N 1", std::string(100, 'x'), "", 1, true,
       then(kAt2400, "write 30 bytes", 3, {"write xxxxxxxxxx", "close"}), {}},
      {"a piece that moves part goes on from there", "COM1 2400 8 N 1", std::string(100, 'x'), "", 1, true,
       then(kAt2400, "write 30 bytes", 4, {"write 20 bytes", "close"}), {}, 20},
      {"a line that stops taking bytes ends the download", "COM1 2400 8 N 1", std::string(100, 'x'), "write", 2,
       false, then(kAt2400, "write 30 bytes", 8, {"close"}), {"Could not write to serial port | Error"}},
      {"port cannot be opened", "COM1 9600 8 N 1", "data", "open", 1, false, {"open COM1"},
       {"Could not open serial port | Serial Download"}},
      {"state cannot be read", "COM1 9600 8 N 1", "data", "state", 1, false, {"open COM1", "state", "close"},
       {"Could not get serial port settings | Serial Download"}},
      {"settings refused", "COM1 9600 8 N 1", "data", "apply", 1, false,
       {"open COM1", "state", "apply 9600 8 0 0", "close"}, {"Could not set serial port settings | Serial Download"}},
      // 9600 bit/s: 120 * 3 + 500 = 860 ms a write, six of them to pass five seconds.
      {"write fails", "COM1 9600 8 N 1", "data", "write", 1, false,
       then({"open COM1", "state", "apply 9600 8 0 0", kTimeouts}, "write data", 6, {"close"}),
       {"Could not write to serial port | Error"}},
      {"primary transfer file missing", "\"C:\\none.bin\" COM2 4800 19200 7 8 e n 2 1", "data", "", 1, false,
       {"open COM2", "state", "apply 4800 7 2 2", kTimeouts4800, "close"},
       {"Could not open primary transfer file | Error"}},
      // 4800 bit/s: 60 * 5 + 500 = 800 ms a write, seven of them.
      {"primary file write fails", kTwoStage, "data", "write", 1, false,
       then({"open COM2", "state", "apply 4800 7 2 2", kTimeouts4800}, "write LOADER", 7, {"close"}),
       {"Could not write to serial port | Error"}},
      {"secondary settings refused after the primary file", kTwoStage, "data", "apply", 2, false,
       {"open COM2", "state", "apply 4800 7 2 2", kTimeouts4800, "write LOADER", "state", "apply 19200 8 0 0",
        "close"},
       {"Could not set serial port settings | Serial Download"}},
      // 19200 bit/s: 240 * 2 + 500 = 980 ms a write, six of them.
      {"data write fails after the primary file", kTwoStage, "data", "write", 2, false,
       then({"open COM2", "state", "apply 4800 7 2 2", kTimeouts4800, "write LOADER", "state", "apply 19200 8 0 0",
             kTimeouts19200},
            "write data", 6, {"close"}),
       {"Could not write to serial port | Error"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new port and message list for each row, so refusal counts and logs do not carry over.
    RecordingPort port;
    port.refuse = c.refuse;
    port.refuseAt = c.refuseAt;
    port.moveAtMost = c.moveAtMost;
    RecordedMessages messages;
    EXPECT_EQ(serialDownload(c.settings, reinterpret_cast<const uint8_t*>(c.data.data()), c.data.size(), port,
                             messages, fakeFiles),
              c.succeeds);
    EXPECT_EQ(port.log, c.log);
    EXPECT_EQ(messages.shown, c.shown);
  }
}

// A cancelled build ends the download before its next piece, without a
// message.
TEST(SerialDownload, ACancelledBuildEndsItQuietly) {
  RecordingPort port;
  RecordedMessages messages;
  int pieces = 0;
  const std::string data(100, 'c');
  // The callback answers true on its third call, so two pieces of 30 bytes go out and the other 40
  // bytes stay unsent. This holds only while the download asks once before each piece.
  EXPECT_FALSE(serialDownload("COM1 2400 8 N 1", reinterpret_cast<const uint8_t*>(data.data()), data.size(), port,
                              messages, fakeFiles, [&] { return ++pieces > 2; }));
  EXPECT_EQ(port.log, then(kAt2400, "write 30 bytes", 2, {"close"}));
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace zede::downloaders
