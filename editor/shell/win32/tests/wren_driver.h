#pragma once
// Drives a Wren.exe started as a process of its own: finds its windows,
// reads its controls across the process boundary and answers its boxes.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace wren_driver {

// How long to wait for what a started program does.
DWORD longestWait();
// Polls until `ready` holds or the longest wait has passed.
bool waitFor(const std::function<bool()>& ready, DWORD milliseconds = 0);

// Removes HKCU\Software\Keldane\Wren: every start of a case begins as a
// first start unless the case wrote values itself.
void deleteSettingsKey();
bool readNumberValue(const char* name, DWORD& value);
bool readTextValue(const char* name, std::string& value);
bool hasValue(const char* name);
void writeNumberValue(const char* name, DWORD value);
void writeTextValue(const char* name, const std::string& value);
void writeBlockValue(const char* name, const void* bytes, DWORD size);

class WrenProcess {
 public:
  // arguments: the command line after the program's name; creationFlags as
  // CreateProcess takes them (DETACHED_PROCESS: started without a console,
  // as a desktop launcher starts it).
  WrenProcess(const std::string& program, const std::string& arguments, DWORD creationFlags = 0);
  ~WrenProcess();
  WrenProcess(const WrenProcess&) = delete;
  WrenProcess& operator=(const WrenProcess&) = delete;

  bool started() const { return process_ != nullptr; }
  DWORD id() const { return id_; }
  // Waits for the end; returns its exit code, or STILL_ACTIVE on time-out.
  DWORD waitForExit(DWORD milliseconds = 0);

  // The visible WrenFrame of this process.
  HWND waitForFrame();
  HWND frame() const { return frame_; }
  HWND child(int id) const { return GetDlgItem(frame_, id); }
  // A top-level window of this process with this caption.
  HWND waitForWindow(const std::string& caption, DWORD milliseconds = 0);
  HWND findWindow(const std::string& caption) const;
  // The document window titled `title` (exactly), or null.
  HWND documentWindow(const std::string& title) const;
  std::vector<std::string> documentTitles() const;

  // The text of status bar part `part`.
  std::string statusText(int part) const;

  struct TreeNode {
    std::string text;
    int depth;
    LPARAM data;
    bool expanded;
    HTREEITEM handle;
  };
  // The node at that path, or null.
  HTREEITEM treeItem(const std::string& path) const;
  // The path of the tree's selected node ("" when none).
  std::string selectedTreePath() const;
  std::vector<TreeNode> treeNodes() const;
  // "document/category/item" paths of every node, for messages and finds.
  std::vector<std::string> treePaths() const;
  bool hasTreePath(const std::string& path) const;
  // The tree's width in pixels.
  int treeWidth() const;
  // The rectangle of a node's text, in the tree's client pixels.
  RECT treeTextRect(HTREEITEM item) const;
  // The text of the visible tooltip window of this process, or "".
  std::string tooltipText() const;

  // The caret of the Wren thread: its window and its rectangle as the
  // window gave it (in the units of its device context); false when no
  // window of it has one.
  bool caret(HWND& window, RECT& rectangle) const;

  // Puts the frame above every other window of the display (other test
  // programs share it) and in the foreground, for what is read off the
  // screen and for keys.
  void raise() const;
  // Presses the keys in order, then lets them go in reverse order, through
  // the keyboard of the display: to the foreground window, as a user's.
  void pressKeys(std::initializer_list<WORD> keys) const;
  // Posts the characters to the window, as the keyboard would.
  static void typeInto(HWND window, const std::string& text);

  // The texts of a box's static controls, joined by line feeds.
  static std::string boxText(HWND box);
  static void press(HWND box, int button);

 private:
  HANDLE process_ = nullptr;
  HANDLE thread_ = nullptr;
  DWORD id_ = 0;
  HWND frame_ = nullptr;
};

// What the screen shows of a window's client area, pixel by pixel.
class ScreenShot {
 public:
  explicit ScreenShot(HWND window);
  int width() const { return width_; }
  int height() const { return height_; }
  COLORREF at(int x, int y) const;  // client pixels
  // Pixels of that colour inside the rectangle (client pixels).
  int count(COLORREF colour, const RECT& within) const;
  // A 24-bit BMP file, for a person to look at.
  bool save(const std::string& path) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<unsigned char> pixels_;  // bottom-up BGR rows, 4-byte aligned
};

// "Z:\..." for a path of this machine's file system; the others as they are.
std::string windowsPath(const std::string& path);
bool copyFolder(const std::string& from, const std::string& to);
bool writeFile(const std::string& path, const std::string& bytes);
bool readFile(const std::string& path, std::string& bytes);

}  // namespace wren_driver
