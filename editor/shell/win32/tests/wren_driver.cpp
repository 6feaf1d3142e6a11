/*
 * Drives a running Wren from a second process: it starts the program, finds its windows, reads its
 * controls, sends input and looks at the pixels on the screen. WrenProcess tells its own windows
 * from those of other instances by the process id, and waitForFrame fills the frame handle that
 * caret, raise and pressKeys work on. Waiting for windows goes through waitFor, which polls a
 * condition up to a time limit. Controls that answer through pointers are read by way of a
 * RemoteBlock. Helpers beside it prepare and inspect the registry settings, folders and files of a
 * test.
 */
#include "wren_driver.h"

#include <shlobj.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace wren_driver {
namespace {

constexpr char kSettingsKey[] = "Software\\Keldane\\Wren";

// Memory in the driven process, for the controls whose messages carry
// pointers.
class RemoteBlock {
 public:
  // The system doesn't carry the structures of common control messages across processes, so their
  // buffers must lie in the process that owns the control. If either step fails address_ stays
  // null, which valid, read and write report.
  RemoteBlock(DWORD processId, size_t size) : size_(size) {
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (process_) address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
  }
  ~RemoteBlock() {
    // The memory is freed through the process handle, so it goes before the handle is closed.
    // MEM_RELEASE requires a size of 0.
    if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  char* at(size_t offset) const { return static_cast<char*>(address_) + offset; }
  bool write(size_t offset, const void* bytes, size_t count) const {
    SIZE_T done = 0;
    // A partial copy counts as a failure.
    return address_ && WriteProcessMemory(process_, at(offset), bytes, count, &done) && done == count;
  }
  bool read(size_t offset, void* bytes, size_t count) const {
    SIZE_T done = 0;
    return address_ && ReadProcessMemory(process_, at(offset), bytes, count, &done) && done == count;
  }
  bool valid() const { return address_ != nullptr; }

 private:
  HANDLE process_ = nullptr;
  void* address_ = nullptr;
  size_t size_;
};

struct WindowSearch {
  DWORD processId;
  std::string caption;
  HWND found = nullptr;
};

BOOL CALLBACK matchCaption(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<WindowSearch*>(lParam);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // Returning TRUE goes on to the next window and FALSE ends the search. Hidden windows and those
  // of other processes are passed over.
  if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  if (search->caption != text) return TRUE;
  search->found = window;
  return FALSE;
}

BOOL CALLBACK collectStatics(HWND window, LPARAM lParam) {
  char type[32] = {};
  GetClassNameA(window, type, sizeof type);
  if (lstrcmpiA(type, "Static") != 0) return TRUE;
  char text[2048] = {};
  GetWindowTextA(window, text, sizeof text);
  auto* joined = reinterpret_cast<std::string*>(lParam);
  // Statics without text, such as a box's icon, add no empty line.
  if (text[0] == '\0') return TRUE;
  if (!joined->empty()) *joined += '\n';
  *joined += text;
  return TRUE;
}

// Doesn't create the key: without it the readers report false. writeValue is the one that makes
// it.
HKEY openSettings() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ | KEY_WRITE, &key) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

}  // namespace

// An unset, unreadable, zero or negative value gives 30 seconds; "5000" gives 5000 milliseconds.
DWORD longestWait() {
  const char* text = std::getenv("ZEDE_TEST_WAIT_MS");
  long value = text ? std::strtol(text, nullptr, 10) : 0;
  return value > 0 ? static_cast<DWORD>(value) : 30000;
}

// Zero milliseconds stands for longestWait. The condition is tried before the clock, so it runs at
// least once.
bool waitFor(const std::function<bool()>& ready, DWORD milliseconds) {
  DWORD limit = milliseconds ? milliseconds : longestWait();
  DWORD start = GetTickCount();
  for (;;) {
    if (ready()) return true;
    // The unsigned difference survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 it is 32.
    if (GetTickCount() - start > limit) return false;
    Sleep(10);
  }
}

void deleteSettingsKey() { RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsKey); }

bool readNumberValue(const char* name, DWORD& value) {
  HKEY key = openSettings();
  if (!key) return false;
  DWORD type = 0, size = sizeof value;
  bool found = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) ==
                   ERROR_SUCCESS &&
               type == REG_DWORD;
  RegCloseKey(key);
  return found;
}

bool readTextValue(const char* name, std::string& value) {
  HKEY key = openSettings();
  if (!key) return false;
  char text[1024] = {};
  // The byte held back keeps the text terminated. A value too long for the buffer makes the query
  // fail and reads as not found.
  DWORD type = 0, size = sizeof text - 1;
  bool found = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) ==
                   ERROR_SUCCESS &&
               type == REG_SZ;
  RegCloseKey(key);
  if (found) value = text;
  return found;
}

bool hasValue(const char* name) {
  HKEY key = openSettings();
  if (!key) return false;
  // With no buffers asked for, the query only tells whether the value exists, whatever its type.
  bool found = RegQueryValueExA(key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  RegCloseKey(key);
  return found;
}

namespace {

void writeValue(const char* name, DWORD type, const void* bytes, DWORD size) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return;
  RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(bytes), size);
  RegCloseKey(key);
}

}  // namespace

void writeNumberValue(const char* name, DWORD value) { writeValue(name, REG_DWORD, &value, sizeof value); }

void writeTextValue(const char* name, const std::string& value) {
  // A registry string's size includes its terminating null.
  writeValue(name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

void writeBlockValue(const char* name, const void* bytes, DWORD size) {
  writeValue(name, REG_BINARY, bytes, size);
}

WrenProcess::WrenProcess(const std::string& program, const std::string& arguments, DWORD creationFlags) {
  // The quotes keep a path with spaces in one piece: C:\My Wren\wren.exe with a.asm gives "C:\My
  // Wren\wren.exe" a.asm. The arguments are passed on as they are, so the caller quotes its own.
  std::string line = "\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments);
  std::vector<char> buffer(line.begin(), line.end());
  buffer.push_back('\0');
  // Set in the driver's own environment, which the new process inherits because CreateProcessA
  // gets no block of its own.
  SetEnvironmentVariableA("ZEDE_WREN_SPLASH_MS", "0");
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  std::string directory = program.substr(0, program.find_last_of('\\'));
  if (!CreateProcessA(program.c_str(), buffer.data(), nullptr, nullptr, FALSE, creationFlags, nullptr,
                      directory.c_str(), &startup, &info))
    return;
  process_ = info.hProcess;
  thread_ = info.hThread;
  id_ = info.dwProcessId;
}

WrenProcess::~WrenProcess() {
  if (!process_) return;
  // A wait of 0 only asks whether the process is still running.
  if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
    // A failed case may leave boxes open; the next case needs the mutex free.
    TerminateProcess(process_, 99);
    // TerminateProcess returns before the process is gone, so its end is awaited for up to five
    // seconds.
    WaitForSingleObject(process_, 5000);
  }
  CloseHandle(thread_);
  CloseHandle(process_);
}

// STILL_ACTIVE comes back both when the time ran out and when the process never started.
DWORD WrenProcess::waitForExit(DWORD milliseconds) {
  if (!process_) return STILL_ACTIVE;
  WaitForSingleObject(process_, milliseconds ? milliseconds : longestWait());
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_, &code);
  return code;
}

HWND WrenProcess::waitForFrame() {
  waitFor([this] {
    for (HWND window = FindWindowExA(nullptr, nullptr, "WrenFrame", nullptr); window;
         window = FindWindowExA(nullptr, window, "WrenFrame", nullptr)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      // Other instances may have frames of the same class, so the owner is compared. A hidden
      // frame doesn't count: start shows it only near its end.
      if (owner == id_ && IsWindowVisible(window)) {
        frame_ = window;
        return true;
      }
    }
    return false;
  });
  return frame_;
}

HWND WrenProcess::findWindow(const std::string& caption) const {
  WindowSearch search{id_, caption};
  EnumWindows(matchCaption, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WrenProcess::waitForWindow(const std::string& caption, DWORD milliseconds) {
  HWND found = nullptr;
  waitFor([&] { return (found = findWindow(caption)) != nullptr; }, milliseconds);
  return found;
}

HWND WrenProcess::documentWindow(const std::string& title) const {
  HWND client = child(3244);
  for (HWND window = FindWindowExA(client, nullptr, "WrenEditor", nullptr); window;
       window = FindWindowExA(client, window, "WrenEditor", nullptr)) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    if (title == text) return window;
  }
  return nullptr;
}

// The titles come in Z order, the topmost document window first.
std::vector<std::string> WrenProcess::documentTitles() const {
  std::vector<std::string> titles;
  HWND client = child(3244);
  for (HWND window = FindWindowExA(client, nullptr, "WrenEditor", nullptr); window;
       window = FindWindowExA(client, window, "WrenEditor", nullptr)) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    titles.push_back(text);
  }
  return titles;
}

std::string WrenProcess::statusText(int part) const {
  HWND status = child(4000);
  RemoteBlock block(id_, 512);
  if (!status || !block.valid()) return "<no status bar>";
  SendMessageA(status, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(block.at(0)));
  char text[512] = {};
  // The read stops one byte short of the zeroed array, so the text stays terminated, and a failed
  // read gives an empty one.
  block.read(0, text, sizeof text - 1);
  return text;
}

std::vector<WrenProcess::TreeNode> WrenProcess::treeNodes() const {
  std::vector<TreeNode> nodes;
  HWND tree = child(4002);
  // The block holds the item structure followed by 512 bytes for its text. The structure is copied
  // as this program lays it out, so the driver and Wren must have the same pointer size.
  RemoteBlock block(id_, sizeof(TVITEMA) + 512);
  if (!tree || !block.valid()) return nodes;
  // Lists a node, then its children, then its next sibling. treePaths relies on this order.
  std::function<void(HTREEITEM, int)> walk = [&](HTREEITEM item, int depth) {
    for (; item; item = reinterpret_cast<HTREEITEM>(
                     SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
      TVITEMA entry{};
      entry.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE | TVIF_HANDLE;
      entry.hItem = item;
      entry.stateMask = TVIS_EXPANDED;
      // An address in the driven process, where the control writes the text; it must not be used
      // directly here.
      entry.pszText = block.at(sizeof(TVITEMA));
      entry.cchTextMax = 512;
      block.write(0, &entry, sizeof entry);
      SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(block.at(0)));
      block.read(0, &entry, sizeof entry);
      char text[512] = {};
      block.read(sizeof(TVITEMA), text, sizeof text - 1);
      nodes.push_back({text, depth, entry.lParam, (entry.state & TVIS_EXPANDED) != 0, item});
      walk(reinterpret_cast<HTREEITEM>(
               SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item))),
           depth + 1);
    }
  };
  walk(reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)), 0);
  return nodes;
}

std::vector<std::string> WrenProcess::treePaths() const {
  std::vector<std::string> paths, stack;
  for (const TreeNode& node : treeNodes()) {
    // Cutting the stack to the node's depth drops the branch that was left. After a, Errors, x at
    // depths 0, 1, 2 the path is a/Errors/x; a following b at depth 0 empties the stack and gives
    // b.
    stack.resize(node.depth);
    stack.push_back(node.text);
    std::string path;
    for (const std::string& part : stack) path += (path.empty() ? "" : "/") + part;
    paths.push_back(path);
  }
  return paths;
}

HTREEITEM WrenProcess::treeItem(const std::string& path) const {
  std::vector<TreeNode> nodes = treeNodes();
  // treePaths walks the tree a second time, and the tree may have changed in between, so the loop
  // is bounded by both lists.
  std::vector<std::string> paths = treePaths();
  for (size_t i = 0; i < nodes.size() && i < paths.size(); ++i)
    if (paths[i] == path) return nodes[i].handle;
  return nullptr;
}

std::string WrenProcess::selectedTreePath() const {
  auto selected = reinterpret_cast<HTREEITEM>(SendMessageA(child(4002), TVM_GETNEXTITEM, TVGN_CARET, 0));
  std::vector<TreeNode> nodes = treeNodes();
  std::vector<std::string> paths = treePaths();
  for (size_t i = 0; i < nodes.size() && i < paths.size(); ++i)
    if (nodes[i].handle == selected) return paths[i];
  return "";
}

bool WrenProcess::hasTreePath(const std::string& path) const {
  for (const std::string& found : treePaths())
    if (found == path) return true;
  return false;
}

int WrenProcess::treeWidth() const {
  RECT box{};
  GetWindowRect(child(4002), &box);
  return box.right - box.left;
}

RECT WrenProcess::treeTextRect(HTREEITEM item) const {
  RECT rect{};
  RemoteBlock block(id_, sizeof rect);
  // TVM_GETITEMRECT takes the item in the rectangle it fills.
  *reinterpret_cast<HTREEITEM*>(&rect) = item;
  if (!block.write(0, &rect, sizeof rect)) return RECT{};
  // TRUE asks for the text's rectangle rather than the whole row's, in the tree's client
  // coordinates. The message fails for an item that isn't visible, such as one under a collapsed
  // parent, and the result is then empty.
  if (!SendMessageA(child(4002), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(block.at(0)))) return RECT{};
  block.read(0, &rect, sizeof rect);
  return rect;
}

std::string WrenProcess::tooltipText() const {
  for (HWND window = FindWindowExA(nullptr, nullptr, "tooltips_class32", nullptr); window;
       window = FindWindowExA(nullptr, window, "tooltips_class32", nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != id_ || !IsWindowVisible(window)) continue;
    char text[1024] = {};
    // GetWindowTextA wouldn't ask a control in another process for its text, so the message is
    // sent outright. The system carries WM_GETTEXT across processes, so a local buffer will do.
    SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
  }
  return "";
}

std::string WrenProcess::boxText(HWND box) {
  std::string joined;
  EnumChildWindows(box, collectStatics, reinterpret_cast<LPARAM>(&joined));
  return joined;
}

void WrenProcess::press(HWND box, int button) {
  // Posted, not sent: a button whose handling opens another box would otherwise hold the driver
  // until that box closes.
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
}

bool WrenProcess::caret(HWND& window, RECT& rectangle) const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // The caret belongs to the thread that owns the window, so Wren's own GUI thread is asked. The
  // rectangle is in the client coordinates of the window returned with it.
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(frame_, nullptr), &info) || !info.hwndCaret) return false;
  window = info.hwndCaret;
  rectangle = info.rcCaret;
  return true;
}

void WrenProcess::raise() const {
  // Topmost keeps other windows from covering the frame in a screenshot. The foreground matters
  // because SendInput goes to whichever window has it.
  SetWindowPos(frame_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(frame_);
}

void WrenProcess::pressKeys(std::initializer_list<WORD> keys) const {
  raise();
  std::vector<INPUT> inputs;
  for (WORD key : keys) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    inputs.push_back(input);
  }
  // Keys are released in reverse order: Ctrl and S give Ctrl down, S down, S up, Ctrl up. One
  // SendInput call for the whole list keeps other input from slipping in between.
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = *key;
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void WrenProcess::typeInto(HWND window, const std::string& text) {
  // The cast keeps bytes above 127 positive: 0xE9 arrives as 233 instead of a sign-extended value.
  for (char c : text) PostMessageA(window, WM_CHAR, static_cast<unsigned char>(c), 0);
}

// Copies from the screen, not from the window, so whatever covers the client area is in the
// picture too.
ScreenShot::ScreenShot(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  width_ = client.right;
  height_ = client.bottom;
  // An empty client area leaves no pixels, and at then answers CLR_INVALID everywhere.
  if (width_ <= 0 || height_ <= 0) return;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width_;
  // A positive height stores the rows bottom-up, which at allows for and save writes unchanged.
  info.bmiHeader.biHeight = height_;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width_, height_, screen, origin.x, origin.y, SRCCOPY);
  // GDI may still hold the copy in its batch; the bits are read directly below, so it has to be
  // finished first.
  GdiFlush();
  // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and the row 16.
  size_t row = (static_cast<size_t>(width_) * 3 + 3) & ~static_cast<size_t>(3);
  const unsigned char* first = static_cast<const unsigned char*>(bits);
  // The pixels are copied out now because deleting the bitmap frees the memory they lie in.
  pixels_.assign(first, first + row * static_cast<size_t>(height_));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

COLORREF ScreenShot::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  size_t row = (static_cast<size_t>(width_) * 3 + 3) & ~static_cast<size_t>(3);
  // The top line is the last row stored: with a height of 100, y = 0 reads row 99. The bytes lie
  // in the order blue, green, red.
  const unsigned char* pixel = &pixels_[row * static_cast<size_t>(height_ - 1 - y) + static_cast<size_t>(x) * 3];
  return RGB(pixel[2], pixel[1], pixel[0]);
}

// The right and bottom edges are left out. Points outside the picture give CLR_INVALID, which no
// RGB colour equals.
int ScreenShot::count(COLORREF colour, const RECT& within) const {
  int found = 0;
  for (int y = within.top; y < within.bottom; ++y)
    for (int x = within.left; x < within.right; ++x) found += at(x, y) == colour;
  return found;
}

bool ScreenShot::save(const std::string& path) const {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width_;
  header.biHeight = height_;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(pixels_.size());
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  // The pixels begin after the two headers, 14 + 40 = 54 bytes into the file.
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + header.biSizeImage;
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
  bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
  bytes.append(pixels_.begin(), pixels_.end());
  return writeFile(path, bytes);
}

// /home/a.asm becomes Z:\home\a.asm, as Wine maps the root folder to Z: by default. Paths that
// don't start with a slash pass unchanged.
std::string windowsPath(const std::string& path) {
  if (path.empty() || path[0] != '/') return path;
  std::string converted = "Z:" + path;
  for (char& c : converted)
    if (c == '/') c = '\\';
  return converted;
}

namespace {

// Empties the folder first, depth first, because RemoveDirectoryA only removes an empty one.
void removeFolder(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::string name = found.cFileName;
      // Following these two entries would lead back into this folder and up into its parent.
      if (name == "." || name == "..") continue;
      std::string path = folder + "\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) removeFolder(path);
      else DeleteFileA(path.c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

bool copyInto(const std::string& from, const std::string& to) {
  if (!CreateDirectoryA(to.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((from + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool copied = true;
  do {
    std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    std::string source = from + "\\" + name, target = to + "\\" + name;
    // The copy stands before the && so that it runs even after an earlier failure; one failure
    // still makes the whole result false.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) copied = copyInto(source, target) && copied;
    else copied = CopyFileA(source.c_str(), target.c_str(), FALSE) && copied;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return copied;
}

}  // namespace

bool copyFolder(const std::string& from, const std::string& to) {
  // The old target goes first, so no file of an earlier copy is left among the new ones.
  removeFolder(to);
  std::string parent = to.substr(0, to.find_last_of('\\'));
  // CreateDirectoryA makes only the last level of a path, so missing parents are created here.
  SHCreateDirectoryExA(nullptr, parent.c_str(), nullptr);
  return copyInto(from, to);
}

bool writeFile(const std::string& path, const std::string& bytes) {
  // Binary mode keeps line ends as given, and an existing file is replaced.
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

bool readFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  // A file that can't be opened leaves bytes as they were.
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  bytes = text.str();
  return true;
}

}  // namespace wren_driver
