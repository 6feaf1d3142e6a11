// The font page of Editor options, shown for the editor fonts and for the
// printer fonts: it edits the table it is given, element by element, and
// shows a sample of the chosen font at the display's resolution.
#include <set>
#include <string>

#include "dialog_controls.h"
#include "editor_dialog_ids.h"
#include "font_choices.h"
#include "options_pages.h"

namespace zede::wren {
namespace {

// Called for each font found; returning 1 continues the enumeration.
int CALLBACK collectTrueTypeFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD type,
                                   LPARAM faces) {
  // Faces beginning with "@" are the vertical forms of other families.
  if ((type & TRUETYPE_FONTTYPE) && font->lfFaceName[0] != '@')
    reinterpret_cast<std::set<std::string>*>(faces)->insert(font->lfFaceName);
  return 1;
}

void fillFaces(HWND list) {
  // With DEFAULT_CHARSET and an empty face name the enumeration covers all families and reports a
  // family once for each character set it supports. The set keeps one entry of each name.
  std::set<std::string> faces;
  LOGFONTA every{};
  every.lfCharSet = DEFAULT_CHARSET;
  HDC display = GetDC(nullptr);
  EnumFontFamiliesExA(display, &every, collectTrueTypeFamily, reinterpret_cast<LPARAM>(&faces), 0);
  ReleaseDC(nullptr, display);
  for (const std::string& face : faces)
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
}

void fillLists(HWND page) {
  HWND elements = GetDlgItem(page, IDC_FONT_ELEMENT);
  for (int element = 0; element < kFontElementCount; ++element)
    SendMessageA(elements, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(fontElementName(element)));
  SendMessageA(elements, LB_SETCURSEL, 0, 0);
  fillFaces(GetDlgItem(page, IDC_FONT_FACE));
  HWND sizes = GetDlgItem(page, IDC_FONT_SIZE);
  for (int32_t size : kFontSizes)
    SendMessageA(sizes, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(size).c_str()));
}

// Without a selection LB_GETCURSEL gives -1, and element 0 is used, so the index is valid for the
// table in every case.
int currentElement(HWND page) {
  int element = static_cast<int>(SendDlgItemMessageA(page, IDC_FONT_ELEMENT, LB_GETCURSEL, 0, 0));
  return element >= 0 && element < kFontElementCount ? element : 0;
}

// A reference into the table the dialog passed in, so writing through it changes the live
// settings. It needs the page context to be in place.
FontRecord& currentRecord(HWND page) { return (*pageContextOf(page).fonts)[currentElement(page)]; }

// The sample's own font, kept with the page: the font the sample had
// before is the page's dialog font, which its other controls share.
constexpr char kSampleFont[] = "WrenSampleFont";

// The control gets the page's own font back before the sample font is deleted, since WM_SETFONT
// does not hand over ownership and the control would go on using a deleted handle. Does nothing
// when no sample has been made yet.
void releaseSample(HWND page) {
  auto font = static_cast<HFONT>(GetPropA(page, kSampleFont));
  if (!font) return;
  SendDlgItemMessageA(page, IDC_FONT_SAMPLE, WM_SETFONT,
                      SendMessageA(page, WM_GETFONT, 0, 0), FALSE);
  RemovePropA(page, kSampleFont);
  DeleteObject(font);
}

void drawSample(HWND page) {
  const FontRecord& record = currentRecord(page);
  HDC display = GetDC(nullptr);
  int pixelsPerInch = GetDeviceCaps(display, LOGPIXELSY);
  ReleaseDC(nullptr, display);
  LOGFONTA font{};
  // Heights are in twentieths of a point, 1440 to the inch: 240 at 96 pixels per inch gives 240 *
  // 96 / 1440 = 16. The minus sign asks for a character height instead of a cell height.
  font.lfHeight = -MulDiv(record.height, pixelsPerInch, 1440);
  font.lfWeight = record.bold ? FW_BOLD : FW_NORMAL;
  font.lfItalic = record.italic ? TRUE : FALSE;
  font.lfUnderline = record.underline ? TRUE : FALSE;
  font.lfStrikeOut = record.strikeOut ? TRUE : FALSE;
  font.lfCharSet = ANSI_CHARSET;
  font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  lstrcpynA(font.lfFaceName, faceOf(record).c_str(), LF_FACESIZE);
  // The property holds one handle, so the old font has to be released before the new one takes its
  // place.
  releaseSample(page);
  HFONT sample = CreateFontIndirectA(&font);
  SetPropA(page, kSampleFont, sample);
  SendDlgItemMessageA(page, IDC_FONT_SAMPLE, WM_SETFONT, reinterpret_cast<WPARAM>(sample), TRUE);
}

// Selecting entries by message sends no LBN_SELCHANGE, so showing a record does not write it back
// through takeFace or takeSize.
void showElement(HWND page) {
  const FontRecord& record = currentRecord(page);
  HWND faces = GetDlgItem(page, IDC_FONT_FACE);
  LRESULT face = SendMessageA(faces, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(faceOf(record).c_str()));
  // A face that is not installed leaves the list without a selection, and the record keeps its
  // name until another is chosen. The size list does the same for a height that matches none of
  // its sizes.
  SendMessageA(faces, LB_SETCURSEL, face == LB_ERR ? static_cast<WPARAM>(-1) : face, 0);
  SendDlgItemMessageA(page, IDC_FONT_SIZE, LB_SETCURSEL,
                      static_cast<WPARAM>(fontSizeIndexOfHeight(record.height)), 0);
  setChecked(page, IDC_FONT_BOLD, record.bold != 0);
  setChecked(page, IDC_FONT_ITALIC, record.italic != 0);
  setChecked(page, IDC_FONT_UNDERLINE, record.underline != 0);
  setChecked(page, IDC_FONT_STRIKEOUT, record.strikeOut != 0);
  drawSample(page);
}

void takeFace(HWND page) {
  HWND faces = GetDlgItem(page, IDC_FONT_FACE);
  LRESULT chosen = SendMessageA(faces, LB_GETCURSEL, 0, 0);
  if (chosen == LB_ERR) return;
  char face[LF_FACESIZE + 1] = "";
  // LB_GETTEXTLEN does not count the final zero: the buffer of LF_FACESIZE + 1 takes a name of up
  // to LF_FACESIZE characters, and longer ones are ignored. LB_ERR is negative and passes this
  // test.
  if (SendMessageA(faces, LB_GETTEXTLEN, chosen, 0) > LF_FACESIZE) return;
  SendMessageA(faces, LB_GETTEXT, chosen, reinterpret_cast<LPARAM>(face));
  setFace(currentRecord(page), face);
}

void takeSize(HWND page) {
  LRESULT chosen = SendDlgItemMessageA(page, IDC_FONT_SIZE, LB_GETCURSEL, 0, 0);
  // Also catches LB_ERR, which is -1.
  if (chosen < 0 || chosen >= static_cast<LRESULT>(kFontSizes.size())) return;
  currentRecord(page).height = fontHeightOfSize(kFontSizes[chosen]);
}

// The style check boxes and the record fields they set.
struct StyleBox {
  int id;
  // A member pointer lets one loop in takeStyle serve the four boxes.
  int32_t FontRecord::*field;
};
const StyleBox kStyles[] = {
    {IDC_FONT_BOLD, &FontRecord::bold},
    {IDC_FONT_ITALIC, &FontRecord::italic},
    {IDC_FONT_UNDERLINE, &FontRecord::underline},
    {IDC_FONT_STRIKEOUT, &FontRecord::strikeOut},
};

// False for an id that is no style box, so that command can report the click as not handled.
bool takeStyle(HWND page, int id) {
  for (const StyleBox& style : kStyles)
    if (style.id == id) {
      currentRecord(page).*style.field = isChecked(page, id) ? 1 : 0;
      return true;
    }
  return false;
}

// Routes a notification to the function that updates the current record, and then redraws the
// sample. Codes or controls it does not know return false and leave the record alone.
bool command(HWND page, int id, int code) {
  if (code == LBN_SELCHANGE) {
    if (id == IDC_FONT_ELEMENT) showElement(page);
    else if (id == IDC_FONT_FACE) takeFace(page);
    else if (id == IDC_FONT_SIZE) takeSize(page);
    else return false;
  } else if (code != BN_CLICKED || !takeStyle(page, id)) {
    return false;
  }
  // A change of element has already drawn the sample in showElement.
  if (id != IDC_FONT_ELEMENT) drawSample(page);
  return true;
}

}  // namespace

INT_PTR CALLBACK fontPageProcedure(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // Comes first, because showElement reaches the font table through the context.
      keepPageContext(page, lParam);
      fillLists(page);
      showElement(page);
      // FALSE keeps the dialog manager from moving the focus into the page, so it stays where it
      // was, for instance on the tabs.
      return FALSE;
    case WM_COMMAND:
      return command(page, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_DESTROY:
      // The page's controls still exist during its WM_DESTROY, so the sample control can still be
      // given the other font.
      releaseSample(page);
      return FALSE;
  }
  return FALSE;
}

}  // namespace zede::wren
