// The Galep download's sequence against a simulated Galep program and file
// system: what is written where, what is started, and the question after
// each time slice.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "galep_download.h"

namespace zede::downloaders {
namespace {

// What recordFile wrote, by path. FileWriter is a plain function pointer and can carry no state of
// its own, so this map and the next are globals that each test must reset before it starts a
// download.
std::map<std::string, std::string> written;
std::map<std::string, FileOutcome> failing;

// Takes the place of the real file writer. A path listed in failing returns its outcome and leaves
// no entry in written, so a failed file shows up as absent.
FileOutcome recordFile(const std::string& path, const uint8_t* bytes, size_t count) {
  if (failing.count(path)) return failing[path];
  written[path] = std::string(reinterpret_cast<const char*>(bytes), count);
  return FileOutcome::kWritten;
}

class SimulatedGalep : public GalepProgram {
 public:
  bool startFails = false;
  // Counts down with every wait.
  int slicesToRun = 0;  // slices that run out before the program ends
  // Every call in the order it came, so a test can check the sequence as well as the calls.
  std::vector<std::string> log;

  bool start(const std::string& commandLine, const std::string& folder) override {
    log.push_back("start " + commandLine + " in " + folder);
    return !startFails;
  }
  bool waitFor(uint32_t milliseconds) override {
    log.push_back("wait " + std::to_string(milliseconds));
    // The comparison uses the value before the decrement. Starting from 2, the calls see 2, 1 and
    // 0 and return false, false and true: three waits, with two time slices that ran out.
    return slicesToRun-- <= 0;
  }
  void terminate() override { log.push_back("terminate"); }
  void release() override { log.push_back("release"); }
};

class AnsweringMessages : public plugin::UserMessages {
 public:
  std::vector<bool> answers;  // Yes = true, in turn
  std::vector<std::string> shown;
  void show(const plugin::UserMessage& message) override { shown.push_back(message.text + " | " + message.caption); }
  bool askYesNo(const std::string& text, const std::string& caption) override {
    shown.push_back("? " + text + " | " + caption);
    const bool yes = answers.front();
    answers.erase(answers.begin());
    return yes;
  }
};

const std::string kSettings =
    "c:\\galep3?{\xAC" "LoadFile(\"C:\\proj\\work\\\\data.bin\");\xAC" "Program();\xAC}";
const std::string kScript = "{\nLoadFile(\"C:\\\\proj\\\\work\\\\data.bin\");\nProgram();\n}";
const std::string kStart = "start \"c:\\galep3\\galep3.exe\" -iC:\\proj\\work\\script.gsl in c:\\galep3";
const std::string kQuestion =
    "? Galep III has now been running for 5 minutes. Do you want to kill it? | Galep III programmer";

// One download: the settings and simulated behaviour that go in, then the result, files, calls and
// messages that must come out.
struct Case {
  const char* name;
  std::string settings;
  int slicesToRun;
  std::vector<bool> answers;
  bool startFails;
  std::map<std::string, FileOutcome> failing;
  bool succeeds;
  // The files that must exist afterwards, also when the download fails: a script that cannot be
  // opened still leaves the data file behind.
  std::map<std::string, std::string> written;
  std::vector<std::string> log;
  std::vector<std::string> shown;
};

// The table follows the download from a normal end through each point where it can stop. The
// expected logs also pin down what must not happen, such as a start after a file failure or a
// release after a failed start.
TEST(GalepDownload, StepsAndFailures) {
  const std::map<std::string, std::string> both = {{"C:\\proj\\work\\data.bin", "DATA"},
                                                   {"C:\\proj\\work\\script.gsl", kScript}};
  const Case cases[] = {
      {"ends within the first slice", kSettings, 0, {}, false, {}, true, both, {kStart, "wait 50", "release"}, {}},
      {"No keeps waiting", kSettings, 2, {false, false}, false, {}, true, both,
       {kStart, "wait 50", "wait 50", "wait 50", "release"}, {kQuestion, kQuestion}},
      {"Yes kills it", kSettings, 5, {false, true}, false, {}, false, both,
       {kStart, "wait 50", "wait 50", "terminate", "release"}, {kQuestion, kQuestion}},
      {"program cannot start", kSettings, 0, {}, true, {}, false, both, {kStart},
       {"Could not execute Galep III software | Galep III programmer"}},
      {"data file cannot be opened", kSettings, 0, {}, false,
       {{"C:\\proj\\work\\data.bin", FileOutcome::kCouldNotOpen}}, false, {}, {},
       {"Could not open C:\\proj\\work\\data.bin | Galep III programmer"}},
      {"data file cannot be written", kSettings, 0, {}, false,
       {{"C:\\proj\\work\\data.bin", FileOutcome::kCouldNotWrite}}, false, {}, {},
       {"Could not write C:\\proj\\work\\data.bin | Galep III programmer"}},
      {"script cannot be opened", kSettings, 0, {}, false,
       {{"C:\\proj\\work\\script.gsl", FileOutcome::kCouldNotOpen}}, false,
       {{"C:\\proj\\work\\data.bin", "DATA"}}, {},
       {"Could not open C:\\proj\\work\\script.gsl | Galep III programmer"}},
      {"no data file in the script", "c:\\galep3?Program();", 0, {}, false, {}, false, {}, {},
       {"The script names no data file: it needs LoadFile(\"path\") | Galep III programmer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Files from the previous case would otherwise satisfy or spoil this one's comparison.
    written.clear();
    failing = c.failing;
    SimulatedGalep galep;
    galep.slicesToRun = c.slicesToRun;
    galep.startFails = c.startFails;
    AnsweringMessages messages;
    messages.answers = c.answers;
    const std::string data = "DATA";
    // The 50 replaces the default time slice and comes back in the log as "wait 50". The
    // simulation only records it, so nothing really waits.
    EXPECT_EQ(galepDownload(c.settings, reinterpret_cast<const uint8_t*>(data.data()), data.size(), galep, messages,
                            recordFile, 50),
              c.succeeds);
    EXPECT_EQ(written, c.written);
    // Compares the whole list, so an extra, missing or reordered call fails the case. After a Yes,
    // terminate must come before release.
    EXPECT_EQ(galep.log, c.log);
    EXPECT_EQ(messages.shown, c.shown);
  }
}

// Leaves out the time slice argument, so the default itself reaches waitFor. The download is also
// empty, and the program must still be started for it.
TEST(GalepDownload, TheProductWaitsFiveMinutesAtATime) {
  EXPECT_EQ(kGalepTimeSlice, 300000u);
  written.clear();
  failing.clear();
  SimulatedGalep galep;
  AnsweringMessages messages;
  EXPECT_TRUE(galepDownload(kSettings, nullptr, 0, galep, messages, recordFile));
  EXPECT_EQ(galep.log, (std::vector<std::string>{kStart, "wait 300000", "release"}));
  EXPECT_EQ(written["C:\\proj\\work\\data.bin"], "");
}

}  // namespace
}  // namespace zede::downloaders
