// The frame's controls: status bar, toolbar with its find box and script
// box, and the commands that follow the active document.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "frame_controls.h"

#include "frame_ids.h"

namespace zede::wren {
namespace {

// The height given to a drop-down combo box includes its opened list, which is why these values
// are far larger than the visible field.
constexpr int kFindBoxListHeight = 150;
constexpr int kScriptBoxWidth = 200;
constexpr int kScriptBoxListHeight = 350;
constexpr int kBoxGap = 6;
constexpr int kFindBoxRoom = 29;  // separators that reserve the find box's place
constexpr size_t kFindTextLimit = 255;

// The image is an index into the toolbar bitmap, whose order differs from that of the buttons.
TBBUTTON button(int image, int command, BYTE state) {
  TBBUTTON entry{};
  entry.iBitmap = image;
  entry.idCommand = command;
  entry.fsState = state;
  entry.fsStyle = BTNS_BUTTON;
  return entry;
}

TBBUTTON separator() {
  TBBUTTON entry{};
  entry.fsStyle = BTNS_SEP;
  return entry;
}

std::vector<TBBUTTON> toolbarButtons() {
  // The off state lacks TBSTATE_ENABLED, so such a button is greyed and cannot be clicked.
  const BYTE on = TBSTATE_ENABLED, off = TBSTATE_INDETERMINATE;
  std::vector<TBBUTTON> buttons = {separator(), button(2, ID_FILE_NEW, on),
                                   button(0, ID_FILE_OPEN, on), button(1, ID_FILE_SAVE, off),
                                   separator(), button(8, ID_EDIT_UNDO, off)};
  // This gap has to stay between Undo and Cut: createToolbar measures the find box from the edges
  // of these two buttons.
  for (int i = 0; i < kFindBoxRoom; ++i) buttons.push_back(separator());
  for (const TBBUTTON& entry :
       {button(3, ID_EDIT_CUT, off), button(4, ID_EDIT_COPY, off), button(5, ID_EDIT_PASTE, off),
        separator(), button(6, ID_TOOLS_BUILD, off), button(7, ID_TOOLS_BUILD_DOWNLOAD, off)})
    buttons.push_back(entry);
  return buttons;
}

}  // namespace

FrameControls::~FrameControls() {
  if (boxFont_) DeleteObject(boxFont_);
}

RECT FrameControls::buttonRect(int command) const {
  RECT box{};
  SendMessageA(toolbar_, TB_GETRECT, command, reinterpret_cast<LPARAM>(&box));
  return box;
}

void FrameControls::createToolbar(HINSTANCE instance) {
  std::vector<TBBUTTON> buttons = toolbarButtons();
  toolbar_ = CreateToolbarEx(
      frame_, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, IDC_TOOLBAR, 9, instance,
      IDB_TOOLBAR, buttons.data(), static_cast<int>(buttons.size()), 16, 16, 16, 16, sizeof(TBBUTTON));

  HDC screen = GetDC(nullptr);
  int pointHeight = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  boxFont_ = CreateFontA(pointHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                              DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                              DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
  RECT undo = buttonRect(ID_EDIT_UNDO), cut = buttonRect(ID_EDIT_CUT);
  int findLeft = undo.right + kBoxGap;
  findBox_ = CreateWindowExA(0, WC_COMBOBOXA, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                             findLeft, undo.top, std::max<LONG>(40, cut.left - kBoxGap - findLeft),
                             kFindBoxListHeight, toolbar_, nullptr, instance, nullptr);
  RECT last = buttonRect(ID_TOOLS_BUILD_DOWNLOAD);
  scriptBox_ = CreateWindowExA(0, WC_COMBOBOXA, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                               last.right + kBoxGap, undo.top, kScriptBoxWidth, kScriptBoxListHeight,
                               toolbar_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_SCRIPT_BOX)),
                               instance, nullptr);
  for (HWND box : {findBox_, scriptBox_})
    SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(boxFont_), FALSE);
  SendMessageA(findBox_, CB_LIMITTEXT, kFindTextLimit, 0);
  EnableWindow(findBox_, FALSE);
}

// The toolbar is the parent of the script box, so its choice reaches the
// frame through the toolbar's own parent notification.
LRESULT CALLBACK FrameControls::toolbarRelay(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                             UINT_PTR, DWORD_PTR self) {
  auto& controls = *reinterpret_cast<FrameControls*>(self);
  if (message == WM_COMMAND && reinterpret_cast<HWND>(lParam) == controls.scriptBox_)
    return SendMessageA(controls.frame_, WM_COMMAND, wParam, lParam);
  return DefSubclassProc(window, message, wParam, lParam);
}

void FrameControls::rememberSearch(const std::string& text) {
  HWND box = findBox_;
  int count = static_cast<int>(SendMessageA(box, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    int length = static_cast<int>(SendMessageA(box, CB_GETLBTEXTLEN, i, 0));
    std::string item(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
    SendMessageA(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&item[0]));
    item.resize(std::strlen(item.c_str()));
    if (item.size() >= text.size() && CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, item.c_str(),
                                                     static_cast<int>(text.size()), text.c_str(),
                                                     static_cast<int>(text.size())) == CSTR_EQUAL)
      return;
  }
  SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT CALLBACK FrameControls::findEditRelay(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                              UINT_PTR, DWORD_PTR self) {
  auto& controls = *reinterpret_cast<FrameControls*>(self);
  if (wParam == VK_RETURN && (message == WM_KEYUP || message == WM_CHAR)) return 0;
  if (message == WM_KEYDOWN && wParam == VK_RETURN) {
    char text[kFindTextLimit + 1] = {};
    GetWindowTextA(edit, text, sizeof text);
    HWND target = controls.windows_->lastActive();
    if (text[0] != '\0') controls.rememberSearch(text);
    if (target && text[0] != '\0') {
      UINT request = GetKeyState(VK_SHIFT) < 0 ? WRN_FINDPREV : WRN_FINDNEXT;
      SendMessageA(target, request, 0, reinterpret_cast<LPARAM>(text));
    }
    return 0;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

void FrameControls::setToolbarButton(int command, bool enabled) {
  SendMessageA(toolbar_, TB_SETSTATE, command, MAKELONG(enabled ? TBSTATE_ENABLED : TBSTATE_INDETERMINATE, 0));
}

void FrameControls::create(HWND frame, HINSTANCE instance) {
  frame_ = frame;
  statusBar_ = CreateWindowExA(0, STATUSCLASSNAMEA, "Wren!", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP,
                               0, 0, 0, 0, frame,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_STATUS_BAR)), instance,
                               nullptr);
  createToolbar(instance);
  SetWindowSubclass(toolbar_, toolbarRelay, 1, reinterpret_cast<DWORD_PTR>(this));
}

void FrameControls::hookFindBox() {
  HWND edit = FindWindowExA(findBox_, nullptr, "Edit", nullptr);
  if (!edit) return;
  SetWindowSubclass(edit, findEditRelay, 2, reinterpret_cast<DWORD_PTR>(this));
}

void FrameControls::setStatusText(int part, const std::string& text) {
  if (!statusBar_) return;
  std::string shown = text.substr(0, 255);
  SendMessageA(statusBar_, SB_SETTEXTA, part | (part == 0 ? SBT_NOBORDERS : 0),
               reinterpret_cast<LPARAM>(shown.c_str()));
}

void FrameControls::showCurrentScript(ScriptList& scripts) {
  const BuildScript* script = scripts.current();
  setStatusText(0, std::string("Current script: ") + (script ? script->name() : ""));
}

void FrameControls::fillScriptBox(ScriptList& list) {
  SendMessageA(scriptBox_, CB_RESETCONTENT, 0, 0);
  // From the last script to the first, as every script selector shows them.
  auto& scripts = list.scripts();
  for (auto it = scripts.rbegin(); it != scripts.rend(); ++it) {
    LRESULT index = SendMessageA(scriptBox_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(it->name()));
    SendMessageA(scriptBox_, CB_SETITEMDATA, index, reinterpret_cast<LPARAM>(&*it));
    if (&*it == list.current()) SendMessageA(scriptBox_, CB_SETCURSEL, index, 0);
  }
}

void FrameControls::updateDocumentCommands(HMENU menu, bool enabled) {
  const int commands[] = {ID_FILE_CLOSE,      ID_FILE_SAVE,       ID_FILE_SAVE_AS, ID_FILE_PRINT,
                          ID_EDIT_CUT,        ID_EDIT_COPY,       ID_EDIT_PASTE,   ID_EDIT_SELECT_ALL,
                          ID_EDIT_FIND,       ID_EDIT_REPLACE,    ID_EDIT_GO_TO_LINE, ID_TOOLS_BUILD,
                          ID_TOOLS_BUILD_DOWNLOAD};
  for (int command : commands) {
    EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    setToolbarButton(command, enabled);
  }
  if (enabled) EnableWindow(findBox_, TRUE);
}

void FrameControls::updateUndoCommand(HMENU menu, bool canUndo, bool canRedo) {
  EnableMenuItem(menu, ID_EDIT_UNDO, MF_BYCOMMAND | (canUndo ? MF_ENABLED : MF_GRAYED));
  setToolbarButton(ID_EDIT_UNDO, canUndo);
  EnableMenuItem(menu, ID_EDIT_REDO, MF_BYCOMMAND | (canRedo ? MF_ENABLED : MF_GRAYED));
}

}  // namespace zede::wren
