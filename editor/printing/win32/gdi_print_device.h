#pragma once
// A printer device context behind the print run: the job and its pages,
// the twips mapping mode, the origin of each column and its clipping.
#include <windows.h>

#include <string>

#include "gdi_surface.h"
#include "print_run.h"

namespace zede::wren {

class GdiPrintDevice : public PrintDevice {
 public:
  GdiPrintDevice(HDC printer, const ScreenFonts& fonts);
  RenderSurface& surface() override { return surface_; }
  // Failures of the job functions are not reported: a page that cannot
  // start is skipped by the driver's own calls failing, the job goes on.
  void startJob(const std::string& name) override;
  void endJob() override;
  void startPage() override;
  void endPage() override;
  void setOrigin(int32_t x, int32_t y) override;
  void clip(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void unclip() override;

 private:
  HDC dc_;
  GdiSurface surface_;
  int dpiX_, dpiY_;
  bool jobStarted_ = false;
};

}  // namespace zede::wren
