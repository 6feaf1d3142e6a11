// A small program that opens one document in one WrenEditor window, with a
// status bar and the editing keys, so that the window can be used and
// looked at before the frame exists.
//
//   wren_editor_host [--no-folio] [--eol] [--eof] [--wrap] [file]
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "open_documents.h"
#include "wren_editor.h"

namespace {

using namespace zede::wren;

// Runs a host window around a status bar and one document window, handing size, focus and commands
// on to the document window. WinMain keeps a single HostFrame that the window procedure reaches
// through the host's user data and the document window's side through setFrame. Until its editor
// handle is filled in, the procedure drops those messages, so WinMain calls layout itself once
// both children exist.
constexpr char kHostClass[] = "WrenEditorHost";

// The host window's two children; the frame the document window tells.
class HostFrame : public EditorFrame {
 public:
  // SendMessage returns only after the status bar has handled the text, so the pointer into `text`
  // need not outlive the call.
  void setStatusText(int part, const std::string& text) override {
    SendMessageA(status, SB_SETTEXTA, part, reinterpret_cast<LPARAM>(text.c_str()));
  }
  HWND status = nullptr;
  HWND editor = nullptr;
};

void layout(HWND frame, const HostFrame& host) {
  RECT client, status;
  GetClientRect(frame, &client);
  // A status bar answers WM_SIZE by fitting itself to its parent's bottom edge, whatever the
  // parameters. This must come before its height is read.
  SendMessageA(host.status, WM_SIZE, 0, 0);
  GetWindowRect(host.status, &status);
  int statusHeight = status.bottom - status.top;
  // Right edges, not widths: the parts span 0 to 120, 120 to 320, and 320 to the window's border
  // (-1).
  int parts[3] = {120, 320, -1};
  SendMessageA(host.status, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(parts));
  MoveWindow(host.editor, 0, 0, client.right, client.bottom - statusHeight, TRUE);
}

LRESULT CALLBACK hostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages that arrive before WM_NCCREATE find no HostFrame, hence the null check below. This
  // one still goes on to DefWindowProc, whose result lets creation continue.
  if (message == WM_NCCREATE)
    SetWindowLongPtrA(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
  auto* host = reinterpret_cast<HostFrame*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  HWND gEditor = host ? host->editor : nullptr;
  switch (message) {
    case WM_SIZE:
      if (gEditor) layout(window, *host);
      return 0;
    case WM_SETFOCUS:
      if (gEditor) SetFocus(gEditor);
      return 0;
    case WM_COMMAND:
      if (gEditor) return SendMessageA(gEditor, message, wParam, lParam);
      return 0;
    case WM_CLOSE:
      // The document window asks about unsaved changes first.
      if (gEditor && !DestroyWindow(gEditor)) return 0;
      // The host outlives a document window that is still there; it goes only after its child.
      if (gEditor && IsWindow(gEditor)) return 0;
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// FVIRTKEY matches key codes, so Caps Lock makes no difference. The caller destroys the table.
HACCEL editingKeys() {
  ACCEL keys[] = {
      {FCONTROL | FVIRTKEY, 'S', kCommandSave},  {FCONTROL | FVIRTKEY, 'Z', kCommandUndo},
      {FCONTROL | FVIRTKEY, 'X', kCommandCut},   {FCONTROL | FVIRTKEY, 'C', kCommandCopy},
      {FCONTROL | FVIRTKEY, 'V', kCommandPaste}, {FCONTROL | FVIRTKEY, 'F', kCommandFind},
      {FCONTROL | FVIRTKEY, 'H', kCommandReplace},
  };
  return CreateAcceleratorTableA(keys, sizeof keys / sizeof keys[0]);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  InitCommonControls();
  RenderSettings settings;
  EditingModes modes;
  LanguageRegistry languages;
  OpenDocuments documents(languages);
  std::string path;
  for (int i = 1; i < __argc; ++i) {
    std::string argument = __argv[i];
    if (argument == "--no-folio") settings.folioWysiwyg = false;
    else if (argument == "--eol") settings.displayEol = true;
    else if (argument == "--eof") settings.displayEof = true;
    else if (argument == "--wrap") settings.editWordWrap = true;
    else path = argument;
  }
  EditorWindows windows(documents, settings, modes);
  if (!windows.registerClass(instance)) return 1;
  HostFrame frame;
  windows.setFrame(&frame);

  Document* document = nullptr;
  if (!path.empty()) {
    document = documents.open(path);
    if (!document) {
      MessageBoxA(nullptr, ("Cannot open " + path).c_str(), "Error", MB_OK | MB_ICONERROR);
      return 1;
    }
  } else {
    document = &documents.create();
    documents.setLanguage(*document, 0);
  }

  WNDCLASSA type{};
  type.lpfnWndProc = hostProcedure;
  type.hInstance = instance;
  type.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // Win32 takes a system colour as a class brush when it is given as its index plus one.
  type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  type.lpszClassName = kHostClass;
  RegisterClassA(&type);
  HWND host = CreateWindowA(kHostClass, "Wren", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            CW_USEDEFAULT, CW_USEDEFAULT, 900, 640, nullptr, nullptr, instance,
                            &frame);
  frame.status = CreateWindowA(STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, host, nullptr,
                               instance, nullptr);
  DocumentWindowCreation creation{document, &windows};
  frame.editor = CreateWindowA(kEditorClassName, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                               0, 0, 0, 0, host, nullptr, instance, &creation);
  SetWindowTextA(host, ("Wren - " + document->name()).c_str());
  layout(host, frame);
  ShowWindow(host, show);
  SetFocus(frame.editor);

  HACCEL keys = editingKeys();
  MSG message;
  // Ends on WM_QUIT (0) and on an error (-1) alike.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    HWND find = windows.findDialog();
    // The find dialog comes before the accelerators, so that Ctrl+V typed in it pastes there and
    // not into the document.
    if (find && IsDialogMessageA(find, &message)) continue;
    if (TranslateAcceleratorA(host, keys, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  DestroyAcceleratorTable(keys);
  return 0;
}
