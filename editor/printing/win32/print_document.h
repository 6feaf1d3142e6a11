#pragma once
// What a document window does with WRN_PRINT: prints its document on the
// printer device context it is given, with the print settings of the
// moment, then remakes the screen's fonts the printing replaced.
#include <windows.h>

#include "editor_settings.h"
#include "renderer.h"
#include "wren_editor.h"

namespace zede::wren {

class DocumentPrinting : public DocumentPrinter {
 public:
  DocumentPrinting(const EditorSettings& settings, EditorWindows& windows)
      : settings_(&settings), windows_(&windows) {}
  // Answers the number of pages laid out.
  LRESULT print(RenderView& view, HDC printer, bool selectionOnly) override;

 private:
  const EditorSettings* settings_;
  EditorWindows* windows_;
};

}  // namespace zede::wren
