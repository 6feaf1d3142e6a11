/*
 * Carries out the renderer's drawing calls on a device context that is switched to twips for as
 * long as the surface lives. The constructor saves the state of the context and the destructor
 * restores it, so fonts, colours and mapping mode set in between do not outlast the surface. Text
 * is drawn with the font and colours chosen by earlier calls, while the rectangle methods select
 * their own pen and brush and put the old ones back. Pictures are first measured in twips and then
 * stretched into the area the caller gives.
 */
#include "gdi_surface.h"

#include <algorithm>

namespace zede::wren {
namespace {

// 20 twips are one point, so a bitmap pixel is shown as 1/72 inch whatever the display: 100 pixels
// become 2000 twips.
constexpr int32_t kTwipsPerBitmapPixel = 20;

}  // namespace

// SaveDC runs in the initialisers, before useTwips, so the saved state still has the caller's
// mapping mode.
GdiSurface::GdiSurface(HDC dc, const ScreenFonts& fonts)
    : dc_(dc), fonts_(&fonts), savedState_(SaveDC(dc)),
      greyPen_(CreatePen(PS_SOLID, 0, kLightGrey)) {
  useTwips(dc);
}

GdiSurface::~GdiSurface() {
  // The state is restored first, so the pen is certain not to be selected when it is deleted.
  RestoreDC(dc_, savedState_);
  DeleteObject(greyPen_);
}

void GdiSurface::selectFont(int element) { SelectObject(dc_, fonts_->font(element)); }

// Draws in pieces of at most 4096 bytes, the size of advances_: 5000 bytes go out as 4096 and 904.
// After each piece x moves on by the sum of its advances, so the next one starts exactly where it
// ended. A count of 0 draws nothing.
void GdiSurface::drawText(int32_t x, int32_t y, const char* bytes, const int32_t* advances,
                          int32_t count) {
  while (count > 0) {
    int32_t part = std::min<int32_t>(count, 4096);
    for (int32_t i = 0; i < part; ++i) advances_[i] = advances[i];
    ExtTextOutA(dc_, x, -y, 0, nullptr, bytes, static_cast<UINT>(part), advances_);
    for (int32_t i = 0; i < part; ++i) x += advances[i];
    bytes += part;
    advances += part;
    count -= part;
  }
}

void GdiSurface::fillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, Colour fill,
                          bool outline) {
  HBRUSH brush = CreateSolidBrush(fill);
  HGDIOBJ oldBrush = SelectObject(dc_, brush);
  HGDIOBJ oldPen = SelectObject(dc_, outline ? static_cast<HGDIOBJ>(greyPen_) : GetStockObject(NULL_PEN));
  // Without a pen Rectangle leaves out the right and bottom edges.
  int32_t grow = outline ? 0 : 20;
  // A box from 0,0 to 100,200 without an outline is passed as 0, 0, 120, -220, one point larger to
  // the right and downwards.
  Rectangle(dc_, left, -top, right + grow, -bottom - grow);
  SelectObject(dc_, oldPen);
  SelectObject(dc_, oldBrush);
  DeleteObject(brush);
}

// Draws in the current text colour with a pen one pixel wide, and the empty brush leaves the
// inside as it was.
void GdiSurface::frameRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  HPEN pen = CreatePen(PS_SOLID, 0, GetTextColor(dc_));
  HGDIOBJ oldPen = SelectObject(dc_, pen);
  HGDIOBJ oldBrush = SelectObject(dc_, GetStockObject(NULL_BRUSH));
  Rectangle(dc_, left, -top, right, -bottom);
  SelectObject(dc_, oldBrush);
  SelectObject(dc_, oldPen);
  DeleteObject(pen);
}

// Gives the size in twips. It returns false for a null picture, an unknown kind or a header that
// cannot be read, and in the first two cases width and height are left untouched.
bool GdiSurface::pictureSize(PictureHandle picture, int kind, int32_t& width, int32_t& height) {
  if (!picture) return false;
  if (kind == kPictureBitmap) {
    BITMAP bitmap{};
    if (!GetObjectA(static_cast<HBITMAP>(picture), sizeof bitmap, &bitmap)) return false;
    width = bitmap.bmWidth * kTwipsPerBitmapPixel;
    height = std::abs(bitmap.bmHeight) * kTwipsPerBitmapPixel;
    return true;
  }
  if (kind == kPictureMetafile) {
    ENHMETAHEADER header{};
    if (!GetEnhMetaFileHeader(static_cast<HENHMETAFILE>(picture), sizeof header, &header))
      return false;
    // The frame is kept in hundredths of a millimetre of the reference
    // device; the picture is shown at a quarter of that size.
    double widthMm = (header.rclFrame.right - header.rclFrame.left) / 100.0;
    double heightMm = (header.rclFrame.bottom - header.rclFrame.top) / 100.0;
    // A frame 2540 units wide is 25.4 mm, or 1440 twips, and is shown about 360 twips wide. A
    // frame so small that a side comes to 0 counts as having no size.
    width = static_cast<int32_t>(widthMm * 1440.0 / 25.4 * 0.25);
    height = static_cast<int32_t>(heightMm * 1440.0 / 25.4 * 0.25);
    return width > 0 && height > 0;
  }
  return false;
}

void GdiSurface::drawPicture(PictureHandle picture, int kind, int32_t x, int32_t y, int32_t width,
                             int32_t height) {
  if (kind == kPictureBitmap) {
    BITMAP bitmap{};
    GetObjectA(static_cast<HBITMAP>(picture), sizeof bitmap, &bitmap);
    HDC source = CreateCompatibleDC(dc_);
    HGDIOBJ old = SelectObject(source, static_cast<HBITMAP>(picture));
    // HALFTONE averages the source pixels when a bitmap is shrunk, where the default mode would
    // drop rows and columns.
    int oldMode = SetStretchBltMode(dc_, HALFTONE);
    // The height is negative because the picture extends downwards from -y. The source context is
    // newly made and still counts in pixels, so its sizes are passed as they are.
    StretchBlt(dc_, x, -y, width, -height, source, 0, 0, bitmap.bmWidth, std::abs(bitmap.bmHeight),
               SRCCOPY);
    SetStretchBltMode(dc_, oldMode);
    SelectObject(source, old);
    DeleteDC(source);
  } else if (kind == kPictureMetafile) {
    RECT area{x, -y, x + width, -y - height};
    PlayEnhMetaFile(dc_, static_cast<HENHMETAFILE>(picture), &area);
  }
}

}  // namespace zede::wren
