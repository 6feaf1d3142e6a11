/*
 * Keeps a page's creation parameter in its DWLP_USER slot, from which the context is later read
 * back.
 */
#include "options_pages.h"

namespace zede::wren {

OptionsPageContext& pageContextOf(HWND page) {
  return *reinterpret_cast<OptionsPageContext*>(GetWindowLongPtrA(page, DWLP_USER));
}

void keepPageContext(HWND page, LPARAM creationParameter) {
  SetWindowLongPtrA(page, DWLP_USER, creationParameter);
}

}  // namespace zede::wren
