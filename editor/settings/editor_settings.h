#pragma once
// The editor's settings as they live in memory while it runs, the names
// they are stored under, and the store that keeps them between runs (the
// registry under Windows, a map in the tests). The drawing settings (fonts,
// colours, tab size, display switches, scroll speed, CR placeholder) are the
// document windows' RenderSettings; everything else is here.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "render_settings.h"

namespace zede::wren {

// Value names under HKEY_CURRENT_USER\Software\Keldane\Wren.
namespace setting {
constexpr const char* kRecentFile[4] = {"Recent file 1", "Recent file 2", "Recent file 3",
                                        "Recent file 4"};
constexpr const char kTreeWidth[] = "Tree width";
constexpr const char kWrenPath[] = "Wren path";
constexpr const char kRefPath[] = "Ref path";
constexpr const char kWorkPath[] = "Work path";
constexpr const char kUseAssembler[] = "Use assembler";
constexpr const char kAutoOutput[] = "Auto output";
constexpr const char kScrollSpeed[] = "Scroll speed";
constexpr const char kPrinterScale[] = "Printer scale";
constexpr const char kCrChar[] = "CR char";
constexpr const char kWindowState[] = "Window state";
constexpr const char kTabSize[] = "Tab size";
constexpr const char kPrintColumns[] = "Print columns";
constexpr const char kColumnSpacing[] = "Column spacing";
constexpr const char kPrintOddEven[] = "Print oddeven";
constexpr const char kPrintColor[] = "Print color";
constexpr const char kPrintFrame[] = "Print frame";
constexpr const char kPrintAltFonts[] = "Print alt fonts";
constexpr const char kFolioWysiwyg[] = "Folio wysiwyg";
constexpr const char kFontData[] = "Font data";          // 364-byte block
constexpr const char kAltFontData[] = "Alt font data";   // 364-byte block
constexpr const char kWindowRect[] = "Window rect";      // 16-byte block
constexpr const char kColors[] = "Colors";               // 36-byte block
constexpr const char kDisplayEol[] = "Display EOL";
constexpr const char kDisplayEof[] = "Display EOF";
constexpr const char kEditWordWrap[] = "Edit word wrap";
constexpr const char kPrintWordWrap[] = "Print word wrap";
constexpr const char kDoNotSaveHeaders[] = "Do not save headers";
constexpr const char kMargins[] = "Margins";             // 16-byte block
constexpr const char kCurrentScript[] = "Current script";
}  // namespace setting

// Texts are kept to this many characters.
constexpr size_t kSettingTextMax = 1023;

// Where the settings are kept between runs. Texts and numbers that are
// missing read as false; so do byte blocks of another size.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual bool readText(const char* name, std::string& value) = 0;
  virtual bool readNumber(const char* name, int32_t& value) = 0;
  virtual bool readBlock(const char* name, void* bytes, size_t size) = 0;
  virtual void writeText(const char* name, const std::string& value) = 0;
  virtual void writeNumber(const char* name, int32_t value) = 0;
  virtual void writeBlock(const char* name, const void* bytes, size_t size) = 0;
};

struct Rect32 {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Everything but the drawing settings, with the defaults of a first start.
struct EditorSettings {
  std::array<std::string, 4> recentFiles;
  int32_t treeWidth = 150;
  std::string wrenPath;  // default: the installation directory
  std::string refPath;   // default: installation + "\Ref"
  std::string workPath;  // default: installation + "\Temp"
  int32_t useAssembler = 0;
  bool autoOutput = true;
  int32_t printerScale = 75;
  int32_t windowState = 5;  // SW_SHOW
  int32_t printColumns = 2;
  int32_t columnSpacing = 240;
  int32_t printOddEven = 0;  // 0 all, 1 odd, 2 even pages
  bool printFrame = false;
  bool printAltFonts = false;
  bool doNotSaveHeaders = false;
  Rect32 windowRect;
  Rect32 margins{720, 1440, 720, 1440};
  int32_t currentScript = 0;  // counted from the last script of the list
};

}  // namespace zede::wren
