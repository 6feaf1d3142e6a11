// What OK leaves in the store, and what Cancel takes back from it.
#include "editor_options_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "document_types.h"
#include "memory_settings_store.h"

namespace zede::wren {
namespace {

// Every value name of the settings table, to tell which ones a store holds.
const char* const kAllNames[] = {
    setting::kRecentFile[0], setting::kRecentFile[1], setting::kRecentFile[2],
    setting::kRecentFile[3], setting::kTreeWidth,     setting::kWrenPath,
    setting::kRefPath,       setting::kWorkPath,      setting::kUseAssembler,
    setting::kAutoOutput,    setting::kScrollSpeed,   setting::kPrinterScale,
    setting::kCrChar,        setting::kWindowState,   setting::kTabSize,
    setting::kPrintColumns,  setting::kColumnSpacing, setting::kPrintOddEven,
    setting::kPrintColor,    setting::kPrintFrame,    setting::kPrintAltFonts,
    setting::kFolioWysiwyg,  setting::kFontData,      setting::kAltFontData,
    setting::kWindowRect,    setting::kColors,        setting::kDisplayEol,
    setting::kDisplayEof,    setting::kEditWordWrap,  setting::kPrintWordWrap,
    setting::kDoNotSaveHeaders, setting::kMargins,    setting::kCurrentScript,
};

// Only names listed in kAllNames are looked up, so a new setting has to be added there before
// these tests can notice it in a store.
std::set<std::string> namesIn(const MemorySettingsStore& store) {
  std::set<std::string> names;
  for (const char* name : kAllNames)
    if (store.has(name)) names.insert(name);
  return names;
}

// Settings moved away from their defaults, so that a value written or restored can be told from
// one nobody touched. For instance the placeholder goes from 0xB6 to '~', the tab size from 8 to
// 4, and the two word wrap flags swap their default false and true.
struct Changed {
  RenderSettings render;
  EditorSettings editor;
  Changed() {
    render.fonts[kFontComments].height = 240;
    std::strcpy(render.printerFonts[kFontTitles].face, "Georgia");
    render.colours[kClassLabels] = rgb(1, 2, 3);
    render.scrollSpeed = 80;
    render.crChar = '~';
    render.tabSize = 4;
    render.editWordWrap = true;
    render.printWordWrap = false;
    editor.printerScale = 50;
    editor.printAltFonts = true;
    editor.doNotSaveHeaders = true;
  }
};

TEST(EditorOptionsStore, OkWritesTheDialogsValuesAndNothingElse) {
  MemorySettingsStore store;
  Changed values;
  storeEditorOptions(values.render, values.editor, store);

  // The sets are compared whole, so a missing name fails the test and so does an extra one, such
  // as the window rectangle or a recent file, which the dialog has no business writing.
  EXPECT_EQ(namesIn(store),
            (std::set<std::string>{"Font data", "Alt font data", "Scroll speed", "Printer scale",
                                   "Print alt fonts", "CR char", "Tab size", "Colors",
                                   "Edit word wrap", "Print word wrap", "Do not save headers"}));
  FontTable fonts{}, printerFonts{};
  ASSERT_TRUE(store.readBlock("Font data", fonts.data(), 364));
  ASSERT_TRUE(store.readBlock("Alt font data", printerFonts.data(), 364));
  EXPECT_EQ(0, std::memcmp(fonts.data(), values.render.fonts.data(), 364));
  EXPECT_EQ(240, fonts[kFontComments].height);
  EXPECT_STREQ("Georgia", printerFonts[kFontTitles].face);
  unsigned char colours[36];
  // Nine classes of four bytes each fill the 36. The labels' colour starts at byte 4, the second
  // entry; rgb(1, 2, 3) is 0x00030201 and therefore lies there as 1, 2, 3, 0.
  ASSERT_TRUE(store.readBlock("Colors", colours, 36));
  // Label colour, 0x00BBGGRR little-endian.
  EXPECT_EQ(1, colours[4]);
  EXPECT_EQ(2, colours[5]);
  EXPECT_EQ(3, colours[6]);
  EXPECT_EQ(0, colours[7]);

  // Flags are stored as the numbers 0 and 1. The '~' is 126, below 128, so the sign extension
  // checked in the next test leaves it unchanged.
  const std::pair<const char*, int32_t> numbers[] = {
      {"Scroll speed", 80}, {"Printer scale", 50}, {"Print alt fonts", 1},
      {"CR char", '~'},     {"Tab size", 4},       {"Edit word wrap", 1},
      {"Print word wrap", 0}, {"Do not save headers", 1},
  };
  for (const auto& [name, expected] : numbers) {
    // Starts at a value that no row expects, so a read that leaves it untouched cannot pass for a
    // stored 0.
    int32_t value = -1;
    EXPECT_TRUE(store.readNumber(name, value)) << name;
    EXPECT_EQ(expected, value) << name;
  }
}

// As a signed byte 0xB6 is 182 - 256 = -74, and that is the number stored. Reading accepts both
// forms: -74 and 182 each give back 0xB6.
TEST(EditorOptionsStore, CrCharIsKeptAsItsSignExtendedByte) {
  MemorySettingsStore store;
  RenderSettings render;  // the default placeholder, 0xB6
  storeEditorOptions(render, EditorSettings{}, store);
  int32_t value = 0;
  ASSERT_TRUE(store.readNumber("CR char", value));
  EXPECT_EQ(-74, value);
  EXPECT_EQ(0xB6, crCharOfStored(-74));
  EXPECT_EQ(0xB6, crCharOfStored(0xB6));
}

// Three sets of values meet here: those an earlier OK stored, the snapshot from opening and the
// live ones the pages changed. Where the store holds a value, it wins over the other two.
TEST(EditorOptionsStore, CancelTakesBackWhatTheStoreHolds) {
  MemorySettingsStore store;
  RenderSettings stored;
  EditorSettings storedEditor;
  stored.colours[kClassStrings] = rgb(9, 9, 9);
  stored.fonts[kFontCode].bold = 1;
  stored.crChar = 0xB6;
  storedEditor.printerScale = 60;
  storedEditor.doNotSaveHeaders = true;
  storeEditorOptions(stored, storedEditor, store);

  // Left at the defaults, so a value taken from the snapshot instead of the store would show up as
  // a scale other than 60 or a strings colour other than rgb(9, 9, 9).
  EditorOptionsSnapshot opened;
  Changed live;  // what the pages left
  live.render.tabSize = 3;
  live.render.folioWysiwyg = false;  // not the dialog's
  readBackEditorOptions(store, opened, live.render, live.editor);

  EXPECT_EQ(0, std::memcmp(stored.fonts.data(), live.render.fonts.data(), 364));
  EXPECT_EQ(0, std::memcmp(stored.printerFonts.data(), live.render.printerFonts.data(), 364));
  EXPECT_EQ(stored.colours, live.render.colours);
  EXPECT_EQ(stored.scrollSpeed, live.render.scrollSpeed);
  EXPECT_EQ(0xB6, live.render.crChar);
  EXPECT_EQ(stored.editWordWrap, live.render.editWordWrap);
  EXPECT_EQ(stored.printWordWrap, live.render.printWordWrap);
  EXPECT_EQ(60, live.editor.printerScale);
  EXPECT_FALSE(live.editor.printAltFonts);
  EXPECT_TRUE(live.editor.doNotSaveHeaders);
  // The stored tab size is the default 8, yet the live 3 stays: reading back does not touch the
  // tab size. The dialog's pages change only a working copy of it, which reaches the render
  // settings on OK, so Cancel has nothing to undo there.
  EXPECT_EQ(3, live.render.tabSize);
  EXPECT_FALSE(live.render.folioWysiwyg);
}

// The choice between store and snapshot is made value by value. Scroll speed is stored and comes
// back as 160, while the colours and the printer scale, which the store lacks, come from the
// snapshot.
TEST(EditorOptionsStore, CancelBeforeAnyOkRestoresTheValuesTheDialogOpenedWith) {
  // A first start: the numbers are in the store, the byte blocks not yet.
  MemorySettingsStore store;
  store.writeNumber("Scroll speed", 160);
  EditorOptionsSnapshot opened;
  opened.render.colours[kClassErrors] = rgb(200, 0, 0);
  opened.editor.printerScale = 75;

  Changed live;
  readBackEditorOptions(store, opened, live.render, live.editor);
  EXPECT_EQ(0, std::memcmp(opened.render.fonts.data(), live.render.fonts.data(), 364));
  // The snapshot's printer fonts were never changed, so they equal the default table; the Georgia
  // title set by Changed must be gone.
  EXPECT_EQ(0, std::memcmp(defaultFonts().data(), live.render.printerFonts.data(), 364));
  EXPECT_EQ(opened.render.colours, live.render.colours);
  EXPECT_EQ(160, live.render.scrollSpeed);
  EXPECT_EQ(75, live.editor.printerScale);
  EXPECT_EQ(0xB6, live.render.crChar);
  EXPECT_FALSE(live.render.editWordWrap);
  EXPECT_TRUE(live.render.printWordWrap);
  EXPECT_FALSE(live.editor.printAltFonts);
  EXPECT_FALSE(live.editor.doNotSaveHeaders);
}

// Twenty bytes are neither the 364 of a font table nor the 36 of the colours, so both blocks count
// as absent and the snapshot's values are used. The live values differ from the snapshot
// beforehand, in the comment font's height and the label colour, so equality proves that they were
// replaced and not merely left alone.
TEST(EditorOptionsStore, ABlockOfAnotherSizeIsNotTaken) {
  MemorySettingsStore store;
  unsigned char shortBlock[20] = {1, 2, 3};
  store.writeBlock("Font data", shortBlock, sizeof shortBlock);
  store.writeBlock("Colors", shortBlock, sizeof shortBlock);
  EditorOptionsSnapshot opened;
  Changed live;
  readBackEditorOptions(store, opened, live.render, live.editor);
  EXPECT_EQ(0, std::memcmp(opened.render.fonts.data(), live.render.fonts.data(), 364));
  EXPECT_EQ(opened.render.colours, live.render.colours);
}

}  // namespace
}  // namespace zede::wren
