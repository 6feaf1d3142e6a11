// The Other page of Editor options: scrolling, word wrap, printer fonts,
// the CR placeholder, the tab size and the header switch. It takes its
// values when it is destroyed, by tab change, OK or Cancel.
#include <windows.h>
#include <commctrl.h>

#include "dialog_controls.h"
#include "editor_dialog_ids.h"
#include "options_pages.h"
#include "other_page_values.h"
#include "wren_editor.h"

namespace zede::wren {
namespace {

// The range goes in before the position, because a trackbar forces a position into its current
// range. Both ends are packed into 16-bit halves and must fit there. The tick spacing is also the
// page step, so with ticks of 10 a Page Down moves one tick. Only the last message asks for a
// redraw.
void setSlider(HWND page, int id, int32_t lowest, int32_t highest, int32_t ticks, int32_t value) {
  HWND slider = GetDlgItem(page, id);
  SendMessageA(slider, TBM_SETRANGE, FALSE, MAKELPARAM(lowest, highest));
  SendMessageA(slider, TBM_SETTICFREQ, static_cast<WPARAM>(ticks), 0);
  SendMessageA(slider, TBM_SETPAGESIZE, 0, ticks);
  SendMessageA(slider, TBM_SETPOS, TRUE, value);
}

int32_t sliderValue(HWND page, int id) {
  return static_cast<int32_t>(SendDlgItemMessageA(page, id, TBM_GETPOS, 0, 0));
}

// Brings the scale text and the enabled state in line with the controls themselves, so it can be
// called after any change to the slider or the font choice.
void showScale(HWND page) {
  SetDlgItemTextA(page, IDC_OTHER_SCALE_TEXT,
                  printerScaleText(sliderValue(page, IDC_OTHER_SCALE)).c_str());
  bool scaled = isChecked(page, IDC_OTHER_SCALE_FONTS);
  EnableWindow(GetDlgItem(page, IDC_OTHER_SCALE), scaled);
  EnableWindow(GetDlgItem(page, IDC_OTHER_SCALE_TEXT), scaled);
}

void showFields(HWND page, const OtherPageFields& fields) {
  setSlider(page, IDC_OTHER_SCROLL, kScrollSpeedLowest, kScrollSpeedHighest, kScrollSpeedTicks,
            fields.scrollSpeed);
  setSlider(page, IDC_OTHER_SCALE, kPrinterScaleLowest, kPrinterScaleHighest, kPrinterScaleTicks,
            fields.printerScale);
  setChecked(page, IDC_OTHER_EDIT_WRAP, fields.editWordWrap);
  setChecked(page, IDC_OTHER_PRINT_WRAP, fields.printWordWrap);
  // One flag shown as two opposite buttons; readFields takes it back from the second alone.
  setChecked(page, IDC_OTHER_SCALE_FONTS, !fields.useDifferentFonts);
  setChecked(page, IDC_OTHER_ALT_FONTS, fields.useDifferentFonts);
  SetDlgItemTextA(page, IDC_OTHER_CR, fields.crPlaceholder.c_str());
  // This limits typing only; text set by the program, as on the next line, is not cut.
  SendDlgItemMessageA(page, IDC_OTHER_TAB, EM_LIMITTEXT, kTabSizeDigits, 0);
  SetDlgItemTextA(page, IDC_OTHER_TAB, fields.tabSize.c_str());
  setChecked(page, IDC_OTHER_NO_HEADERS, fields.doNotSaveHeaders);
  // Last, because it reads the slider position and the check state set above.
  showScale(page);
}

OtherPageFields readFields(HWND page) {
  OtherPageFields fields;
  fields.scrollSpeed = sliderValue(page, IDC_OTHER_SCROLL);
  fields.printerScale = sliderValue(page, IDC_OTHER_SCALE);
  fields.editWordWrap = isChecked(page, IDC_OTHER_EDIT_WRAP);
  fields.printWordWrap = isChecked(page, IDC_OTHER_PRINT_WRAP);
  fields.useDifferentFonts = isChecked(page, IDC_OTHER_ALT_FONTS);
  fields.crPlaceholder = dialogItemText(page, IDC_OTHER_CR);
  fields.tabSize = dialogItemText(page, IDC_OTHER_TAB);
  fields.doNotSaveHeaders = isChecked(page, IDC_OTHER_NO_HEADERS);
  return fields;
}

// Writes straight through the context's pointers, then has the document windows redraw with the
// new values.
void takeFields(HWND page) {
  OptionsPageContext& context = pageContextOf(page);
  takeOtherPageFields(readFields(page), *context.render, *context.editor, *context.workingTabSize);
  context.windows->refresh();
}

}  // namespace

INT_PTR CALLBACK otherPageProcedure(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // Has to come first: the next line fetches the context that this one stores.
      keepPageContext(page, lParam);
      OptionsPageContext& context = pageContextOf(page);
      showFields(page, otherPageFieldsOf(*context.render, *context.editor, *context.workingTabSize));
      // FALSE tells the system not to move the keyboard focus into the page.
      return FALSE;
    }
    case WM_HSCROLL:
      // Trackbars report their movement here with their own window in lParam; only the scale
      // slider has a text that follows it.
      if (reinterpret_cast<HWND>(lParam) == GetDlgItem(page, IDC_OTHER_SCALE)) showScale(page);
      return TRUE;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED &&
          (LOWORD(wParam) == IDC_OTHER_SCALE_FONTS || LOWORD(wParam) == IDC_OTHER_ALT_FONTS)) {
        showScale(page);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      // The controls still exist: they go after their parent's WM_DESTROY.
      takeFields(page);
      return FALSE;
  }
  return FALSE;
}

}  // namespace zede::wren
