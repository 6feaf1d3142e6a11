// File > Page Setup: the system's dialog with the columns of the printed
// page added, and the preview showing the column lines where it would show
// sample text.
#include <windows.h>
#include <commdlg.h>

#include <string>

#include "page_geometry.h"
#include "page_setup_fields.h"
#include "print_commands.h"
#include "print_dialog_ids.h"
#include "printer_choice.h"

namespace zede::wren {
namespace {

// Lives on runPageSetup's stack. Both hooks reach it through a pointer, which holds because
// PageSetupDlgA returns only after the dialog has closed.
struct PageSetupState {
  EditorSettings* settings;
  // While the hook writes a field itself, its change is not the user's.
  bool writing = false;
};

// The common dialog keeps its own data in the dialog's user slot.
constexpr char kStateProperty[] = "WrenPageSetup";

// Text beyond 63 characters is cut. A failed read gives the same empty string as an empty field,
// and the parsers answer that with no value.
std::string fieldText(HWND dialog, int id) {
  char text[64] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// The edit control sends EN_CHANGE before SetDlgItemTextA returns, so raising the flag around the
// call is enough. Without it the rounded text would be read back as input: 240 twips is shown as
// "4.2mm", which parses to 238.
void writeField(PageSetupState& state, HWND dialog, int id, const std::string& text) {
  state.writing = true;
  SetDlgItemTextA(dialog, id, text.c_str());
  state.writing = false;
}

// Repainting makes the dialog call paintHook again, which draws the lines for the new column
// count.
void redrawPreview(HWND dialog) {
  if (HWND preview = GetDlgItem(dialog, rct1)) InvalidateRect(preview, nullptr, TRUE);
}

// Each keystroke that parses goes straight into the settings, while the field keeps what was typed
// until it loses the focus. Typing "7" stores 4, and leaving the field then shows "4". Text that
// does not parse leaves the last value in place, and leaving brings that value back.
void columnsCommand(PageSetupState& state, HWND dialog, WORD code) {
  EditorSettings& settings = *state.settings;
  if (code == EN_CHANGE && !state.writing) {
    if (auto columns = columnsFromField(fieldText(dialog, IDC_COLUMNS))) {
      settings.printColumns = *columns;
      redrawPreview(dialog);
    }
  } else if (code == EN_KILLFOCUS) {
    writeField(state, dialog, IDC_COLUMNS, std::to_string(clampColumns(settings.printColumns)));
  }
}

// Works like columnsCommand, but the preview is not redrawn because its lines do not depend on the
// spacing. Typing "30" stores 1440 twips, and leaving the field shows "25.4mm".
void spacingCommand(PageSetupState& state, HWND dialog, WORD code) {
  EditorSettings& settings = *state.settings;
  if (code == EN_CHANGE && !state.writing) {
    if (auto spacing = spacingFromField(fieldText(dialog, IDC_SPACING)))
      settings.columnSpacing = *spacing;
  } else if (code == EN_KILLFOCUS) {
    writeField(state, dialog, IDC_SPACING, spacingField(settings.columnSpacing));
  }
}

UINT_PTR CALLBACK setupHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* setup = reinterpret_cast<PAGESETUPDLGA*>(lParam);
    auto* state = reinterpret_cast<PageSetupState*>(setup->lCustData);
    SetPropA(dialog, kStateProperty, state);
    const EditorSettings& settings = *state->settings;
    writeField(*state, dialog, IDC_COLUMNS, std::to_string(clampColumns(settings.printColumns)));
    writeField(*state, dialog, IDC_SPACING, spacingField(settings.columnSpacing));
    CheckDlgButton(dialog, IDC_FRAME, settings.printFrame ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
  }
  // Null for messages that come before WM_INITDIALOG has set the property; those go on to the
  // default handling.
  auto* state = static_cast<PageSetupState*>(GetPropA(dialog, kStateProperty));
  if (message == WM_DESTROY) RemovePropA(dialog, kStateProperty);
  if (!state || message != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case IDC_COLUMNS:
      columnsCommand(*state, dialog, HIWORD(wParam));
      return TRUE;
    case IDC_SPACING:
      spacingCommand(*state, dialog, HIWORD(wParam));
      return TRUE;
    case IDC_FRAME:
      if (HIWORD(wParam) == BN_CLICKED)
        state->settings->printFrame = IsDlgButtonChecked(dialog, IDC_FRAME) == BST_CHECKED;
      return TRUE;
  }
  return FALSE;
}

// The column lines across the rectangle the sample text would fill.
void drawColumnLines(HDC dc, const RECT& area, int32_t columns) {
  HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
  // One line between neighbouring columns, none for a single column. Multiplying before dividing
  // keeps the rounding from adding up: a width of 100 in 3 columns gives lines at 33 and 66.
  for (int32_t i = 1; i < columns; ++i) {
    int x = area.left + (area.right - area.left) * i / columns;
    MoveToEx(dc, x, area.top, nullptr);
    LineTo(dc, x, area.bottom);
  }
  SelectObject(dc, old);
}

// The dialog's state is the one the setup hook keeps on the dialog, whose
// window the paint hook is given (or one inside it).
UINT_PTR CALLBACK paintHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PSD_GREEKTEXTRECT || !lParam) return FALSE;
  auto* state = static_cast<PageSetupState*>(GetPropA(GetAncestor(window, GA_ROOT), kStateProperty));
  if (!state) return FALSE;
  drawColumnLines(reinterpret_cast<HDC>(wParam), *reinterpret_cast<RECT*>(lParam),
                  clampColumns(state->settings->printColumns));
  return TRUE;  // no sample text
}

// Undoes what the hook wrote while the dialog was open. A value missing from the store gets its
// default: 2 columns, 240 twips, no frame.
void readColumnSettings(EditorSettings& settings, SettingsStore& store) {
  int32_t value;
  settings.printColumns = store.readNumber(setting::kPrintColumns, value) ? value : 2;
  settings.columnSpacing = store.readNumber(setting::kColumnSpacing, value) ? value : 240;
  settings.printFrame = store.readNumber(setting::kPrintFrame, value) ? value != 0 : false;
}

}  // namespace

// Columns, spacing and frame change in `settings` while the dialog is open, so OK only has to
// store them and any other end has to read them back. The margins are taken from the dialog on OK
// alone.
void runPageSetup(HWND owner, HINSTANCE instance, EditorSettings& settings, PrinterChoice& printer,
                  SettingsStore& store) {
  PageSetupState state{&settings};
  Rect32 margins = marginsToHundredthsMm(settings.margins);
  PAGESETUPDLGA setup{};
  setup.lStructSize = sizeof setup;
  setup.hwndOwner = owner;
  setup.hDevMode = printer.devMode;
  setup.hDevNames = printer.devNames;
  setup.Flags = PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS | PSD_ENABLEPAGESETUPTEMPLATE |
                PSD_ENABLEPAGESETUPHOOK | PSD_ENABLEPAGEPAINTHOOK;
  setup.rtMargin = RECT{margins.left, margins.top, margins.right, margins.bottom};
  setup.hInstance = instance;
  setup.lpPageSetupTemplateName = MAKEINTRESOURCEA(IDD_PAGE_SETUP);
  setup.lpfnPageSetupHook = setupHook;
  setup.lpfnPagePaintHook = paintHook;
  setup.lCustData = reinterpret_cast<LPARAM>(&state);
  BOOL chosen = PageSetupDlgA(&setup);
  // The dialog may allocate or replace these memory handles even when it is cancelled, so they are
  // taken back before the result is looked at.
  printer.devMode = setup.hDevMode;
  printer.devNames = setup.hDevNames;
  if (!chosen) {
    reportDialogFailure(owner);
    readColumnSettings(settings, store);
    return;
  }
  settings.margins = marginsToTwips(Rect32{setup.rtMargin.left, setup.rtMargin.top,
                                           setup.rtMargin.right, setup.rtMargin.bottom});
  store.writeNumber(setting::kPrintColumns, settings.printColumns);
  store.writeNumber(setting::kColumnSpacing, settings.columnSpacing);
  store.writeNumber(setting::kPrintFrame, settings.printFrame ? 1 : 0);
}

}  // namespace zede::wren
