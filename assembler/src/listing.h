#pragma once
// The listing file: the entries pass 1 writes, one line for each listed
// source line of pass 2, page headers and the levels of .LIST.
#include <cstdint>
#include <string>
#include <string_view>

#include "line_state.h"
#include "listing_state.h"
#include "run_clock.h"
#include "run_outputs.h"

namespace tarn {

// What the listing shows of the source line being assembled.
struct ListedLine {
  const LineState& state;
  std::string_view text;
  int addressBytes;     // of the processor, 1 to 4
  bool inExpansion;     // marked with '_'
  int64_t lineNumber;   // shown with a cross reference
};

class Listing {
 public:
  enum class TitleField { Title, Chapter };

  Listing(RunOutputs& outputs, const RunClock& clock) : outputs_(outputs), clock_(clock) {}

  // A cross reference numbers the lines, which widens every line.
  void numberLines(bool numbered) { numbered_ = numbered; }
  void startPass(bool second);
  const ListingState& state() const { return state_; }

  bool isOpen() const { return outputs_.isOpen(Output::Listing); }
  // Open, and the current .LIST level is shown.
  bool enabled() const { return isOpen() && state_.level == state_.enabledLevel; }
  int prefixWidth() const { return numbered_ ? 32 : 24; }
  // Lines of text, with a page header where a page is full.
  void write(const std::string& text);
  void pageHeader();
  // An entry of pass 1: a keyword and what it names.
  void pass1Entry(const char* keyword, const std::string& text, int64_t lineNumber);
  void sourceLine(const ListedLine& line);

  // .LIST and .ENDLIST: false where no level can open, or none is open.
  bool openLevel(bool on) { return state_.open(on); }
  bool closeLevel() { return state_.close(); }
  void returnTo(int level, int enabledLevel) { state_.returnTo(level, enabledLevel); }
  // At the end of the main source: false when levels were left open,
  // which are then closed.
  bool mainClosed();
  bool includeClosed(int levelAtOpen, int enabledAtOpen) { return state_.includeClosed(levelAtOpen, enabledAtOpen); }
  void showSkippedLines(bool shown) { state_.skippedShown = shown; }  // .LISTIF
  void setPageLength(int lines) { state_.pageLength = lines; }
  void setLeadingZeros(bool shown) { state_.leadingZeros = shown; }
  void retitle(TitleField field, const std::string& text);
  // The title pass 1 ended with names the module in the object.
  void keepModuleTitle() { state_.moduleTitle = state_.title; }
  // The table of the cross reference, its heading repeated on every page.
  void beginCrossReference(const std::string& heading);
  void endCrossReference() { state_.xrefHeading.clear(); }

 private:
  std::string hexField(uint32_t value, int digits) const;

  RunOutputs& outputs_;
  const RunClock& clock_;
  ListingState state_;
  bool numbered_ = false;
  bool pass2_ = false;
};

}  // namespace tarn
