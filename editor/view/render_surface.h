#pragma once
// Where the renderer draws: the screen's memory bitmap, a printer page, or
// in the tests a recorder. Coordinates are twips, y measured downwards from
// the top of the surface; a surface that works the other way round (a
// Windows device context in twips mode) turns them itself.
#include <cstdint>

#include "document_types.h"
#include "render_settings.h"

namespace zede::wren {

class RenderSurface {
 public:
  virtual ~RenderSurface() = default;
  virtual void selectFont(int element) = 0;
  virtual void setTextColour(Colour colour) = 0;
  virtual void setBackColour(Colour colour) = 0;
  // Opaque: text cells are filled with the back colour.
  virtual void setOpaque(bool opaque) = 0;
  virtual bool opaque() const = 0;
  virtual Colour backColour() const = 0;
  // Each byte placed by its own advance (the widths of the renderer's
  // tables), so that what is drawn is where the measures say.
  virtual void drawText(int32_t x, int32_t y, const char* bytes, const int32_t* advances,
                        int32_t count) = 0;
  // Filled with `fill` and outlined with the light grey pen.
  virtual void fillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, Colour fill,
                        bool outline) = 0;
  // The outline only, in the text colour.
  virtual void frameRect(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  // Natural size of a picture in twips: a bitmap 20 twips a pixel, a
  // metafile a quarter of its size; false when there is none.
  virtual bool pictureSize(PictureHandle picture, int kind, int32_t& width, int32_t& height) = 0;
  virtual void drawPicture(PictureHandle picture, int kind, int32_t x, int32_t y, int32_t width,
                           int32_t height) = 0;
};

}  // namespace zede::wren
