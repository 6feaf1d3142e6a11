// The Galep III download under Wine with a stand-in galep3.exe of our own
// (galep/win32/stand_in), which reports how it was started and what the
// script it was given names.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "file_output.h"
#include "galep_download.h"
#include "message_box_answerer.h"
#include "message_boxes.h"
#include "plugin_host.h"
#include "test_object.h"
#include "win32_galep_program.h"

namespace zede::wren {
namespace {

using testing::MessageBoxAnswerer;
using testing::ShownBox;

std::string replaced(std::string text, const std::string& what, const std::string& with) {
  // The search resumes behind the inserted text, so doubling backslashes ends: in "C:\a" the one
  // at 2 becomes two and the search goes on at 4. An empty what would match at each position and
  // never end.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// The stand-in's "key: value" lines.
std::map<std::string, std::string> report(const std::string& folder) {
  std::istringstream in(testing::readFile(folder + "\\galep3-report.txt"));
  std::map<std::string, std::string> found;
  for (std::string line; std::getline(in, line);) {
    const size_t colon = line.find(": ");
    // Splits at the first ": ", so the colon of "program: C:\x" stays in the value. A repeated key
    // has its values joined, and a line without the separator is skipped.
    if (colon != std::string::npos) found[line.substr(0, colon)] += line.substr(colon + 2);
  }
  return found;
}

class GalepDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.discoverPlugins(installation::buildInstallation().c_str());
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string root = std::string(temp) + "zede_galep_" + std::to_string(GetCurrentProcessId());
    // A folder with a blank, and the program an unquoted command line
    // would start in its place.
    galep_ = root + " galep";
    decoy_ = root + ".exe";
    work_ = root + "_work";
    CreateDirectoryA(galep_.c_str(), nullptr);
    CreateDirectoryA(work_.c_str(), nullptr);
    const std::string standIn = installation::programFolder() + "\\galep_stand_in\\galep3.exe";
    ASSERT_TRUE(CopyFileA(standIn.c_str(), (galep_ + "\\galep3.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(standIn.c_str(), decoy_.c_str(), FALSE));
  }
  void TearDown() override {
    DeleteFileA(decoy_.c_str());
    for (const std::string& folder : {galep_, work_}) {
      for (const char* name : {"galep3.exe", "galep3-report.txt", "galep3-script.gsl", "galep3-data.bin",
                               "data.bin", "script.gsl"})
        DeleteFileA((folder + "\\" + name).c_str());
      RemoveDirectoryA(folder.c_str());
    }
  }

  // The downloader's default settings with the Galep folder and
  // $(workpath) as the editor would expand them here.
  std::string expandedDefaults() const {
    const DownloaderEntry* galep = host_.findDownloader("GALEP3");
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // A missing downloader then gives empty settings instead of a null access.
    EXPECT_NE(galep, nullptr);
    std::string settings = galep ? galep->defaults : "";
    // The "?" ends the folder part of the settings, and matching it too leaves other mentions of
    // the path alone.
    settings = replaced(settings, "c:\\galep3?", galep_ + "?");
    return replaced(settings, "$(workpath)", work_);
  }

  PluginHost host_;
  std::string galep_, work_, decoy_;
};

TEST_F(GalepDownload, TheGalepProgramGetsTheScriptAndTheImage) {
  plugin::DataBlock block = testing::objectBlock();
  ASSERT_TRUE(host_.convert(block, 1, "", nullptr));
  const std::string image = testing::payloadOf(block);
  ASSERT_GT(image.size(), 100u);

  MessageBoxAnswerer answerer;
  EXPECT_TRUE(host_.download(block, "galep3", expandedDefaults().c_str(), nullptr));
  EXPECT_TRUE(answerer.shown().empty());

  const auto found = report(galep_);
  EXPECT_EQ(found.count("error"), 0u) << found.at("error");
  EXPECT_EQ(found.at("program"), galep_ + "\\galep3.exe");
  EXPECT_EQ(found.at("module"), galep_ + "\\galep3.exe");
  EXPECT_EQ(found.at("folder"), galep_);
  EXPECT_EQ(found.at("show"), "14");
  EXPECT_EQ(found.at("flags"), std::to_string(STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES));
  EXPECT_EQ(found.at("script"), work_ + "\\script.gsl");
  EXPECT_EQ(found.at("data"), work_ + "\\data.bin");
  EXPECT_EQ(testing::readFile(galep_ + "\\galep3-data.bin"), image);
  EXPECT_EQ(testing::readFile(galep_ + "\\galep3-script.gsl"),
            "// Wren Galep III default script\n{\nSelectDevice();\nLoadFile(\"" + replaced(work_, "\\", "\\\\") +
                "\\\\data.bin\");\nProgram();\nExit();\n}");
}

TEST_F(GalepDownload, AGalepFolderWithoutTheProgramIsTold) {
  // The folder itself stays, so the failure comes from the missing program and not from a bad
  // path.
  DeleteFileA((galep_ + "\\galep3.exe").c_str());
  const plugin::DataBlock block = testing::objectBlock();
  MessageBoxAnswerer answerer;
  EXPECT_FALSE(host_.download(block, "GALEP3", expandedDefaults().c_str(), nullptr));
  EXPECT_EQ(answerer.shown(),
            (std::vector<ShownBox>{{"Galep III programmer", "Could not execute Galep III software"}}));
}

// The download itself with a slice of a fraction of a second instead of
// five minutes: the question comes after each slice the program runs on;
// No waits another slice, Yes kills the program.
TEST_F(GalepDownload, ARunningProgramIsKilledOnlyWhenTheUserSaysSo) {
  const std::string settings =
      galep_ + "?{\xAC" "LoadFile(\"" + replaced(work_, "\\", "\\\\") + "\\\\data.bin\");\xAC" "Wait();\xAC}";
  downloaders::Win32GalepProgram program;
  plugin::MessageBoxes messages(nullptr);
  MessageBoxAnswerer answerer({IDNO, IDYES});
  const std::string data = "DATA";
  EXPECT_FALSE(downloaders::galepDownload(settings, reinterpret_cast<const uint8_t*>(data.data()), data.size(),
                                          program, messages, downloaders::writeWholeFile, 300));
  const ShownBox question{"Galep III programmer",
                          "Galep III has now been running for 5 minutes. Do you want to kill it?"};
  EXPECT_EQ(answerer.shown(), (std::vector<ShownBox>{question, question}));
  EXPECT_EQ(report(galep_).at("data"), work_ + "\\data.bin");
  EXPECT_EQ(testing::readFile(galep_ + "\\galep3-data.bin"), "DATA");
}

}  // namespace
}  // namespace zede::wren
