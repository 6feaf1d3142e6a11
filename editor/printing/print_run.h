#pragma once
// Printing one document: pages of columns laid out by the renderer, the
// document name at the top of every page and its number at the bottom.
// The printer is behind PrintDevice, so that the run is tested without one.
#include <cstdint>
#include <string>

#include "page_geometry.h"
#include "renderer.h"

namespace zede::wren {

// Coordinates are twips, y downwards from the printable area's top left.
class PrintDevice {
 public:
  virtual ~PrintDevice() = default;
  virtual RenderSurface& surface() = 0;
  virtual void startJob(const std::string& name) = 0;
  virtual void endJob() = 0;
  virtual void startPage() = 0;
  virtual void endPage() = 0;
  // Where the surface's (0, 0) lies on the page from now on.
  virtual void setOrigin(int32_t x, int32_t y) = 0;
  // Nothing is drawn outside this rectangle of the page until unclip.
  virtual void clip(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  virtual void unclip() = 0;
};

struct PrintJob {
  std::string name;  // the job's, and the text at the top of each page
  PageGeometry page;
  int32_t oddEven = 0;
  bool frame = false;
  bool selectionOnly = false;
};

// Prints (or, for the pages odd/even printing leaves out, only lays out)
// every page of the view's document, or of its selection; the renderer's
// fonts are the printer's. The document's line heights are reset before
// and after. Returns the number of pages laid out.
int32_t printDocument(const Renderer& renderer, RenderView& view, PrintDevice& device,
                      const PrintJob& job);

}  // namespace zede::wren
