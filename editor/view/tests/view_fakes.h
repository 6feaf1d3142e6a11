#pragma once
// Stand-ins for what a document window draws on and asks of its window:
// a surface that records every call, a host that records beeps, caret,
// scroll bars and the clipboard, and fonts of fixed, easily added widths.
#include <string>
#include <vector>

#include "editor_view.h"
#include "renderer.h"

namespace zede::wren::test {

struct DrawnText {
  int32_t x, y;
  std::string bytes;
  int font;
  Colour text, back;
  bool opaque;
};

struct DrawnRect {
  int32_t left, top, right, bottom;
  Colour fill;
  bool framed;  // frameRect: an outline in the text colour
};

class RecordingSurface : public RenderSurface {
 public:
  void selectFont(int element) override { font = element; }
  void setTextColour(Colour colour) override { text = colour; }
  void setBackColour(Colour colour) override { back = colour; }
  void setOpaque(bool on) override { opaqueNow = on; }
  bool opaque() const override { return opaqueNow; }
  Colour backColour() const override { return back; }
  void drawText(int32_t x, int32_t y, const char* bytes, const int32_t* advances,
                int32_t count) override;
  void fillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, Colour fill,
                bool outline) override {
    rects.push_back({left, top, right, bottom, fill, false});
  }
  void frameRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override {
    rects.push_back({left, top, right, bottom, text, true});
  }
  bool pictureSize(PictureHandle picture, int kind, int32_t& width, int32_t& height) override;
  void drawPicture(PictureHandle picture, int kind, int32_t x, int32_t y, int32_t width,
                   int32_t height) override {
    pictures.push_back({x, y, x + width, y + height, 0, false});
  }

  // One entry per byte drawn, with where and how it was drawn.
  std::vector<DrawnText> bytes;
  std::vector<DrawnRect> rects;
  std::vector<DrawnRect> pictures;
  int font = 0;
  Colour text = kBlack, back = kWhite;
  bool opaqueNow = false;
  // Natural size of every picture, in pixels.
  int32_t pictureWidthPixels = 0, pictureHeightPixels = 0;

  // The first drawn byte of `text` in order, or nullptr.
  const DrawnText* find(const std::string& bytes) const;
};

class RecordingHost : public ViewHost {
 public:
  void beep() override { ++beeps; }
  void repaint() override { ++repaints; }
  void placeCaret(int32_t x, int32_t y, int32_t height) override {
    caretX = x;
    caretY = y;
    caretHeight = height;
  }
  void setScrollBar(ScrollBar bar, int32_t range, int32_t page, int32_t position,
                    bool enabled) override {
    ScrollState& state = bars[bar];
    state = {range, page, position, enabled};
  }
  void setStatusText(int part, const std::string& text) override { status[part] = text; }
  bool clipboardText(std::string& text) override {
    if (!hasClipboard) return false;
    text = clipboard;
    return true;
  }
  void setClipboardText(const std::string& text) override {
    clipboard = text;
    hasClipboard = true;
  }
  void startDragTimer() override { timer = true; }
  void stopDragTimer() override { timer = false; }
  void captureMouse(bool on) override { captured = on; }
  void historyChanged(bool canUndo, bool canRedo) override {
    undoEnabled = canUndo;
    redoEnabled = canRedo;
  }

  struct ScrollState {
    int32_t range = 0, page = 0, position = 0;
    bool enabled = false;
  };
  ScrollState bars[2];
  int beeps = 0, repaints = 0;
  int32_t caretX = 0, caretY = 0, caretHeight = 0;
  std::string status[3];
  std::string clipboard;
  bool hasClipboard = false, timer = false, captured = false, undoEnabled = false, redoEnabled = false;
};

// Code: every byte 120 wide, 270 high. Comments: 100 wide, 240 high (so
// lowered by 15 once aligned). Titles 200/540, Descriptions 150/400,
// In/Out/Mod 130/280 ('a' 110), Big comments 140/400, Error messages
// 160/410.
FontSet fixedFonts();

}  // namespace zede::wren::test
