/*
 * Checks the settings readers and writer against an in-memory store, with no registry involved.
 * The tests follow a run of the editor: a first start on an empty store, a start on stored values,
 * the path conflict, and the shut-down write. Names are mostly spelled out as literals rather than
 * taken from the setting constants, so renaming a stored value makes a test fail. Start bundles a
 * store with the structs it fills, and RecordingStore adds a log of the reads.
 */
#include "settings_io.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "memory_settings_store.h"

namespace zede::wren {
namespace {

const std::string kInstallation = "C:\\Tools\\Wren";

// Notes the order in which values are read.
class RecordingStore : public MemorySettingsStore {
 public:
  // A name is noted before the lookup, so values the store does not hold appear as well. Writes
  // are not noted, which keeps the write-back of defaults out of the list.
  std::vector<std::string> reads;
  bool readText(const char* name, std::string& value) override {
    reads.push_back(name);
    return MemorySettingsStore::readText(name, value);
  }
  bool readNumber(const char* name, int32_t& value) override {
    reads.push_back(name);
    return MemorySettingsStore::readNumber(name, value);
  }
  bool readBlock(const char* name, void* bytes, size_t size) override {
    reads.push_back(name);
    return MemorySettingsStore::readBlock(name, bytes, size);
  }
};

// Everything starts empty or at its defaults. A test that needs stored values puts them into the
// store before it calls read().
struct Start {
  MemorySettingsStore store;
  EditorSettings settings;
  RenderSettings render;
  // The same two calls, in the same order, as a start of the editor needs: the paths first, then
  // the rest.
  void read() {
    readStartupSettings(store, kInstallation, settings);
    readRemainingSettings(store, settings, render);
  }
};

int32_t number(MemorySettingsStore& store, const char* name) {
  // A start value that no test expects, so a failed read cannot pass for a real result;
  // EXPECT_TRUE reports the failure but lets the function go on.
  int32_t value = 0x7777;
  EXPECT_TRUE(store.readNumber(name, value)) << name;
  return value;
}

std::string text(MemorySettingsStore& store, const char* name) {
  std::string value = "<missing>";
  EXPECT_TRUE(store.readText(name, value)) << name;
  return value;
}

TEST(SettingsFirstStart, EveryTextAndNumberIsWrittenBackWithItsDefault) {
  Start start;
  start.read();
  // The values are looked up in the store, not in the structs, because the point is what the read
  // has written back. "CR char" is -74 because the default byte 0xB6 is stored sign-extended: 182
  // - 256.
  struct Expected {
    const char* name;
    int32_t value;
  };
  const Expected numbers[] = {
      {"Tree width", 150},     {"Use assembler", 0},   {"Auto output", 1},
      {"Scroll speed", 160},   {"Printer scale", 75},  {"CR char", -74},
      {"Window state", 5},     {"Tab size", 8},        {"Print columns", 2},
      {"Column spacing", 240}, {"Print oddeven", 0},   {"Print color", 0},
      {"Print frame", 0},      {"Print alt fonts", 0}, {"Folio wysiwyg", 1},
      {"Display EOL", 0},      {"Display EOF", 0},     {"Edit word wrap", 0},
      {"Print word wrap", 1},  {"Do not save headers", 0},
  };
  for (const Expected& expected : numbers) EXPECT_EQ(number(start.store, expected.name), expected.value) << expected.name;
  for (const char* name : setting::kRecentFile) EXPECT_EQ(text(start.store, name), "");
  EXPECT_EQ(text(start.store, "Wren path"), "C:\\Tools\\Wren");
  EXPECT_EQ(text(start.store, "Ref path"), "C:\\Tools\\Wren\\Ref");
  EXPECT_EQ(text(start.store, "Work path"), "C:\\Tools\\Wren\\Temp");
  EXPECT_EQ(start.render.crChar, 0xB6);
  EXPECT_TRUE(start.render.folioWysiwyg);
}

TEST(SettingsFirstStart, ByteBlocksKeepTheBuiltInValuesAndAreNotWritten) {
  Start start;
  start.read();
  // The blocks go through readBlockSetting, which has no write-back, so even after a full read the
  // store must not know these names.
  for (const char* name : {"Font data", "Alt font data", "Window rect", "Colors", "Margins"})
    EXPECT_FALSE(start.store.has(name)) << name;
  EXPECT_EQ(start.settings.margins.left, 720);
  EXPECT_EQ(start.settings.margins.top, 1440);
  EXPECT_EQ(start.settings.margins.right, 720);
  EXPECT_EQ(start.settings.margins.bottom, 1440);
  EXPECT_EQ(start.render.colours, RenderSettings::defaultColours());
  // Compared byte by byte, the form in which the table would be stored.
  EXPECT_EQ(std::memcmp(&start.render.fonts, &defaultFonts(), sizeof(FontTable)), 0);
}

TEST(SettingsStoredValues, AreTakenAsStored) {
  Start start;
  // Only the low byte counts on reading, so this number must come back as 0xA4, without the sign
  // bits.
  start.store.writeNumber("CR char", static_cast<int32_t>(0xFFFFFFA4));  // byte 0xA4 sign-extended
  start.store.writeNumber("Auto output", 0);
  start.store.writeNumber("Tab size", 4);
  start.store.writeText("Recent file 2", "C:\\src\\b.asm");
  // Nine colours of four bytes make the 36 bytes the reader asks for; any other size would be
  // ignored.
  std::array<Colour, 9> colours{};
  colours[2] = rgb(1, 2, 3);
  start.store.writeBlock("Colors", &colours, sizeof colours);
  Rect32 rect{10, 20, 610, 420};
  start.store.writeBlock("Window rect", &rect, sizeof rect);
  start.read();
  EXPECT_EQ(start.render.crChar, 0xA4);
  EXPECT_FALSE(start.settings.autoOutput);
  EXPECT_EQ(start.render.tabSize, 4);
  EXPECT_EQ(start.settings.recentFiles[1], "C:\\src\\b.asm");
  EXPECT_EQ(start.render.colours, colours);
  EXPECT_EQ(start.settings.windowRect.right, 610);
}

TEST(SettingsStoredValues, ABlockOfAnotherSizeKeepsTheBuiltInValue) {
  Start start;
  // Eight bytes where a Rect32 needs sixteen: the read must refuse the block as a whole and not
  // fill in left and top from it.
  const char shortBlock[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  start.store.writeBlock("Margins", shortBlock, sizeof shortBlock);
  start.read();
  EXPECT_EQ(start.settings.margins.left, 720);
  EXPECT_EQ(start.settings.margins.bottom, 1440);
}

TEST(SettingsStartupOrder, PathsFirstThenTheRestInTheirOrder) {
  // The store is empty, so this also shows that missing values are asked for in the same order and
  // once each. A setting added to the readers has to be added to the expected list at the same
  // place.
  RecordingStore store;
  EditorSettings settings;
  RenderSettings render;
  readStartupSettings(store, kInstallation, settings);
  readRemainingSettings(store, settings, render);
  const std::vector<std::string> expected = {
      "Recent file 1", "Recent file 2", "Recent file 3", "Recent file 4", "Tree width",
      "Wren path", "Ref path", "Work path", "Use assembler", "Auto output", "Scroll speed",
      "Printer scale", "CR char", "Window state", "Tab size", "Print columns",
      "Column spacing", "Print oddeven", "Print color", "Print frame", "Print alt fonts",
      "Folio wysiwyg", "Font data", "Alt font data", "Window rect", "Colors", "Display EOL",
      "Display EOF", "Edit word wrap", "Print word wrap", "Do not save headers", "Margins"};
  EXPECT_EQ(store.reads, expected);
}

TEST(SettingsPathConflict, IsDecidedWithoutRegardToCase) {
  EditorSettings settings;
  // Differs from kInstallation in letter case alone, in the drive letter as well as the folder
  // names.
  settings.wrenPath = "c:\\tools\\WREN";
  EXPECT_FALSE(pathConflict(settings, kInstallation));
  settings.wrenPath = "C:\\Old\\Wren";
  EXPECT_TRUE(pathConflict(settings, kInstallation));
  // The installation path is a prefix of this one, so a comparison that stopped at the shorter
  // length would wrongly find them equal.
  settings.wrenPath = "C:\\Tools\\Wren2";
  EXPECT_TRUE(pathConflict(settings, kInstallation));
}

TEST(SettingsPathConflict, YesMovesAllThreePathsToTheInstallation) {
  EditorSettings settings;
  settings.wrenPath = "D:\\Old";
  settings.refPath = "D:\\Old\\Ref";
  // On another drive and not below the old installation, to show that a work path chosen freely is
  // replaced too.
  settings.workPath = "E:\\Scratch";
  resetPaths(settings, kInstallation);
  EXPECT_EQ(settings.wrenPath, "C:\\Tools\\Wren");
  EXPECT_EQ(settings.refPath, "C:\\Tools\\Wren\\Ref");
  EXPECT_EQ(settings.workPath, "C:\\Tools\\Wren\\Temp");
}

TEST(SettingsShutDown, OddPagesAreWrittenAndKeptAsEvenPages) {
  // Each case gives the number before the write and the one expected after it, both in the store
  // and in the struct; only 1 changes.
  const struct {
    int32_t chosen, stored;
  } cases[] = {{0, 0}, {1, 2}, {2, 2}};
  for (const auto& c : cases) {
    MemorySettingsStore store;
    EditorSettings settings;
    settings.printOddEven = c.chosen;
    writeAllSettings(store, settings, RenderSettings());
    EXPECT_EQ(number(store, "Print oddeven"), c.stored) << c.chosen;
    EXPECT_EQ(settings.printOddEven, c.stored) << c.chosen;
  }
}

TEST(SettingsShutDown, WritesEveryValueAndReadsBackTheSame) {
  MemorySettingsStore store;
  EditorSettings settings;
  RenderSettings render;
  // Nearly all values set from here on differ from the defaults, so a value that was lost and
  // replaced by its fallback shows up in the comparison below.
  settings.recentFiles = {"a.asm", "b.c", "", ""};
  settings.treeWidth = 211;
  settings.wrenPath = "X:\\W";
  settings.refPath = "X:\\R";
  settings.workPath = "X:\\T";
  settings.windowState = 3;
  settings.windowRect = {1, 2, 3, 4};
  settings.margins = {100, 200, 300, 400};
  settings.currentScript = 2;
  settings.printFrame = true;
  render.crChar = 0xB6;
  render.tabSize = 3;
  render.folioWysiwyg = false;
  render.colours[0] = rgb(9, 8, 7);
  render.fonts[1].height = 300;
  writeAllSettings(store, settings, render);
  EXPECT_EQ(number(store, "CR char"), -74);
  EXPECT_EQ(number(store, "Current script"), 2);
  for (const char* name : {"Font data", "Alt font data", "Window rect", "Colors", "Margins"})
    EXPECT_TRUE(store.has(name)) << name;

  EditorSettings back;
  RenderSettings backRender;
  // Another installation than the stored paths, so a path built from the fallback instead of the
  // stored text would be noticed.
  readStartupSettings(store, "C:\\Elsewhere", back);
  readRemainingSettings(store, back, backRender);
  EXPECT_EQ(back.recentFiles, settings.recentFiles);
  EXPECT_EQ(back.treeWidth, 211);
  EXPECT_EQ(back.wrenPath, "X:\\W");
  EXPECT_EQ(back.refPath, "X:\\R");
  EXPECT_EQ(back.workPath, "X:\\T");
  EXPECT_EQ(back.windowState, 3);
  EXPECT_EQ(back.windowRect.bottom, 4);
  EXPECT_EQ(back.margins.right, 300);
  EXPECT_TRUE(back.printFrame);
  EXPECT_EQ(backRender.crChar, 0xB6);
  EXPECT_EQ(backRender.tabSize, 3);
  EXPECT_FALSE(backRender.folioWysiwyg);
  EXPECT_EQ(backRender.colours, render.colours);
  EXPECT_EQ(backRender.fonts[1].height, 300);
}

TEST(SettingsTexts, AreKeptToTheirField) {
  MemorySettingsStore store;
  // The store is empty, so this takes the fallback branch: 2000 characters go in and 1023 come
  // back.
  EXPECT_EQ(readTextSetting(store, "Recent file 1", std::string(2000, 'x')).size(), kSettingTextMax);
}

}  // namespace
}  // namespace zede::wren
