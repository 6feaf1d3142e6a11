// The Galep settings string read, shown on the page and written back, and
// what the download makes of its script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "galep_script.h"
#include "galep_settings.h"

namespace zede::downloaders {
namespace {

std::string joined(const std::vector<std::string>& lines, const std::string& separator) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? separator : "") + lines[i];
  return text;
}

// The default script's seven lines, with $(workpath) as the editor expands it.
std::vector<std::string> defaultScript(const std::string& workpath) {
  return {"// Wren Galep III default script", "{", "SelectDevice();",
          "LoadFile(\"" + workpath + "\\\\data.bin\");", "Program();", "Exit();", "}"};
}

const std::string kDefaults = "c:\\galep3?" + joined(defaultScript("$(workpath)"), "\xAC");

TEST(GalepSettings, ReadShownAndWrittenBack) {
  struct Case {
    std::string text;
    std::string directory;
    std::string stored;    // the script as stored
    std::string page;      // the script as the page shows it
    std::string written;   // the page closed unchanged
  };
  const Case cases[] = {
      {kDefaults, "c:\\galep3", joined(defaultScript("$(workpath)"), "\xAC"),
       joined(defaultScript("$(workpath)"), "\r\n"), kDefaults},
      {"d:\\prog?a\xAC" "b?c", "d:\\prog", "a\xAC" "b?c", "a\r\nb?c", "d:\\prog?a\xAC" "b?c"},
      {"c:\\galep3?x();\nignored", "c:\\galep3", "x();", "x();", "c:\\galep3?x();"},
      {"no question mark", "no question mark", "", "", "no question mark?"},
      {"", "", "", "", "?"},
      {"?\xAC\xAC", "", "\xAC\xAC", "\r\n\r\n", "?\xAC\xAC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const GalepSettings settings = readGalepSettings(c.text);
    EXPECT_EQ(settings.directory, c.directory);
    EXPECT_EQ(settings.script, c.stored);
    EXPECT_EQ(scriptForPage(settings.script), c.page);
    EXPECT_EQ(writeGalepSettings(settings.directory, scriptForPage(settings.script)), c.written);
  }
}

TEST(GalepSettings, PageTextIsStoredOnOneLine) {
  // A typed line break (CR LF) is one 0xAC; a lone LF is dropped.
  EXPECT_EQ(writeGalepSettings("c:\\g", "a\r\nb\nc\r\n"), "c:\\g?a\xAC" "bc\xAC");
  // Each field is taken to 255 characters, and the whole too.
  EXPECT_EQ(writeGalepSettings(std::string(300, 'd'), "s"), std::string(255, 'd'));
  const std::string written = writeGalepSettings("c:\\g", std::string(300, 's'));
  EXPECT_EQ(written, "c:\\g?" + std::string(250, 's'));
}

TEST(GalepScript, BackslashesCollapseThenDoubleAgain) {
  const std::pair<std::string, std::string> cases[] = {
      {"a\\\\b", "a\\b"},
      {"a\\\\\\\\b", "a\\\\b"},    // four become two
      {"a\\\\\\b", "a\\\\b"},      // three become two
      {"C:\\proj\\work\\\\data.bin", "C:\\proj\\work\\data.bin"},
      {"x\xACy", "x\ny"},
  };
  for (const auto& [stored, readable] : cases) EXPECT_EQ(readableScript(stored), readable) << stored;
  EXPECT_EQ(escapedScript("C:\\proj\\work\\data.bin"), "C:\\\\proj\\\\work\\\\data.bin");
}

TEST(GalepScript, DefaultsWithTheWorkPathExpanded) {
  const std::string settings = "c:\\galep3?" + joined(defaultScript("C:\\proj\\work"), "\xAC");
  GalepPlan plan;
  std::string error;
  ASSERT_TRUE(planGalepDownload(settings, plan, error)) << error;
  EXPECT_EQ(plan.directory, "c:\\galep3");
  EXPECT_EQ(plan.dataPath, "C:\\proj\\work\\data.bin");
  EXPECT_EQ(plan.scriptPath, "C:\\proj\\work\\script.gsl");
  EXPECT_EQ(plan.commandLine, "\"c:\\galep3\\galep3.exe\" -iC:\\proj\\work\\script.gsl");
  GalepPlan withBlanks;
  ASSERT_TRUE(planGalepDownload("C:\\Program Files\\Galep III?" + joined(defaultScript("C:\\w"), "\xAC"),
                                withBlanks, error));
  EXPECT_EQ(withBlanks.commandLine, "\"C:\\Program Files\\Galep III\\galep3.exe\" -iC:\\w\\script.gsl");
  EXPECT_EQ(plan.script,
            "// Wren Galep III default script\n{\nSelectDevice();\nLoadFile(\"C:\\\\proj\\\\work\\\\data.bin\");\n"
            "Program();\nExit();\n}");
}

TEST(GalepScript, ScriptsWithoutAUsableDataFileAreRefused) {
  const std::pair<std::string, std::string> cases[] = {
      {"c:\\g?Program();", "The script names no data file: it needs LoadFile(\"path\")"},
      {"c:\\g", "The script names no data file: it needs LoadFile(\"path\")"},
      {"c:\\g?LoadFile(data.bin);", "The script names no data file: it needs LoadFile(\"path\")"},
      {"c:\\g?LoadFile(\"C:\\open", "The script names no data file: it needs LoadFile(\"path\")"},
      {"c:\\g?LoadFile(\"\");", "The data file path of LoadFile must have 1 to 255 characters"},
      {"c:\\g?LoadFile(\"data.bin\");", "The data file path data.bin names no folder for script.gsl"},
  };
  for (const auto& [settings, message] : cases) {
    GalepPlan plan;
    std::string error;
    EXPECT_FALSE(planGalepDownload(settings, plan, error)) << settings;
    EXPECT_EQ(error, message) << settings;
  }
  // The first LoadFile counts, and the first quote after it.
  GalepPlan plan;
  std::string error;
  ASSERT_TRUE(planGalepDownload("c:\\g?X(\"a\");LoadFile(\"C:\\\\w\\\\one.bin\");LoadFile(\"C:\\\\two\")", plan,
                                error));
  EXPECT_EQ(plan.dataPath, "C:\\w\\one.bin");
  EXPECT_EQ(plan.scriptPath, "C:\\w\\script.gsl");
}

}  // namespace
}  // namespace zede::downloaders
