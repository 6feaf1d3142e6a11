/*
 * Moves the editor options between memory and the settings store. storeEditorOptions writes them
 * as numbers, 0 or 1 flags and raw byte blocks; readBackEditorOptions reads them back through
 * small helpers that fall back to the snapshot taken at opening when the store has no value.
 */
#include "editor_options_store.h"

namespace zede::wren {
namespace {

constexpr size_t kFontTableBytes = sizeof(FontTable);
constexpr size_t kColourBytes = sizeof(RenderSettings{}.colours);
// The tables are written as raw memory, so a change of their size would no longer match the blocks
// already stored; these checks stop the build instead.
static_assert(kFontTableBytes == 364, "a font table is stored as 364 bytes");
static_assert(kColourBytes == 36, "the colours are stored as 36 bytes");

// Any stored number but 0 counts as true, and a stored 0 wins over an opened true.
void readFlag(SettingsStore& store, const char* name, bool opened, bool& value) {
  int32_t stored = 0;
  value = store.readNumber(name, stored) ? stored != 0 : opened;
}

void readNumber(SettingsStore& store, const char* name, int32_t opened, int32_t& value) {
  if (!store.readNumber(name, value)) value = opened;
}

template <typename Block>
void readBlock(SettingsStore& store, const char* name, const Block& opened, Block& value) {
  // The block is read into a local first, so a failed read cannot leave value half overwritten.
  Block stored;
  value = store.readBlock(name, &stored, sizeof stored) ? stored : opened;
}

}  // namespace

// 0x141 gives 0x41: the bits above the low byte are dropped.
unsigned char crCharOfStored(int32_t stored) { return static_cast<unsigned char>(stored & 0xFF); }

void storeEditorOptions(const RenderSettings& render, const EditorSettings& editor,
                        SettingsStore& store) {
  store.writeBlock(setting::kFontData, render.fonts.data(), kFontTableBytes);
  store.writeBlock(setting::kAltFontData, render.printerFonts.data(), kFontTableBytes);
  store.writeNumber(setting::kScrollSpeed, render.scrollSpeed);
  store.writeNumber(setting::kPrinterScale, editor.printerScale);
  store.writeNumber(setting::kPrintAltFonts, editor.printAltFonts ? 1 : 0);
  store.writeNumber(setting::kCrChar, storedCrChar(render.crChar));
  store.writeNumber(setting::kTabSize, render.tabSize);
  store.writeBlock(setting::kColors, render.colours.data(), kColourBytes);
  store.writeNumber(setting::kEditWordWrap, render.editWordWrap ? 1 : 0);
  store.writeNumber(setting::kPrintWordWrap, render.printWordWrap ? 1 : 0);
  // Cancel reads this one back too: unwritten, a later Cancel would undo
  // the switch the user confirmed here.
  store.writeNumber(setting::kDoNotSaveHeaders, editor.doNotSaveHeaders ? 1 : 0);
}

// The store wins over the snapshot, even where the two differ.
void readBackEditorOptions(SettingsStore& store, const EditorOptionsSnapshot& opened,
                           RenderSettings& render, EditorSettings& editor) {
  readBlock(store, setting::kFontData, opened.render.fonts, render.fonts);
  readBlock(store, setting::kAltFontData, opened.render.printerFonts, render.printerFonts);
  readBlock(store, setting::kColors, opened.render.colours, render.colours);
  readNumber(store, setting::kScrollSpeed, opened.render.scrollSpeed, render.scrollSpeed);
  readNumber(store, setting::kPrinterScale, opened.editor.printerScale, editor.printerScale);
  // Read through a local because the store hands out 32-bit numbers and render.crChar takes an
  // unsigned char.
  int32_t crChar = 0;
  render.crChar =
      store.readNumber(setting::kCrChar, crChar) ? crCharOfStored(crChar) : opened.render.crChar;
  readFlag(store, setting::kPrintAltFonts, opened.editor.printAltFonts, editor.printAltFonts);
  readFlag(store, setting::kEditWordWrap, opened.render.editWordWrap, render.editWordWrap);
  readFlag(store, setting::kPrintWordWrap, opened.render.printWordWrap, render.printWordWrap);
  readFlag(store, setting::kDoNotSaveHeaders, opened.editor.doNotSaveHeaders,
           editor.doNotSaveHeaders);
}

}  // namespace zede::wren
