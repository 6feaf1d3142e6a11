// The WrenFrame window: its class, its creation with the menu and the MDI
// client, the layout of its children, the splitter and its close.
#include <windows.h>
#include <windowsx.h>

#include "file_names.h"
#include "frame_ids.h"
#include "frame_layout.h"
#include "settings_io.h"
#include "wren_app.h"
#include "wren_editor.h"

namespace zede::wren {
namespace {

int height(HWND window) {
  if (!window) return 0;
  RECT box;
  GetWindowRect(window, &box);
  return box.bottom - box.top;
}

void setStatusParts() {
  WrenApp& state = app();
  RECT box;
  GetClientRect(state.statusBar, &box);
  std::array<int, 3> edges = statusPartEdges(box.right, IsZoomed(state.frame) != 0,
                                             GetSystemMetrics(SM_CXSIZE));
  SendMessageA(state.statusBar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges.data()));
}

void dragSplitter(int x) {
  int width = clampTreeWidth(x, GetSystemMetrics(SM_CXEDGE));
  if (width == editorOptions().treeWidth) return;
  editorOptions().treeWidth = width;
  layoutFrame();
}

// A second editor's command line, copied out of the message before it
// returns; opened once the sender has its answer.
void receiveHandOver(HWND frame, const COPYDATASTRUCT& data) {
  if (data.dwData != kHandOverData || !data.lpData || data.cbData == 0) return;
  const char* text = static_cast<const char*>(data.lpData);
  app().handedOver.emplace_back(text, strnlen(text, data.cbData));
  PostMessageA(frame, kOpenHandedOver, 0, 0);
}

void openHandedOver() {
  std::vector<std::string> names;
  names.swap(app().handedOver);
  for (const std::string& line : names) openAndShow(handOverName(line));
}

const char* tooltipOf(UINT_PTR command) {
  switch (command) {
    case ID_FILE_NEW: return "Create a new file (Ctrl+N)";
    case ID_FILE_OPEN: return "Open a file (Ctrl+O)";
    case ID_FILE_SAVE: return "Save current file (Ctrl+S)";
    case ID_EDIT_UNDO: return "Undo last action (Ctrl+Z)";
    case ID_EDIT_CUT: return "Cut (Ctrl+X)";
    case ID_EDIT_COPY: return "Copy (Ctrl+C)";
    case ID_EDIT_PASTE: return "Paste (Ctrl+V)";
    case ID_TOOLS_BUILD: return "Assemble/Compile (F7)";
    case ID_TOOLS_BUILD_DOWNLOAD: return "Assemble/Compile and download (F5)";
    default: return nullptr;
  }
}

// The tooltips may ask in either character set, whichever the toolbar
// settled on with its parent.
void showTooltip(NMHDR& header) {
  const char* text = tooltipOf(header.idFrom);
  if (!text) return;
  if (header.code == TTN_GETDISPINFOA) {
    reinterpret_cast<NMTTDISPINFOA&>(header).lpszText = const_cast<char*>(text);
    return;
  }
  static wchar_t wide[80];
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 80);
  reinterpret_cast<NMTTDISPINFOW&>(header).lpszText = wide;
}

LRESULT CALLBACK frameProcedure(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  WrenApp& state = app();
  switch (message) {
    case WM_CREATE: {
      state.frame = frame;
      state.menu = LoadMenuA(state.instance, MAKEINTRESOURCEA(IDR_FRAME_MENU));
      SetMenu(frame, state.menu);
      CLIENTCREATESTRUCT client{};
      client.hWindowMenu = GetSubMenu(state.menu, 3);
      client.idFirstChild = ID_FIRST_DOCUMENT_WINDOW;
      state.mdiClient = CreateWindowExA(
          WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
          WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, 0, 0, 0, 0, frame,
          reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_MDI_CLIENT)), state.instance, &client);
      return state.mdiClient ? 0 : -1;
    }
    case WM_SIZE:
      layoutFrame();
      return 0;
    case WM_LBUTTONDOWN:
      SetCapture(frame);
      state.splitterDragging = true;
      return 0;
    case WM_MOUSEMOVE:
      if (state.splitterDragging) dragSplitter(GET_X_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (state.splitterDragging) {
        state.splitterDragging = false;
        if (message == WM_LBUTTONUP) ReleaseCapture();
      }
      return 0;
    case WM_COMMAND:
      return frameCommand(frame, wParam, lParam);
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->hwndFrom == state.tree) return treeNotification(*header);
      if (header->hwndFrom == state.treeTip) {
        if (header->code == TTN_GETDISPINFOA || header->code == TTN_GETDISPINFOW) treeTooltipText(*header);
        return 0;
      }
      if (header->code == TTN_GETDISPINFOA || header->code == TTN_GETDISPINFOW) {
        showTooltip(*header);
        return 0;
      }
      break;
    }
    case WM_COPYDATA:
      receiveHandOver(frame, *reinterpret_cast<const COPYDATASTRUCT*>(lParam));
      return TRUE;
    case kOpenHandedOver:
      openHandedOver();
      return 0;
    case WRN_OPENFILE:
      if (lParam) openAndShow(handOverName(reinterpret_cast<const char*>(lParam)));
      return 0;
    case WM_CLOSE:
      closeFrame();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefFrameProcA(frame, state.mdiClient, message, wParam, lParam);
}

}  // namespace

bool registerFrameClass(HINSTANCE instance) {
  WNDCLASSA type{};
  type.lpfnWndProc = frameProcedure;
  type.cbWndExtra = 8;
  type.hInstance = instance;
  type.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_WREN));
  type.hCursor = LoadCursor(nullptr, IDC_SIZEALL);
  type.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  type.lpszClassName = kFrameClassName;
  return RegisterClassA(&type) != 0;
}

HWND createFrameWindow(HINSTANCE instance) {
  return CreateWindowA(kFrameClassName, "Wren", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                       nullptr, instance, nullptr);
}

void layoutFrame() {
  WrenApp& state = app();
  if (!state.mdiClient) return;
  if (state.toolbar) SendMessageA(state.toolbar, TB_AUTOSIZE, 0, 0);
  if (state.statusBar) {
    SendMessageA(state.statusBar, WM_SIZE, 0, 0);
    setStatusParts();
  }
  RECT client;
  GetClientRect(state.frame, &client);
  FrameLayout layout = zede::wren::layoutFrame(client.right, client.bottom, height(state.toolbar),
                                               height(state.statusBar), editorOptions().treeWidth);
  if (state.tree)
    MoveWindow(state.tree, layout.tree.x, layout.tree.y, layout.tree.width, layout.tree.height, TRUE);
  MoveWindow(state.mdiClient, layout.documents.x, layout.documents.y, layout.documents.width,
             layout.documents.height, TRUE);
}

void closeFrame() {
  WrenApp& state = app();
  std::vector<HWND> windows;
  for (const OpenEntry& entry : state.open)
    if (entry.window) windows.push_back(entry.window);
  for (HWND window : windows)
    if (IsWindow(window)) SendMessageA(window, WM_CLOSE, 0, 0);
  for (const OpenEntry& entry : state.open)
    if (entry.window && IsWindow(entry.window)) return;  // a save question was cancelled
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(state.frame, &placement);
  EditorSettings& settings = editorOptions();
  settings.windowState = static_cast<int32_t>(placement.showCmd);
  const RECT& r = placement.rcNormalPosition;
  settings.windowRect = {r.left, r.top, r.right, r.bottom};
  DestroyWindow(state.frame);
}

}  // namespace zede::wren
