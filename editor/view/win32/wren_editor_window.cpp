// The WrenEditor window class: its life, focus, painting and the input it
// hands to the editing logic.
#include <windowsx.h>

#include <algorithm>

#include <string>
#include <vector>

#include "editor_window.h"

namespace zede::wren {
namespace {

bool isMdiChild(HWND window) {
  return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0;
}

// An MDI child has to end in DefMDIChildProcA, which does the activation, maximizing and menu work
// that DefWindowProcA knows nothing of.
LRESULT defaultProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return isMdiChild(window) ? DefMDIChildProcA(window, message, wParam, lParam)
                            : DefWindowProcA(window, message, wParam, lParam);
}

// In a plain window lpCreateParams is the DocumentWindowCreation itself; in an MDI child it is the
// MDICREATESTRUCT, whose lParam carries the pointer. Null comes back when either was left empty,
// and WM_CREATE then refuses the window.
const DocumentWindowCreation* creationOf(LPARAM lParam) {
  auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
  if (!create->lpCreateParams) return nullptr;
  if (create->dwExStyle & WS_EX_MDICHILD) {
    auto* mdi = static_cast<MDICREATESTRUCTA*>(create->lpCreateParams);
    return reinterpret_cast<const DocumentWindowCreation*>(mdi->lParam);
  }
  return static_cast<const DocumentWindowCreation*>(create->lpCreateParams);
}

// The caret must exist before placeCaret can move it. The Find dialog is compared against the
// previous lastActive, so this test has to run before setLastActive: coming back from the dialog
// to the same window keeps it open, while moving to another document window closes it.
void gainFocus(EditorWindow& editor) {
  EditorWindows& windows = *editor.windows;
  editor.host.createCaret();
  editor.view->placeCaret();
  if (windows.lastActive() != editor.window && windows.findDialog()) {
    DestroyWindow(windows.findDialog());
    windows.setFindDialog(nullptr);
  }
  windows.setLastActive(editor.window);
  editor.view->showCaretStatus();
  windows.frame().documentFocused(editor.window, *editor.document);
  if (!editor.document->isUntitled()) windows.frame().addRecentFile(editor.document->name());
  editor.view->updateScrollBars();
  windows.frame().historyChanged(!editor.document->undoRecords().empty(), editor.document->canRedo());
}

void loseFocus(EditorWindow& editor) {
  editor.windows->frame().documentUnfocused(editor.window);
  // Once the focus has moved, the release of a held F2 is sent to another window, so it is played
  // to the view here.
  editor.view->keyUp(kKeyF2);
  editor.host.destroyCaret();
}

EditorView::ScrollRequest scrollRequestOf(int code) {
  switch (code) {
    case SB_LINEUP: return EditorView::kLineBack;
    case SB_LINEDOWN: return EditorView::kLineForward;
    case SB_PAGEUP: return EditorView::kPageBack;
    case SB_PAGEDOWN: return EditorView::kPageForward;
    default: return EditorView::kSetPosition;
  }
}

// The position is read with GetScrollInfo because the message itself carries only 16 bits of it.
// The three codes dropped first would otherwise fall into the default of scrollRequestOf and be
// taken for kSetPosition.
void scrollMessage(EditorWindow& editor, ScrollBar bar, WPARAM wParam) {
  int code = LOWORD(wParam);
  if (code == SB_ENDSCROLL || code == SB_TOP || code == SB_BOTTOM) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_TRACKPOS | SIF_POS;
  GetScrollInfo(editor.window, bar == kScrollVertical ? SB_VERT : SB_HORZ, &info);
  int position = code == SB_THUMBTRACK ? info.nTrackPos : info.nPos;
  if (code == SB_THUMBPOSITION) position = info.nTrackPos;
  editor.view->scroll(bar, scrollRequestOf(code), position);
}

// The EditorWindow lives in the window's user data from WM_CREATE to WM_NCDESTROY. Messages
// outside that span, such as WM_NCCREATE, find null there and go straight to the default
// procedure. In the switch, break passes a message on to the default as well, and return ends it
// here.
LRESULT CALLBACK editorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  EditorWindow* editor = editorWindowOf(window);
  if (message == WM_CREATE) {
    const DocumentWindowCreation* creation = creationOf(lParam);
    // An answer of -1 makes Windows destroy the window and the creating call return null. The user
    // data is still zero then, so the WM_NCDESTROY that follows has nothing to delete.
    if (!creation || !creation->document || !creation->windows) return -1;
    editor = new EditorWindow(window, *creation->document, *creation->windows);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(editor));
    SetWindowTextA(window, creation->document->name().c_str());
    creation->windows->windowOpened(window);
    return 0;
  }
  if (!editor) return defaultProcedure(window, message, wParam, lParam);
  EditorWindows& windows = *editor->windows;
  EditorView& view = *editor->view;
  const PixelScale& scale = editor->scale;
  switch (message) {
    case WM_SIZE: {
      RECT client;
      GetClientRect(window, &client);
      view.resize(scale.twipsX(client.right), scale.twipsY(client.bottom));
      // DefMDIChildProcA needs WM_SIZE too, to keep track of a maximized child, so this does not
      // return.
      break;
    }
    case WM_SETFOCUS:
      gainFocus(*editor);
      return 0;
    case WM_KILLFOCUS:
      loseFocus(*editor);
      return 0;
    case WM_ERASEBKGND:
      // Nonzero tells Windows that the background is dealt with; the drawing is left to WM_PAINT.
      return 1;
    case WM_PAINT:
      paintEditor(*editor);
      return 0;
    case WM_GETMINMAXINFO:
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize.x = 100;
      return 0;
    case WM_KEYDOWN: {
      EditKey key = editKeyOf(wParam);
      if (key == kKeyOther) break;
      // GetKeyState sets the top bit of its SHORT while the key is down, which makes the value
      // negative.
      view.keyDown(key, GetKeyState(VK_CONTROL) < 0);
      return 0;
    }
    case WM_KEYUP:
      view.keyUp(editKeyOf(wParam));
      break;
    case WM_CHAR:
      view.character(static_cast<char>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // the class asks for double clicks; the second one still places the caret
      // SetFocus sends WM_SETFOCUS before it returns, so gainFocus has already created the caret
      // when mouseDown runs.
      SetFocus(window);
      view.mouseDown(scale.twipsX(GET_X_LPARAM(lParam)), scale.twipsY(GET_Y_LPARAM(lParam)));
      return 0;
    case WM_MOUSEMOVE:
      view.mouseMove(scale.twipsX(GET_X_LPARAM(lParam)), scale.twipsY(GET_Y_LPARAM(lParam)));
      return 0;
    case WM_LBUTTONUP:
      view.mouseUp();
      return 0;
    case WM_TIMER:
      if (wParam == 1) view.dragTimer();
      return 0;
    case WM_VSCROLL:
      scrollMessage(*editor, kScrollVertical, wParam);
      return 0;
    case WM_HSCROLL:
      scrollMessage(*editor, kScrollHorizontal, wParam);
      return 0;
    case WM_COMMAND:
      if (editorCommand(*editor, LOWORD(wParam)) == 0) return 0;
      break;
    case WRN_PRINT:
      if (DocumentPrinter* printer = windows.printer())
        return printer->print(view.view(), reinterpret_cast<HDC>(lParam), wParam == 1);
      return 0;
    case WRN_GOTOLINE:
      view.goToLine(static_cast<int32_t>(lParam));
      return 0;
    case WRN_FINDNEXT:
    case WRN_FINDPREV:
      if (lParam) {
        // Copies at most kFindTextMax - 1 characters and ends them with a zero; longer text is
        // cut. The search then runs on the editor's own copy.
        lstrcpynA(editor->findText, reinterpret_cast<const char*>(lParam), kFindTextMax);
        view.search(editor->findText, false, message == WRN_FINDNEXT);
      }
      return 0;
    case WM_CLOSE:
      // Without the default procedure the window is not destroyed, so a false answer from
      // closeEditor keeps it open.
      if (!closeEditor(*editor)) return 0;
      break;
    // The last message a window gets. The user data is cleared first, so that a message sent
    // during the teardown finds no editor. The document is taken out before the delete because
    // documentClosed still needs it, and the frame is told last, when the view on that document is
    // gone.
    case WM_NCDESTROY: {
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      Document& document = *editor->document;
      if (windows.lastActive() == window) {
        windows.setLastActive(nullptr);
        windows.frame().setStatusText(1, "");
      }
      forgetFindDialog(windows, window);
      windows.windowClosed(window);
      delete editor;
      windows.frame().documentClosed(window, document);
      break;
    }
    default:
      // The number is registered at run time, so it cannot be a case label. Zero means it was not
      // registered; without that test a WM_NULL, also 0, would have its lParam read as a
      // FINDREPLACEA.
      if (message == windows.findMessage() && windows.findMessage() != 0) {
        findDialogMessage(*editor, *reinterpret_cast<FINDREPLACEA*>(lParam));
        return 0;
      }
      break;
  }
  return defaultProcedure(window, message, wParam, lParam);
}

}  // namespace

// The class has CS_OWNDC, so the mapping useTwips sets on this device context stays in force for
// the window's life. The surface is made before the view, which is built on it.
EditorWindow::EditorWindow(HWND window, Document& document, EditorWindows& windows)
    : window(window), document(&document), windows(&windows), host(window, windows), ownDc(GetDC(window)) {
  scale.dpiX = GetDeviceCaps(ownDc, LOGPIXELSX);
  scale.dpiY = GetDeviceCaps(ownDc, LOGPIXELSY);
  useTwips(ownDc);
  measure = std::make_unique<GdiSurface>(ownDc, windows.fonts());
  view = std::make_unique<EditorView>(document, windows.renderer(), *measure, host, windows.modes());
}

// A bitmap cannot be deleted while it is selected, so the old one goes back in first. The view
// goes before the surface it measures with, and the surface before its device context.
EditorWindow::~EditorWindow() {
  if (memoryDc) {
    SelectObject(memoryDc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memoryDc);
  }
  view.reset();
  measure.reset();
  ReleaseDC(window, ownDc);
}

EditorWindow* editorWindowOf(HWND window) {
  return reinterpret_cast<EditorWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

EditorWindows::EditorWindows(OpenDocuments& documents, RenderSettings& settings, EditingModes& modes)
    : documents_(&documents), settings_(&settings), modes_(&modes), renderer_(settings, fonts_.measures()) {
  documents.hooks().pictures = &pictures_;
}

EditorWindows::~EditorWindows() {
  // Takes the hook out only if it is still this object's; one installed since by another owner
  // stays.
  if (documents_->hooks().pictures == &pictures_) documents_->hooks().pictures = nullptr;
}

void EditorWindows::windowOpened(HWND window) { windows_.push_back(window); }

void EditorWindows::windowClosed(HWND window) {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

EditorView* editorViewOf(HWND window) {
  char name[32] = {};
  GetClassNameA(window, name, sizeof name);
  // Another class may keep anything in its user data, so the name is checked before the pointer is
  // read. If GetClassNameA fails, the zeroed buffer matches nothing.
  if (lstrcmpA(name, kEditorClassName) != 0) return nullptr;
  EditorWindow* editor = editorWindowOf(window);
  return editor ? editor->view.get() : nullptr;
}

// The order matters: new fonts, then their measures in the renderer, then the line heights that
// depended on the old ones, and only then the scroll bars. Documents without a window are reset
// too.
void EditorWindows::refresh() {
  fonts_.make(*settings_, 100, nullptr, false);
  renderer_.setFonts(fonts_.measures());
  for (Document* document : documents_->all()) document->resetLineHeights();
  for (HWND window : windows_) {
    if (EditorWindow* editor = editorWindowOf(window)) {
      editor->document->resetLineHeights();
      editor->view->updateScrollBars();
    }
    InvalidateRect(window, nullptr, FALSE);
  }
}

// The fonts and the find message belong to this object, the class to the instance. So the first
// part runs even where the class is already registered, and a second EditorWindows still gets its
// fonts.
bool EditorWindows::registerClass(HINSTANCE instance) {
  fonts_.make(*settings_, 100, nullptr, false);
  renderer_.setFonts(fonts_.measures());
  findMessage_ = RegisterWindowMessageA(FINDMSGSTRINGA);
  WNDCLASSA type{};
  if (GetClassInfoA(instance, kEditorClassName, &type)) return true;
  type.style = CS_OWNDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  type.lpfnWndProc = editorProcedure;
  type.cbWndExtra = 4;
  type.hInstance = instance;
  // The program's icon (resource 106), where the program has one.
  type.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(106));
  type.hCursor = LoadCursor(nullptr, IDC_IBEAM);
  type.lpszClassName = kEditorClassName;
  return RegisterClassA(&type) != 0;
}

}  // namespace zede::wren
