/*
 * Shows a simulator session in a dialog and keeps the caller waiting in a message loop of its own
 * until the user closes it. Buttons and keys both end in command(), which acts on the session and
 * then has showState() redraw the views from it, so the controls hold no machine state of their
 * own. The window finds its WindowState through a pointer that init() stores before anything else.
 * showCode() records the address of each line it draws, and cursorAddress() turns the cursor's
 * line back into an address for "run to" and breakpoints.
 */
#include "sim_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "number_text.h"
#include "report.h"
#include "sim_ids.h"

// The module this code is linked into: the download DLL, whose resources
// hold the window's template.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace zede::downloaders {

namespace {

constexpr int kCodeLines = 16;
constexpr int kMemoryLines = 8;
// The list of port changes keeps the latest ones: a long run makes millions.
constexpr size_t kChangesShown = 500;

// Lives on the stack of runSimWindow(), which destroys the window before it returns; the window
// itself holds just a pointer to it.
struct WindowState {
  SimSession& session;
  HFONT fixed = nullptr;
  bool closed = false;
  uint32_t viewStart = 0;
  std::vector<uint32_t> lineAddresses;  // of the code view's lines
};

// Valid only once init() has stored the pointer; before that the slot is zero.
WindowState& stateOf(HWND window) { return *reinterpret_cast<WindowState*>(GetWindowLongPtrA(window, DWLP_USER)); }

void setText(HWND window, int id, const std::string& text) { SetDlgItemTextA(window, id, text.c_str()); }

std::string itemText(HWND window, int id) {
  char text[64] = "";
  GetDlgItemTextA(window, id, text, sizeof text);
  return text;
}

// Line feeds as an edit control wants them.
std::string forEdit(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Expects bare line feeds: a text that already has "\r\n" would get a second carriage return.
    // showCode() writes its own line ends and does not pass through here.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

int codeDigits(const sim::Core& core) {
  // The last address sets the width, not the size: 0x10000 units end at 0xFFFF. Four digits are
  // the least.
  return std::max(4, sim::hexDigitsFor(core.spaces().at(core.codeSpace()).size - 1));
}

// The view keeps its first line while the PC is on one of its upper lines,
// so that stepping moves the mark instead of the text.
void placeView(WindowState& state) {
  const uint32_t pc = state.session.core().pc();
  const auto& lines = state.lineAddresses;
  const auto at = std::find(lines.begin(), lines.end(), pc);
  // With 16 lines the PC may stand on indexes 0 to 12; from 13 on, or when no line starts at it,
  // as after a far jump or at the first drawing, the view starts anew at the PC.
  if (at == lines.end() || at - lines.begin() > kCodeLines - 4) state.viewStart = pc;
}

std::string codeLine(const WindowState& state, uint32_t address, const sim::Disassembly& instruction) {
  const sim::Core& core = state.session.core();
  const sim::SpaceInfo code = core.spaces().at(core.codeSpace());
  std::string bytes;
  // At most six units are printed, to keep the column narrow; the caller still advances by the
  // full length.
  for (uint32_t i = 0; i < instruction.length && i < 6; ++i)
    bytes += sim::unitText(core.peek(core.codeSpace(), address + i), code.unitBits);
  std::string line = state.session.breakpoints().count(address) ? "*" : " ";
  line += address == core.pc() ? ">" : " ";
  line += sim::hexText(address, codeDigits(core)).substr(2) + "  " + bytes;
  // Pads to column 22 but leaves at least two blanks: a line of 14 characters grows to 22, one of
  // 25 to 27.
  line.resize(std::max<size_t>(line.size() + 2, 22), ' ');
  line += instruction.text;
  if (const std::string source = state.session.sourceLine(address); !source.empty()) {
    line.resize(std::max<size_t>(line.size() + 2, 38), ' ');
    // For a source line of nothing but blanks the search gives npos, at which substr would throw;
    // the bound makes it an empty text.
    line += "; " + source.substr(std::min(source.find_first_not_of(" \t"), source.size()));
  }
  return line;
}

void showCode(HWND window, WindowState& state) {
  // Must come before the clear below, since it looks for the PC among the lines of the previous
  // drawing. With an empty list each step would move the PC to the top.
  placeView(state);
  const sim::Core& core = state.session.core();
  const uint32_t codeSize = core.spaces().at(core.codeSpace()).size;
  state.lineAddresses.clear();
  std::string text;
  // Stays 0 if no line starts at the PC, which can happen when the program has changed its own
  // code and the lines now fall differently.
  int pcLine = 0;
  uint32_t address = state.viewStart;
  for (int i = 0; i < kCodeLines && address < codeSize; ++i) {
    const sim::Disassembly instruction = core.disassemble(address);
    if (address == core.pc()) pcLine = i;
    state.lineAddresses.push_back(address);
    text += (i ? "\r\n" : "") + codeLine(state, address, instruction);
    // A length of 0 would disassemble the same address over and over.
    address += std::max<uint32_t>(instruction.length, 1);
  }
  setText(window, IDC_SIM_CODE, text);
  // The cursor starts on the PC's line.
  HWND code = GetDlgItem(window, IDC_SIM_CODE);
  // Equal start and end set the cursor without selecting text. As each redraw does this, "run to"
  // and the breakpoint command act on the PC's line until the user moves the cursor.
  const LRESULT start = SendMessageA(code, EM_LINEINDEX, WPARAM(pcLine), 0);
  SendMessageA(code, EM_SETSEL, WPARAM(start), LPARAM(start));
  SendMessageA(code, EM_SCROLLCARET, 0, 0);
  std::string source = state.session.sourceLine(core.pc());
  source.erase(0, std::min(source.find_first_not_of(" \t"), source.size()));
  setText(window, IDC_SIM_SOURCE,
          state.session.hasListing() ? "Source: " + (source.empty() ? std::string("(no line at this address)") : source)
                                     : "Source: no listing");
}

void showMemory(HWND window, const WindowState& state) {
  const sim::Core& core = state.session.core();
  const LRESULT space = SendDlgItemMessageA(window, IDC_SIM_SPACE, CB_GETCURSEL, 0, 0);
  const std::vector<sim::SpaceInfo> spaces = core.spaces();
  if (space < 0 || size_t(space) >= spaces.size()) return;
  uint64_t from = 0;
  sim::parseNumber(itemText(window, IDC_SIM_ADDRESS), from);
  const uint32_t size = spaces[space].size;
  // Rounds down to a multiple of 16 and keeps the last full line in reach: in a space of 0x10000,
  // 0x1234 becomes 0x1230 and 0xFFFFF becomes 0xFFF0.
  from = std::min<uint64_t>(from & ~uint64_t(15), size > 16 ? size - 16 : 0);
  // The end is inclusive: from 0x1230 the dump runs to 0x12AF, from 0xFFF0 to 0xFFFF. The 64-bit
  // sum cannot wrap near the top of a large space.
  sim::DumpRequest request{unsigned(space), uint32_t(from),
                           uint32_t(std::min<uint64_t>(from + 16 * kMemoryLines, size) - 1)};
  setText(window, IDC_SIM_MEMORY, forEdit(sim::dumpReport(core, request)));
}

void showState(HWND window, WindowState& state) {
  const sim::Core& core = state.session.core();
  const auto& last = state.session.last();
  // There is no last outcome before the first run and after a reset, so the status then says where
  // the program would start.
  std::string status = last ? sim::stopReport(core, *last)
                            : "ready at " + sim::hexText(core.pc(), codeDigits(core)) + ", " +
                                  std::to_string(core.cycles()) + " cycles";
  setText(window, IDC_SIM_STATUS, core.cpuName() + ": " + status);
  setText(window, IDC_SIM_REGISTERS, forEdit(sim::registerReport(core)));
  showCode(window, state);
  showMemory(window, state);
  std::string ports;
  for (const auto& [name, value] : core.portValues()) ports += (ports.empty() ? "" : "\r\n") + name + "=" + sim::hexText(value, 2);
  setText(window, IDC_SIM_PORTS, ports.empty() ? "no ports" : ports);
  const auto& changes = core.portChanges();
  // Of 1200 changes, 700 to 1199 are shown; up to 500, all of them.
  const size_t first = changes.size() > kChangesShown ? changes.size() - kChangesShown : 0;
  setText(window, IDC_SIM_CHANGES,
          forEdit(sim::portChangeReport(std::vector<sim::PortChange>(changes.begin() + first, changes.end()))));
  HWND list = GetDlgItem(window, IDC_SIM_CHANGES);
  // Scrolling by the whole line count overshoots, and the edit control stops at its end, so the
  // newest change is in view.
  SendMessageA(list, EM_LINESCROLL, 0, SendMessageA(list, EM_GETLINECOUNT, 0, 0));
}

// The address of the code view's line that holds the cursor.
bool cursorAddress(HWND window, const WindowState& state, uint32_t& address) {
  HWND code = GetDlgItem(window, IDC_SIM_CODE);
  DWORD start = 0;
  SendMessageA(code, EM_GETSEL, WPARAM(&start), 0);
  const LRESULT line = SendMessageA(code, EM_LINEFROMCHAR, WPARAM(start), 0);
  if (line < 0 || size_t(line) >= state.lineAddresses.size()) return false;
  address = state.lineAddresses[line];
  return true;
}

void init(HWND window, WindowState& state) {
  // Comes first because setting the address text below can send EN_CHANGE at once, and windowProc
  // then reads the state.
  SetWindowLongPtrA(window, DWLP_USER, LONG_PTR(&state));
  // The views in the editor's fixed-pitch font, at the dialog font's height.
  LOGFONTA font{};
  GetObjectA(HFONT(SendMessageA(window, WM_GETFONT, 0, 0)), sizeof font, &font);
  lstrcpynA(font.lfFaceName, "Courier New", LF_FACESIZE);
  font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  font.lfWeight = FW_NORMAL;
  state.fixed = CreateFontIndirectA(&font);
  for (int id : {IDC_SIM_CODE, IDC_SIM_MEMORY, IDC_SIM_CHANGES, IDC_SIM_REGISTERS, IDC_SIM_PORTS})
    SendDlgItemMessageA(window, id, WM_SETFONT, WPARAM(state.fixed), FALSE);
  // showMemory() uses the selected index as the index into spaces(), so the entries have to stay
  // in this order; a sorted box would show the wrong space.
  for (const sim::SpaceInfo& space : state.session.core().spaces())
    SendDlgItemMessageA(window, IDC_SIM_SPACE, CB_ADDSTRING, 0, LPARAM(space.name.c_str()));
  SendDlgItemMessageA(window, IDC_SIM_SPACE, CB_SETCURSEL, 0, 0);
  SendDlgItemMessageA(window, IDC_SIM_ADDRESS, EM_LIMITTEXT, 12, 0);
  setText(window, IDC_SIM_ADDRESS, sim::hexText(0, 4));
  state.viewStart = state.session.core().pc();
  showState(window, state);
  // The focus on a button, so that no view starts with all its text
  // selected.
  SetFocus(GetDlgItem(window, IDC_SIM_STEP));
}

// A sent message is handled inside GetMessage, which would not return to
// see the flag: a posted one wakes it.
void close(HWND window, WindowState& state) {
  state.closed = true;
  PostMessageA(window, WM_NULL, 0, 0);
}

void command(HWND window, WindowState& state, int id) {
  SimSession& session = state.session;
  uint32_t address;
  HCURSOR before = nullptr;
  switch (id) {
    case IDC_SIM_RUN:
      // The run happens on this thread, so the window handles no messages until it stops.
      before = SetCursor(LoadCursor(nullptr, IDC_WAIT));
      session.run();
      SetCursor(before);
      break;
    case IDC_SIM_STEP: session.step(); break;
    case IDC_SIM_STEP_OVER: session.stepOver(); break;
    case IDC_SIM_RUN_TO:
      if (!cursorAddress(window, state, address)) return;
      session.runTo(address);
      break;
    case IDC_SIM_BREAK:
      if (!cursorAddress(window, state, address)) return;
      session.toggleBreakpoint(address);
      break;
    case IDC_SIM_RESET: session.reset(); break;
    case IDCANCEL: return close(window, state);
    default: return;
  }
  showState(window, state);
}

INT_PTR CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // FALSE keeps the focus that init() has set; TRUE would let the dialog manager choose.
    case WM_INITDIALOG: init(window, *reinterpret_cast<WindowState*>(lParam)); return FALSE;
    case WM_COMMAND:
      if ((LOWORD(wParam) == IDC_SIM_ADDRESS && HIWORD(wParam) == EN_CHANGE) ||
          (LOWORD(wParam) == IDC_SIM_SPACE && HIWORD(wParam) == CBN_SELCHANGE)) {
        showMemory(window, stateOf(window));
        return TRUE;
      }
      // Other notifications, such as those from the views as they are refilled, must not reach
      // command().
      if (HIWORD(wParam) == BN_CLICKED) command(window, stateOf(window), LOWORD(wParam));
      return TRUE;
    case WM_CLOSE: close(window, stateOf(window)); return TRUE;
    default: return FALSE;
  }
}

// The keys of the editor's other windows, wherever the focus is in this one.
struct Key {
  WPARAM key;
  int command;
};
constexpr Key kKeys[] = {
    {VK_F5, IDC_SIM_RUN}, {VK_F10, IDC_SIM_STEP_OVER}, {VK_F11, IDC_SIM_STEP},
    {VK_F9, IDC_SIM_BREAK}, {VK_ESCAPE, IDCANCEL},
};

bool handledKey(HWND window, const MSG& message) {
  // F10 arrives as WM_SYSKEYDOWN, the other keys as WM_KEYDOWN.
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  // The loop fetches messages for all windows of the thread, so keys meant for others are passed
  // on.
  if (message.hwnd != window && !IsChild(window, message.hwnd)) return false;
  for (const Key& key : kKeys) {
    if (key.key != message.wParam) continue;
    command(window, stateOf(window), key.command);
    return true;
  }
  return false;
}

}  // namespace

// False when the window cannot be opened or the program has faulted; closing it without a fault
// counts as success.
bool runSimWindow(HWND owner, SimSession& session) {
  WindowState state{session, nullptr, false, 0, {}};
  HWND window = CreateDialogParamA(reinterpret_cast<HINSTANCE>(&__ImageBase), MAKEINTRESOURCEA(IDD_SIM_WINDOW), owner,
                                   windowProc, LPARAM(&state));
  if (!window) {
    MessageBoxA(owner, "The simulator's window could not be opened.", "Simulator", MB_OK | MB_ICONERROR);
    return false;
  }
  // Modal over the owner, as a dialog box is, with the keys above.
  const bool ownerWasEnabled = owner && !EnableWindow(owner, FALSE);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  bool quit = false;
  MSG message;
  while (!state.closed) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got <= 0) {
      quit = got == 0;
      break;
    }
    // The keys go first, since IsDialogMessage would otherwise handle Escape itself.
    if (handledKey(window, message) || IsDialogMessageA(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  // The owner is enabled before the window goes; otherwise Windows would activate some other
  // window. An owner that was already disabled stays so.
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  DestroyWindow(window);
  // Controls do not own the font set on them, so it is deleted after they are gone.
  DeleteObject(state.fixed);
  // This loop has swallowed WM_QUIT, so it is posted again for the caller's loop.
  if (quit) PostQuitMessage(int(message.wParam));
  return !session.faulted();
}

}  // namespace zede::downloaders
