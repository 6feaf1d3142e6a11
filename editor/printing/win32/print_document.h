#pragma once
// What a document window does with WRN_PRINT: prints its document on the
// printer device context it is given, with the print settings of the
// moment. Returns the number of pages laid out.
#include <windows.h>

#include "renderer.h"

namespace zede::wren {

LRESULT printDocumentView(RenderView& view, HDC printer, bool selectionOnly);

}  // namespace zede::wren
