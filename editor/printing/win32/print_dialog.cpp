// File > Print: the system's dialog with the odd/even choice and colour
// added; on OK the document window prints on the printer chosen.
#include <windows.h>
#include <commdlg.h>

#include "editor_view.h"
#include "odd_even.h"
#include "print_commands.h"
#include "print_dialog_ids.h"
#include "printer_choice.h"
#include "wren_editor.h"

namespace zede::wren {
namespace {

constexpr char kStateProperty[] = "WrenPrint";
// In the order of the values of "Print oddeven".
constexpr const char* kPageChoices[] = {"Odd and even pages", "Odd pages only",
                                        "Even pages only"};

// Points at the caller's live settings, which the hook changes while the dialog is open. It stays
// on runPrint's stack for the length of the PrintDlgA call.
struct PrintState {
  EditorSettings* settings;
  RenderSettings* render;
};

UINT_PTR CALLBACK printHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* print = reinterpret_cast<PRINTDLGA*>(lParam);
    auto* state = reinterpret_cast<PrintState*>(print->lCustData);
    SetPropA(dialog, kStateProperty, state);
    CheckDlgButton(dialog, IDC_PRINT_COLOR, state->render->printColour ? BST_CHECKED : BST_UNCHECKED);
    HWND pages = GetDlgItem(dialog, IDC_PAGES);
    for (const char* choice : kPageChoices)
      SendMessageA(pages, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice));
    // The list index is the setting's value itself, so 2 selects "Even pages only"; the selection
    // handler below stores the index back the same way.
    SendMessageA(pages, CB_SETCURSEL, static_cast<WPARAM>(state->settings->printOddEven), 0);
    return TRUE;
  }
  auto* state = static_cast<PrintState*>(GetPropA(dialog, kStateProperty));
  if (message == WM_DESTROY) RemovePropA(dialog, kStateProperty);
  if (!state || message != WM_COMMAND) return FALSE;
  if (LOWORD(wParam) == IDC_PAGES && HIWORD(wParam) == CBN_SELCHANGE) {
    LRESULT choice = SendDlgItemMessageA(dialog, IDC_PAGES, CB_GETCURSEL, 0, 0);
    // CB_ERR means that nothing is selected, and the previous choice then stays.
    if (choice != CB_ERR) state->settings->printOddEven = static_cast<int32_t>(choice);
    return TRUE;
  }
  if (LOWORD(wParam) == IDC_PRINT_COLOR && HIWORD(wParam) == BN_CLICKED) {
    state->render->printColour = IsDlgButtonChecked(dialog, IDC_PRINT_COLOR) == BST_CHECKED;
    return TRUE;
  }
  return FALSE;
}

// A selection that starts and ends at the same place counts as none, as does a window without an
// editor view.
bool hasSelection(HWND documentWindow) {
  EditorView* view = editorViewOf(documentWindow);
  if (!view) return false;
  const RenderView& shown = view->view();
  return shown.selectionActive && shown.selectionStart != shown.selectionEnd;
}

}  // namespace

// The proposal is written into `settings` before the dialog opens, so OK without touching the list
// accepts it. With 1 stored, the dialog shows 2: OK stores 2, while Cancel reads 1 back and the
// next dialog proposes 2 again.
void runPrint(HWND owner, HINSTANCE instance, HWND documentWindow, EditorSettings& settings,
              RenderSettings& render, PrinterChoice& printer, SettingsStore& store) {
  if (!documentWindow || !IsWindow(documentWindow)) return;
  // After odd pages the even ones are proposed, and the other way round.
  settings.printOddEven = proposedOddEven(settings.printOddEven);
  PrintState state{&settings, &render};
  PRINTDLGA print{};
  print.lStructSize = sizeof print;
  print.hwndOwner = owner;
  print.hDevMode = printer.devMode;
  print.hDevNames = printer.devNames;
  // PD_RETURNDC asks for the device context that is printed on below.
  // PD_USEDEVMODECOPIESANDCOLLATE leaves copies and collating to the printer driver, so nothing
  // here has to repeat pages.
  print.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE |
                PD_ENABLEPRINTTEMPLATE | PD_ENABLEPRINTHOOK;
  // "Selection" means something only when there is one.
  if (!hasSelection(documentWindow)) print.Flags |= PD_NOSELECTION;
  print.hInstance = instance;
  print.lpPrintTemplateName = MAKEINTRESOURCEA(IDD_PRINT);
  print.lpfnPrintHook = printHook;
  print.lCustData = reinterpret_cast<LPARAM>(&state);
  BOOL chosen = PrintDlgA(&print);
  // Taken back on Cancel too, since the dialog may have replaced the handles it was given.
  printer.devMode = print.hDevMode;
  printer.devNames = print.hDevNames;
  if (!chosen) {
    reportDialogFailure(owner);
    int32_t value;
    settings.printOddEven = store.readNumber(setting::kPrintOddEven, value) ? value : 0;
    render.printColour = store.readNumber(setting::kPrintColor, value) ? value != 0 : false;
    return;
  }
  store.writeNumber(setting::kPrintOddEven, settings.printOddEven);
  store.writeNumber(setting::kPrintColor, render.printColour ? 1 : 0);
  if (print.hDC) {
    // SendMessageA returns only when the document window has finished with the message, so the
    // device context can be deleted right after it. This function owns that context because
    // PD_RETURNDC had it created.
    SendMessageA(documentWindow, WRN_PRINT, (print.Flags & PD_SELECTION) ? 1 : 0,
                 reinterpret_cast<LPARAM>(print.hDC));
    DeleteDC(print.hDC);
  }
}

}  // namespace zede::wren
