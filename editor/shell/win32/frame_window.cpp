// The WrenFrame window: its class, its creation with the menu and the MDI
// client, the layout of its children, the splitter and its close.
#include <windows.h>
#include <windowsx.h>

#include "file_names.h"
#include "frame_ids.h"
#include "frame_layout.h"
#include "settings_io.h"
#include "wren_frame.h"

namespace zede::wren {
namespace {

// Runs the main frame window: its procedure routes messages to the layout, the splitter, the
// tooltips, the command lines handed over by a second editor, and the close. WM_CREATE stores the
// frame, the menu and the MDI client in the shared WrenApp state, which the later steps read. The
// splitter changes only editorOptions().treeWidth, and layoutFrame then places the children from
// it. registerFrameClass must succeed before createFrameWindow, and closeFrame destroys the frame
// only once no document window is left.
int height(HWND window) {
  if (!window) return 0;
  RECT box;
  GetWindowRect(window, &box);
  return box.bottom - box.top;
}

}  // namespace

void WrenFrame::setStatusParts() {
  RECT box;
  GetClientRect(controls_.statusBar(), &box);
  std::array<int, 3> edges = statusPartEdges(box.right, IsZoomed(handles_.frame) != 0,
                                             GetSystemMetrics(SM_CXSIZE));
  SendMessageA(controls_.statusBar(), SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges.data()));
}

void WrenFrame::dragSplitter(int x) {
  int width = clampTreeWidth(x, GetSystemMetrics(SM_CXEDGE));
  if (width == editor_->settings.treeWidth) return;
  editor_->settings.treeWidth = width;
  layout();
}

// A second editor's command line, copied out of the message before it
// returns; opened once the sender has its answer.
void WrenFrame::receiveHandOver(HWND frame, const COPYDATASTRUCT& data) {
  if (data.dwData != kHandOverData || !data.lpData || data.cbData == 0) return;
  const char* text = static_cast<const char*>(data.lpData);
  handedOver_.emplace_back(text, strnlen(text, data.cbData));
  PostMessageA(frame, kOpenHandedOver, 0, 0);
}

void WrenFrame::openHandedOver() {
  std::vector<std::string> names;
  names.swap(handedOver_);
  for (const std::string& line : names) documents_.openAndShow(handOverName(line));
}

namespace {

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

}  // namespace

// The tooltips may ask in either character set, whichever the toolbar
// settled on with its parent.
void WrenFrame::showTooltip(NMHDR& header) {
  const char* text = tooltipOf(header.idFrom);
  if (!text) return;
  if (header.code == TTN_GETDISPINFOA) {
    reinterpret_cast<NMTTDISPINFOA&>(header).lpszText = const_cast<char*>(text);
    return;
  }
  MultiByteToWideChar(CP_ACP, 0, text, -1, tooltipWide_, 80);
  reinterpret_cast<NMTTDISPINFOW&>(header).lpszText = tooltipWide_;
}

LRESULT CALLBACK WrenFrame::procedure(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE)
    SetWindowLongPtrA(frame, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
  auto* owner = reinterpret_cast<WrenFrame*>(GetWindowLongPtrA(frame, GWLP_USERDATA));
  if (!owner) return DefWindowProcA(frame, message, wParam, lParam);
  return owner->message(frame, message, wParam, lParam);
}

LRESULT WrenFrame::message(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      handles_.frame = frame;
      handles_.menu = LoadMenuA(handles_.instance, MAKEINTRESOURCEA(IDR_FRAME_MENU));
      SetMenu(frame, handles_.menu);
      CLIENTCREATESTRUCT client{};
      client.hWindowMenu = GetSubMenu(handles_.menu, 3);
      client.idFirstChild = ID_FIRST_DOCUMENT_WINDOW;
      handles_.mdiClient = CreateWindowExA(
          WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
          WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, 0, 0, 0, 0, frame,
          reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_MDI_CLIENT)), handles_.instance, &client);
      return handles_.mdiClient ? 0 : -1;
    }
    case WM_SIZE:
      layout();
      return 0;
    case WM_LBUTTONDOWN:
      SetCapture(frame);
      splitterDragging_ = true;
      return 0;
    case WM_MOUSEMOVE:
      if (splitterDragging_) dragSplitter(GET_X_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (splitterDragging_) {
        splitterDragging_ = false;
        if (message == WM_LBUTTONUP) ReleaseCapture();
      }
      return 0;
    case WM_COMMAND:
      return command(frame, wParam, lParam);
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      ProjectTree& tree = documents_.tree();
      if (header->hwndFrom == tree.window()) return tree.notification(*header);
      if (header->hwndFrom == tree.tooltip()) {
        if (header->code == TTN_GETDISPINFOA || header->code == TTN_GETDISPINFOW) tree.tooltipText(*header);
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
      if (lParam) documents_.openAndShow(handOverName(reinterpret_cast<const char*>(lParam)));
      return 0;
    case WM_CLOSE:
      close();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefFrameProcA(frame, handles_.mdiClient, message, wParam, lParam);
}

bool WrenFrame::registerClass(HINSTANCE instance) {
  WNDCLASSA type{};
  type.lpfnWndProc = procedure;
  type.cbWndExtra = 8;
  type.hInstance = instance;
  type.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_WREN));
  type.hCursor = LoadCursor(nullptr, IDC_SIZEALL);
  type.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  type.lpszClassName = kFrameClassName;
  return RegisterClassA(&type) != 0;
}

HWND WrenFrame::createWindow(HINSTANCE instance) {
  return CreateWindowA(kFrameClassName, "Wren", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                       nullptr, instance, this);
}

void WrenFrame::layout() {
  if (!handles_.mdiClient) return;
  HWND toolbar = controls_.toolbar(), statusBar = controls_.statusBar(), tree = documents_.tree().window();
  if (toolbar) SendMessageA(toolbar, TB_AUTOSIZE, 0, 0);
  if (statusBar) {
    SendMessageA(statusBar, WM_SIZE, 0, 0);
    setStatusParts();
  }
  RECT client;
  GetClientRect(handles_.frame, &client);
  FrameLayout layout = layoutFrame(client.right, client.bottom, height(toolbar), height(statusBar),
                                   editor_->settings.treeWidth);
  if (tree) MoveWindow(tree, layout.tree.x, layout.tree.y, layout.tree.width, layout.tree.height, TRUE);
  MoveWindow(handles_.mdiClient, layout.documents.x, layout.documents.y, layout.documents.width,
             layout.documents.height, TRUE);
}

void WrenFrame::close() {
  if (!documents_.closeAll()) return;  // a save question was cancelled
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(handles_.frame, &placement);
  EditorSettings& settings = editor_->settings;
  settings.windowState = static_cast<int32_t>(placement.showCmd);
  const RECT& r = placement.rcNormalPosition;
  settings.windowRect = {r.left, r.top, r.right, r.bottom};
  DestroyWindow(handles_.frame);
}

}  // namespace zede::wren
