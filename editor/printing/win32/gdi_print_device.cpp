#include "gdi_print_device.h"

namespace zede::wren {

GdiPrintDevice::GdiPrintDevice(HDC printer, const ScreenFonts& fonts)
    : dc_(printer), surface_(printer, fonts), dpiX_(GetDeviceCaps(printer, LOGPIXELSX)),
      dpiY_(GetDeviceCaps(printer, LOGPIXELSY)) {}

void GdiPrintDevice::startJob(const std::string& name) {
  DOCINFOA job{};
  job.cbSize = sizeof job;
  job.lpszDocName = name.c_str();
  jobStarted_ = StartDocA(dc_, &job) > 0;
}

void GdiPrintDevice::endJob() {
  if (jobStarted_) EndDoc(dc_);
  jobStarted_ = false;
}

void GdiPrintDevice::startPage() {
  StartPage(dc_);
  // Some drivers reset the device context's attributes with each page.
  useTwips(dc_);
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, RGB(0, 0, 0));
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  SelectObject(dc_, GetStockObject(NULL_BRUSH));
  SelectClipRgn(dc_, nullptr);
}

void GdiPrintDevice::endPage() { EndPage(dc_); }

void GdiPrintDevice::setOrigin(int32_t x, int32_t y) {
  // Twips grow upwards: the page's (x, y) down from the top is (x, -y).
  SetWindowOrgEx(dc_, -x, y, nullptr);
}

void GdiPrintDevice::clip(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // Regions are in device pixels, from the printable area's top left.
  HRGN region = CreateRectRgn(MulDiv(left, dpiX_, 1440), MulDiv(top, dpiY_, 1440),
                              MulDiv(right, dpiX_, 1440), MulDiv(bottom, dpiY_, 1440));
  SelectClipRgn(dc_, region);
  DeleteObject(region);
}

void GdiPrintDevice::unclip() { SelectClipRgn(dc_, nullptr); }

}  // namespace zede::wren
