/*
 * Moves settings between a SettingsStore and the two structs that hold them in memory, one named
 * value at a time. Reading has two steps: readStartupSettings gets the paths, which pathConflict
 * can compare with the installation and resetPaths can replace, and readRemainingSettings fills in
 * the rest. Texts and numbers pass through readTextSetting and readNumberSetting, so reading can
 * also write to the store. writeAllSettings is the reverse path and must use the same names, kinds
 * and encodings as the readers, or a value would not read back.
 */
#include "settings_io.h"

#include <cctype>

namespace zede::wren {
namespace {

// The length check comes first so that one index is valid for both strings. The casts are needed
// because std::tolower is undefined for negative values other than EOF, and a char above 0x7F may
// be negative.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Flags are kept as numbers: a missing one is written back as 0 or 1, and a stored number other
// than 0 reads as true.
bool readFlag(SettingsStore& store, const char* name, bool fallback) {
  return readNumberSetting(store, name, fallback ? 1 : 0) != 0;
}

template <typename Block>
void readBlockSetting(SettingsStore& store, const char* name, Block& block) {
  // Reading into a local first means that a missing block, or one of another size, leaves the
  // caller's value as it was. The bytes are copied raw, so Block must be trivially copyable.
  Block stored;
  if (store.readBlock(name, &stored, sizeof stored)) block = stored;
}

}  // namespace

// Blocks are stored as raw memory and are read back only at their exact size. A change of layout
// would make blocks already stored unreadable, so these checks stop the build instead.
static_assert(sizeof(FontTable) == 364, "a font table is stored as 364 bytes");
static_assert(sizeof(RenderSettings::defaultColours()) == 36, "the colours are stored as 36 bytes");
static_assert(sizeof(Rect32) == 16, "a rectangle is stored as 16 bytes");

std::string readTextSetting(SettingsStore& store, const char* name, const std::string& fallback) {
  std::string value;
  // Both results are cut, so the caller gets at most kSettingTextMax characters whether the text
  // was stored or is the fallback, and whichever store is behind it.
  if (store.readText(name, value)) return value.substr(0, kSettingTextMax);
  store.writeText(name, fallback);
  return fallback.substr(0, kSettingTextMax);
}

int32_t readNumberSetting(SettingsStore& store, const char* name, int32_t fallback) {
  int32_t value = 0;
  // A stored 0 counts as present; only a failed read brings in the fallback.
  if (store.readNumber(name, value)) return value;
  store.writeNumber(name, fallback);
  return fallback;
}

std::string defaultWorkPath(const std::string& installation) { return installation + "\\Temp"; }
std::string defaultRefPath(const std::string& installation) { return installation + "\\Ref"; }

void readStartupSettings(SettingsStore& store, const std::string& installation,
                         EditorSettings& settings) {
  for (int i = 0; i < 4; ++i) settings.recentFiles[i] = readTextSetting(store, setting::kRecentFile[i], "");
  settings.treeWidth = readNumberSetting(store, setting::kTreeWidth, 150);
  settings.wrenPath = readTextSetting(store, setting::kWrenPath, installation);
  settings.refPath = readTextSetting(store, setting::kRefPath, defaultRefPath(installation));
  settings.workPath = readTextSetting(store, setting::kWorkPath, defaultWorkPath(installation));
}

bool pathConflict(const EditorSettings& settings, const std::string& installation) {
  // Only the Wren path is compared, so the other two may point elsewhere without a conflict. The
  // match is on text alone: a trailing backslash on one side counts as a difference.
  return !sameIgnoringCase(settings.wrenPath, installation);
}

void resetPaths(EditorSettings& settings, const std::string& installation) {
  settings.wrenPath = installation;
  settings.workPath = defaultWorkPath(installation);
  settings.refPath = defaultRefPath(installation);
}

int32_t storedCrChar(unsigned char placeholder) {
  // For example 0xB6 (182) becomes -74, while 0x41 stays 65.
  return static_cast<int32_t>(static_cast<signed char>(placeholder));
}

void readRemainingSettings(SettingsStore& store, EditorSettings& settings, RenderSettings& render) {
  // The fallbacks come from freshly built structs, not from the arguments, so a missing number or
  // flag gets its built-in default whatever the caller's structs held. The font, window and colour
  // blocks have no such reset and keep what was passed in.
  const EditorSettings defaults;
  const RenderSettings drawing;
  settings.useAssembler = readNumberSetting(store, setting::kUseAssembler, defaults.useAssembler);
  settings.autoOutput = readFlag(store, setting::kAutoOutput, defaults.autoOutput);
  render.scrollSpeed = readNumberSetting(store, setting::kScrollSpeed, drawing.scrollSpeed);
  settings.printerScale = readNumberSetting(store, setting::kPrinterScale, defaults.printerScale);
  // The mask drops the sign extension: a stored -74 is 0xFFFFFFB6 and gives 0xB6 again.
  render.crChar = static_cast<unsigned char>(
      readNumberSetting(store, setting::kCrChar, storedCrChar(drawing.crChar)) & 0xFF);
  settings.windowState = readNumberSetting(store, setting::kWindowState, defaults.windowState);
  render.tabSize = readNumberSetting(store, setting::kTabSize, drawing.tabSize);
  settings.printColumns = readNumberSetting(store, setting::kPrintColumns, defaults.printColumns);
  settings.columnSpacing = readNumberSetting(store, setting::kColumnSpacing, defaults.columnSpacing);
  settings.printOddEven = readNumberSetting(store, setting::kPrintOddEven, defaults.printOddEven);
  render.printColour = readFlag(store, setting::kPrintColor, drawing.printColour);
  settings.printFrame = readFlag(store, setting::kPrintFrame, defaults.printFrame);
  settings.printAltFonts = readFlag(store, setting::kPrintAltFonts, defaults.printAltFonts);
  render.folioWysiwyg = readFlag(store, setting::kFolioWysiwyg, drawing.folioWysiwyg);
  readBlockSetting(store, setting::kFontData, render.fonts);
  readBlockSetting(store, setting::kAltFontData, render.printerFonts);
  readBlockSetting(store, setting::kWindowRect, settings.windowRect);
  readBlockSetting(store, setting::kColors, render.colours);
  render.displayEol = readFlag(store, setting::kDisplayEol, drawing.displayEol);
  render.displayEof = readFlag(store, setting::kDisplayEof, drawing.displayEof);
  render.editWordWrap = readFlag(store, setting::kEditWordWrap, drawing.editWordWrap);
  render.printWordWrap = readFlag(store, setting::kPrintWordWrap, drawing.printWordWrap);
  settings.doNotSaveHeaders = readFlag(store, setting::kDoNotSaveHeaders, defaults.doNotSaveHeaders);
  // This must come before the read, which leaves its target alone when no block of the right size
  // is stored.
  settings.margins = defaults.margins;
  readBlockSetting(store, setting::kMargins, settings.margins);
}

void writeAllSettings(SettingsStore& store, EditorSettings& settings, const RenderSettings& render) {
  // Changed in the caller's struct before anything is written, so memory and store agree
  // afterwards; this is why settings is not const. 0 and 2 pass through unchanged.
  if (settings.printOddEven == 1) settings.printOddEven = 2;
  for (int i = 0; i < 4; ++i) store.writeText(setting::kRecentFile[i], settings.recentFiles[i]);
  store.writeNumber(setting::kTreeWidth, settings.treeWidth);
  store.writeText(setting::kWrenPath, settings.wrenPath);
  store.writeText(setting::kRefPath, settings.refPath);
  store.writeText(setting::kWorkPath, settings.workPath);
  store.writeNumber(setting::kUseAssembler, settings.useAssembler);
  store.writeNumber(setting::kAutoOutput, settings.autoOutput ? 1 : 0);
  store.writeNumber(setting::kScrollSpeed, render.scrollSpeed);
  store.writeNumber(setting::kPrinterScale, settings.printerScale);
  store.writeNumber(setting::kCrChar, storedCrChar(render.crChar));
  store.writeNumber(setting::kWindowState, settings.windowState);
  store.writeNumber(setting::kTabSize, render.tabSize);
  store.writeNumber(setting::kPrintColumns, settings.printColumns);
  store.writeNumber(setting::kColumnSpacing, settings.columnSpacing);
  store.writeNumber(setting::kPrintOddEven, settings.printOddEven);
  store.writeNumber(setting::kPrintColor, render.printColour ? 1 : 0);
  store.writeNumber(setting::kPrintFrame, settings.printFrame ? 1 : 0);
  store.writeNumber(setting::kPrintAltFonts, settings.printAltFonts ? 1 : 0);
  store.writeNumber(setting::kFolioWysiwyg, render.folioWysiwyg ? 1 : 0);
  // The sizes are taken from the objects themselves and so equal the ones readBlockSetting asks
  // for.
  store.writeBlock(setting::kFontData, &render.fonts, sizeof render.fonts);
  store.writeBlock(setting::kAltFontData, &render.printerFonts, sizeof render.printerFonts);
  store.writeBlock(setting::kWindowRect, &settings.windowRect, sizeof settings.windowRect);
  store.writeBlock(setting::kColors, &render.colours, sizeof render.colours);
  store.writeNumber(setting::kDisplayEol, render.displayEol ? 1 : 0);
  store.writeNumber(setting::kDisplayEof, render.displayEof ? 1 : 0);
  store.writeNumber(setting::kEditWordWrap, render.editWordWrap ? 1 : 0);
  store.writeNumber(setting::kPrintWordWrap, render.printWordWrap ? 1 : 0);
  store.writeNumber(setting::kDoNotSaveHeaders, settings.doNotSaveHeaders ? 1 : 0);
  store.writeBlock(setting::kMargins, &settings.margins, sizeof settings.margins);
  store.writeNumber(setting::kCurrentScript, settings.currentScript);
}

}  // namespace zede::wren
