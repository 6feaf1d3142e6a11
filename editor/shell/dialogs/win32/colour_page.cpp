// The Colors page of Editor options: the nine syntax classes with a swatch
// each; choosing a class asks the system colour chooser for its colour,
// which the document windows show at once.
#include <windows.h>
#include <commdlg.h>

#include <array>

#include "document_types.h"
#include "editor_dialog_ids.h"
#include "options_pages.h"
#include "wren_editor.h"

namespace zede::wren {
namespace {

// Posted by the page to itself when a row is chosen; opens the chooser for
// the selected row.
constexpr UINT WRN_CHOOSE_COLOUR = WM_APP + 41;

constexpr int kRowHeight = 20;
constexpr int kSwatchWidth = 40;

struct ColourPage {
  OptionsPageContext* context;
  // The chooser's custom colours start black each time the page opens.
  std::array<COLORREF, 16> custom{};
};

ColourPage* statePointer(HWND page) {
  return reinterpret_cast<ColourPage*>(GetWindowLongPtrA(page, DWLP_USER));
}
ColourPage& pageOf(HWND page) { return *statePointer(page); }

void drawRow(const DRAWITEMSTRUCT& item, Colour colour) {
  HDC dc = item.hDC;
  bool selected = (item.itemState & ODS_SELECTED) != 0;
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  RECT text = item.rcItem;
  text.left += 4;
  text.right -= kSwatchWidth + 8;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  DrawTextA(dc, syntaxClassName(static_cast<int>(item.itemID)), -1, &text,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  RECT swatch{item.rcItem.right - kSwatchWidth - 4, item.rcItem.top + 3, item.rcItem.right - 4,
              item.rcItem.bottom - 3};
  HBRUSH fill = CreateSolidBrush(colour);
  FillRect(dc, &swatch, fill);
  DeleteObject(fill);
  FrameRect(dc, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
}

// The class's colour, the list redrawn and every document window refreshed.
void takeChosenColour(HWND page, int syntaxClass, Colour colour) {
  if (syntaxClass < 0 || syntaxClass >= kSyntaxClassCount) return;
  pageOf(page).context->render->colours[syntaxClass] = colour;
  InvalidateRect(GetDlgItem(page, IDC_COLOUR_LIST), nullptr, TRUE);
  pageOf(page).context->windows->refresh();
}

// The list shows every class without scrolling whatever the dialog font,
// the note under it.
void fitList(HWND page) {
  HWND list = GetDlgItem(page, IDC_COLOUR_LIST);
  RECT area{0, 0, 0, kRowHeight * kSyntaxClassCount};
  AdjustWindowRectEx(&area, static_cast<DWORD>(GetWindowLongPtrA(list, GWL_STYLE)) & ~WS_VSCROLL,
                     FALSE, static_cast<DWORD>(GetWindowLongPtrA(list, GWL_EXSTYLE)));
  RECT place{};
  GetWindowRect(list, &place);
  MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&place), 2);
  int height = area.bottom - area.top;
  SetWindowPos(list, nullptr, 0, 0, place.right - place.left, height, SWP_NOMOVE | SWP_NOZORDER);
  SetWindowPos(GetDlgItem(page, IDC_COLOUR_NOTE), nullptr, place.left, place.top + height + 6, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
}

void chooseColour(HWND page, int syntaxClass) {
  ColourPage& state = pageOf(page);
  Colour& colour = state.context->render->colours[syntaxClass];
  CHOOSECOLORA chooser{};
  chooser.lStructSize = sizeof chooser;
  chooser.hwndOwner = GetAncestor(page, GA_ROOT);
  chooser.rgbResult = colour;
  chooser.lpCustColors = state.custom.data();
  chooser.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (ChooseColorA(&chooser)) takeChosenColour(page, syntaxClass, chooser.rgbResult);
  // A row left selected could not be chosen again by a click.
  SendDlgItemMessageA(page, IDC_COLOUR_LIST, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

}  // namespace

INT_PTR CALLBACK colourPageProcedure(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* state = new ColourPage{reinterpret_cast<OptionsPageContext*>(lParam)};
      SetWindowLongPtrA(page, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
      HWND list = GetDlgItem(page, IDC_COLOUR_LIST);
      for (int syntaxClass = 0; syntaxClass < kSyntaxClassCount; ++syntaxClass)
        SendMessageA(list, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(syntaxClassName(syntaxClass)));
      fitList(page);
      return FALSE;
    }
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kRowHeight;
      return TRUE;
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID != IDC_COLOUR_LIST || item->itemID >= kSyntaxClassCount ||
          !statePointer(page))
        return FALSE;
      drawRow(*item, pageOf(page).context->render->colours[item->itemID]);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_COLOUR_LIST && HIWORD(wParam) == LBN_SELCHANGE) {
        // After the list has finished with the click that chose the row.
        PostMessageA(page, WRN_CHOOSE_COLOUR, 0, 0);
        return TRUE;
      }
      return FALSE;
    case WRN_CHOOSE_COLOUR: {
      int chosen =
          static_cast<int>(SendDlgItemMessageA(page, IDC_COLOUR_LIST, LB_GETCURSEL, 0, 0));
      if (chosen >= 0 && chosen < kSyntaxClassCount) chooseColour(page, chosen);
      return TRUE;
    }
    case WM_DESTROY:
      delete statePointer(page);
      SetWindowLongPtrA(page, DWLP_USER, 0);
      return FALSE;
  }
  return FALSE;
}

}  // namespace zede::wren
