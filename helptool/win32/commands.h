#pragma once
// The window's commands as one table: menus, tool bar, accelerators and
// hints are all built from it.
#include <windows.h>

#include <string>

class MainWindow;

enum class Shown { Always, Never, WhilePageShown };

struct Command {
  int id;          // also the string id of its caption; its hint is id + HINT_OFFSET
  int menu;        // index in the menu bar
  bool separatorBefore;
  Shown inMenu;
  int toolImage;   // standard tool bar image, or -1 for no button
  Shown onToolBar;
  BYTE keyFlags;   // accelerator: FCONTROL... and a virtual key, or 0 and 0
  WORD key;
  const char* keyText;
  void (MainWindow::*run)();
};

const Command* commandsBegin();
const Command* commandsEnd();
const Command* findCommand(int id);

bool isShown(Shown shown, bool pageShown);

std::string loadText(UINT id);
// The short part of a hint (before the bar) or the long one (after it).
std::string hintPart(int commandId, bool longPart);

HMENU buildMenuBar(bool pageShown);
HACCEL buildAccelerators();
HWND createToolBar(HWND parent, bool pageShown);
void updateToolBar(HWND toolBar, bool pageShown);
