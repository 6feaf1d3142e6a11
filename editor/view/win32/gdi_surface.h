#pragma once
// The renderer's surface on a Windows device context in twips mode, where
// y grows upwards: a line at distance y below the top is drawn at -y.
#include <windows.h>

#include "render_surface.h"
#include "screen_fonts.h"

namespace zede::wren {

class GdiSurface : public RenderSurface {
 public:
  GdiSurface(HDC dc, const ScreenFonts& fonts);
  ~GdiSurface() override;
  GdiSurface(const GdiSurface&) = delete;
  GdiSurface& operator=(const GdiSurface&) = delete;

  void selectFont(int element) override;
  void setTextColour(Colour colour) override { SetTextColor(dc_, colour); }
  void setBackColour(Colour colour) override { SetBkColor(dc_, colour); }
  void setOpaque(bool opaque) override { SetBkMode(dc_, opaque ? OPAQUE : TRANSPARENT); }
  bool opaque() const override { return GetBkMode(dc_) == OPAQUE; }
  Colour backColour() const override { return GetBkColor(dc_); }
  void drawText(int32_t x, int32_t y, const char* bytes, const int32_t* advances,
                int32_t count) override;
  void fillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, Colour fill,
                bool outline) override;
  void frameRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  bool pictureSize(PictureHandle picture, int kind, int32_t& width, int32_t& height) override;
  void drawPicture(PictureHandle picture, int kind, int32_t x, int32_t y, int32_t width,
                   int32_t height) override;

 private:
  HDC dc_;
  const ScreenFonts* fonts_;
  int savedState_;
  HPEN greyPen_;
  INT advances_[4096];
};

}  // namespace zede::wren
