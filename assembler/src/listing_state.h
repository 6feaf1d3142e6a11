#pragma once
// Where the listing stands in a pass: the .LIST levels, the titles, the
// page and the layout of its numbers.
#include <string>

namespace tarn {

struct ListingState {
  static constexpr int kMaxLevel = 255;
  static constexpr std::size_t kTitleLength = 29;

  // .LIST levels open, and up to which of them listing is on: lines are
  // listed where the two are equal.
  int level = 0, enabledLevel = 0;
  bool skippedShown = false;  // .LISTIF: lines skipped by a condition are listed
  std::string title, chapter;
  std::string moduleTitle = std::string(kTitleLength, ' ');  // the title pass 1 ended with
  bool leadingZeros = true;
  int pageLength = 60;
  int pageLines = 0;
  std::string xrefHeading;  // repeated after page headers inside the table

  void startPass() {
    level = enabledLevel = 0;
    skippedShown = false;
    pageLines = 0;
    title.assign(kTitleLength, ' ');
    chapter.assign(kTitleLength, ' ');
    leadingZeros = true;
  }
  bool linesShown() const { return level == enabledLevel; }
  // .LIST: false when no further level can open.
  bool open(bool on) {
    if (level >= kMaxLevel) return false;
    if (on && enabledLevel == level) ++enabledLevel;
    ++level;
    return true;
  }
  // .ENDLIST: false when no level is open.
  bool close() {
    if (level == 0) return false;
    if (enabledLevel == level) --enabledLevel;
    --level;
    return true;
  }
  void returnTo(int toLevel, int toEnabled) {
    level = toLevel;
    enabledLevel = toEnabled;
  }
  // At the end of an include file opened at these levels: false when it
  // left them changed, which are then put back.
  bool includeClosed(int levelAtOpen, int enabledAtOpen) {
    if (level == levelAtOpen && enabledLevel == enabledAtOpen) return true;
    returnTo(levelAtOpen, enabledAtOpen);
    return false;
  }
};

}  // namespace tarn
