#pragma once
// Double-sided printing by hand: one job prints the odd pages, the next
// the even ones. "Print oddeven" is 0 for all pages, 1 for odd pages only,
// 2 for even pages only.
#include <cstdint>

namespace zede::wren {

enum OddEven : int32_t { kAllPages = 0, kOddPagesOnly = 1, kEvenPagesOnly = 2 };

// Whether the page with the 0-based counter `page` (page number page + 1)
// is printed.
constexpr bool pagePrinted(int32_t oddEven, int32_t page) {
  if (oddEven == kOddPagesOnly) return page % 2 == 0;
  if (oddEven == kEvenPagesOnly) return page % 2 == 1;
  return true;
}

// What the print dialog proposes: after odd pages the even ones and the
// other way round. A value the list does not hold means all pages.
constexpr int32_t proposedOddEven(int32_t stored) {
  if (stored == kOddPagesOnly || stored == kEvenPagesOnly) return 3 - stored;
  return kAllPages;
}

}  // namespace zede::wren
