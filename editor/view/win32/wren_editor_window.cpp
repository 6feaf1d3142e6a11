// The WrenEditor window class: its life, focus, painting and the input it
// hands to the editing logic.
#include <windowsx.h>

#include <algorithm>

#include <string>
#include <vector>

#include "editor_window.h"
#include "open_documents.h"
#include "picture_loader_win32.h"
#include "print_document.h"

namespace zede::wren {
namespace {

struct Shared {
  RenderSettings settings;
  ScreenFonts fonts;
  Renderer renderer{settings, fonts.measures()};
  EditorFrame noFrame;
  EditorFrame* frame = &noFrame;
  HWND lastActive = nullptr;
  HWND findDialog = nullptr;
  UINT findMessage = 0;
  FilePictureLoader pictures;
  std::vector<HWND> windows;
};

Shared& shared() {
  static Shared state;
  return state;
}

bool isMdiChild(HWND window) {
  return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0;
}

LRESULT defaultProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return isMdiChild(window) ? DefMDIChildProcA(window, message, wParam, lParam)
                            : DefWindowProcA(window, message, wParam, lParam);
}

Document* documentOfCreation(HWND window, LPARAM lParam) {
  auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
  if (!create->lpCreateParams) return nullptr;
  if (create->dwExStyle & WS_EX_MDICHILD) {
    auto* mdi = static_cast<MDICREATESTRUCTA*>(create->lpCreateParams);
    return reinterpret_cast<Document*>(mdi->lParam);
  }
  return static_cast<Document*>(create->lpCreateParams);
}

void gainFocus(EditorWindow& editor) {
  Shared& state = shared();
  editor.host.createCaret();
  editor.view->placeCaret();
  if (state.lastActive != editor.window && state.findDialog) {
    DestroyWindow(state.findDialog);
    state.findDialog = nullptr;
  }
  state.lastActive = editor.window;
  editor.view->showCaretStatus();
  state.frame->documentFocused(editor.window, *editor.document);
  if (!editor.document->isUntitled()) state.frame->addRecentFile(editor.document->name());
  editor.view->updateScrollBars();
  state.frame->historyChanged(!editor.document->undoRecords().empty(), editor.document->canRedo());
}

void loseFocus(EditorWindow& editor) {
  shared().frame->documentUnfocused(editor.window);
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

LRESULT CALLBACK editorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Shared& state = shared();
  EditorWindow* editor = editorWindowOf(window);
  if (message == WM_CREATE) {
    Document* document = documentOfCreation(window, lParam);
    if (!document) return -1;
    editor = new EditorWindow(window, *document);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(editor));
    SetWindowTextA(window, document->name().c_str());
    state.windows.push_back(window);
    return 0;
  }
  if (!editor) return defaultProcedure(window, message, wParam, lParam);
  EditorView& view = *editor->view;
  const PixelScale& scale = editor->scale;
  switch (message) {
    case WM_SIZE: {
      RECT client;
      GetClientRect(window, &client);
      view.resize(scale.twipsX(client.right), scale.twipsY(client.bottom));
      break;
    }
    case WM_SETFOCUS:
      gainFocus(*editor);
      return 0;
    case WM_KILLFOCUS:
      loseFocus(*editor);
      return 0;
    case WM_ERASEBKGND:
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
      return printDocumentView(view.view(), reinterpret_cast<HDC>(lParam), wParam == 1);
    case WRN_GOTOLINE:
      view.goToLine(static_cast<int32_t>(lParam));
      return 0;
    case WRN_FINDNEXT:
    case WRN_FINDPREV:
      if (lParam) {
        lstrcpynA(editor->findText, reinterpret_cast<const char*>(lParam), kFindTextMax);
        view.search(editor->findText, false, message == WRN_FINDNEXT);
      }
      return 0;
    case WM_CLOSE:
      if (!closeEditor(*editor)) return 0;
      break;
    case WM_NCDESTROY: {
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      Document& document = *editor->document;
      if (state.lastActive == window) {
        state.lastActive = nullptr;
        state.frame->setStatusText(1, "");
      }
      forgetFindDialog(window);
      state.windows.erase(std::remove(state.windows.begin(), state.windows.end(), window),
                          state.windows.end());
      delete editor;
      state.frame->documentClosed(window, document);
      break;
    }
    default:
      if (message == state.findMessage && state.findMessage != 0) {
        findDialogMessage(*editor, *reinterpret_cast<FINDREPLACEA*>(lParam));
        return 0;
      }
      break;
  }
  return defaultProcedure(window, message, wParam, lParam);
}

}  // namespace

EditorWindow::EditorWindow(HWND window, Document& document)
    : window(window), document(&document), host(window), ownDc(GetDC(window)) {
  scale.dpiX = GetDeviceCaps(ownDc, LOGPIXELSX);
  scale.dpiY = GetDeviceCaps(ownDc, LOGPIXELSY);
  useTwips(ownDc);
  measure = std::make_unique<GdiSurface>(ownDc, shared().fonts);
  view = std::make_unique<EditorView>(document, shared().renderer, *measure, host);
}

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

const Renderer& editorRenderer() { return shared().renderer; }
const ScreenFonts& editorFonts() { return shared().fonts; }
RenderSettings& editorSettings() { return shared().settings; }
void setEditorFrame(EditorFrame* frame) { shared().frame = frame ? frame : &shared().noFrame; }
EditorFrame& editorFrame() { return *shared().frame; }
HWND editorFindDialog() { return shared().findDialog; }
void setEditorFindDialog(HWND dialog) { shared().findDialog = dialog; }
HWND lastActiveEditor() { return shared().lastActive; }

EditorView* editorViewOf(HWND window) {
  char name[32] = {};
  GetClassNameA(window, name, sizeof name);
  if (lstrcmpA(name, kEditorClassName) != 0) return nullptr;
  EditorWindow* editor = editorWindowOf(window);
  return editor ? editor->view.get() : nullptr;
}

void refreshEditorWindows() {
  Shared& state = shared();
  state.fonts.make(state.settings, 100, nullptr, false);
  state.renderer.setFonts(state.fonts.measures());
  for (Document* document : openDocuments().all()) document->resetLineHeights();
  for (HWND window : state.windows) {
    if (EditorWindow* editor = editorWindowOf(window)) {
      editor->document->resetLineHeights();
      editor->view->updateScrollBars();
    }
    InvalidateRect(window, nullptr, FALSE);
  }
}

bool registerEditorClass(HINSTANCE instance) {
  Shared& state = shared();
  WNDCLASSA type{};
  if (GetClassInfoA(instance, kEditorClassName, &type)) return true;
  state.fonts.make(state.settings, 100, nullptr, false);
  state.findMessage = RegisterWindowMessageA(FINDMSGSTRINGA);
  setPictureLoader(&state.pictures);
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
