/*
 * Derives the menus, accelerators and tool bar from kCommands, a fixed table whose rows also name
 * the MainWindow method to run. A command id ties the parts together: it picks the caption and
 * hint strings and leads findCommand back to the row. When the page-shown state changes, the menu
 * bar is built anew, while the tool bar keeps its buttons and only hides or shows them.
 */
#include "commands.h"

#include <commctrl.h>

#include <iterator>
#include <vector>

#include "main_window.h"
#include "resource_ids.h"

namespace {

// The position here is the number that the menu column of kCommands refers to.
const int kMenuCaptions[] = {IDS_MENU_FILE, IDS_MENU_EDIT, IDS_MENU_HELP};

// Row order is the order of menu items and buttons, and rows of one menu stand together so that
// the tool bar gets one separator between groups. Save and Save As run the same method: the first
// gives the button and Ctrl+S, the second the menu item.
const Command kCommands[] = {
    {CMD_FILE_NEW, 0, false, Shown::Never, STD_FILENEW, Shown::Never, FCONTROL | FVIRTKEY, 'N', "Ctrl+N", &MainWindow::fileNew},
    {CMD_FILE_OPEN, 0, false, Shown::Always, STD_FILEOPEN, Shown::Always, FCONTROL | FVIRTKEY, 'O', "Ctrl+O", &MainWindow::fileOpen},
    {CMD_FILE_SAVE, 0, false, Shown::Never, STD_FILESAVE, Shown::WhilePageShown, FCONTROL | FVIRTKEY, 'S', "Ctrl+S", &MainWindow::fileSaveAs},
    {CMD_FILE_SAVE_AS, 0, false, Shown::WhilePageShown, -1, Shown::Never, 0, 0, nullptr, &MainWindow::fileSaveAs},
    {CMD_FILE_SEND, 0, false, Shown::Never, STD_PROPERTIES, Shown::Never, 0, 0, nullptr, &MainWindow::fileSend},
    {CMD_FILE_EXIT, 0, true, Shown::Always, -1, Shown::Never, 0, 0, nullptr, &MainWindow::fileExit},
    {CMD_EDIT_CUT, 1, false, Shown::Always, STD_CUT, Shown::Always, FCONTROL | FVIRTKEY, 'X', "Ctrl+X", &MainWindow::editCut},
    {CMD_EDIT_COPY, 1, false, Shown::Always, STD_COPY, Shown::Always, FCONTROL | FVIRTKEY, 'C', "Ctrl+C", &MainWindow::editCopy},
    {CMD_EDIT_PASTE, 1, false, Shown::Always, STD_PASTE, Shown::Always, FCONTROL | FVIRTKEY, 'V', "Ctrl+V", &MainWindow::editPaste},
    {CMD_HELP_CONTENTS, 2, false, Shown::Always, -1, Shown::Never, 0, 0, nullptr, &MainWindow::helpContents},
    {CMD_HELP_ABOUT, 2, false, Shown::Never, -1, Shown::Never, 0, 0, nullptr, &MainWindow::helpAbout},
};

}  // namespace

const Command* commandsBegin() { return std::begin(kCommands); }
const Command* commandsEnd() { return std::end(kCommands); }

const Command* findCommand(int id) {
  for (const Command& c : kCommands) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

bool isShown(Shown shown, bool pageShown) {
  return shown == Shown::Always || (shown == Shown::WhilePageShown && pageShown);
}

std::string loadText(UINT id) {
  char text[512];
  int length = LoadStringA(GetModuleHandleA(nullptr), id, text, sizeof text);
  // A missing string gives length 0 and so an empty result.
  return std::string(text, length > 0 ? length : 0);
}

std::string hintPart(int commandId, bool longPart) {
  std::string hint = loadText(commandId + HINT_OFFSET);
  std::size_t bar = hint.find('|');
  // A hint without a bar serves as both parts.
  if (bar == std::string::npos) return hint;
  return longPart ? hint.substr(bar + 1) : hint.substr(0, bar);
}

HMENU buildMenuBar(bool pageShown) {
  HMENU bar = CreateMenu();
  for (int menu = 0; menu < static_cast<int>(std::size(kMenuCaptions)); ++menu) {
    HMENU popup = CreatePopupMenu();
    for (const Command& c : kCommands) {
      if (c.menu != menu || !isShown(c.inMenu, pageShown)) continue;
      // No separator opens a menu: with the rows before it left out, the count is 0.
      if (c.separatorBefore && GetMenuItemCount(popup) > 0) AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
      std::string caption = loadText(c.id);
      if (c.keyText) caption += std::string("\t") + c.keyText;
      AppendMenuA(popup, MF_STRING, c.id, caption.c_str());
    }
    // The bar takes over the popup, so destroying the bar destroys it too.
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), loadText(kMenuCaptions[menu]).c_str());
  }
  return bar;
}

HACCEL buildAccelerators() {
  std::vector<ACCEL> keys;
  for (const Command& c : kCommands) {
    // Accelerators ignore the shown state: Ctrl+N runs fileNew although its menu item and button
    // never show.
    if (c.key) keys.push_back(ACCEL{c.keyFlags, c.key, static_cast<WORD>(c.id)});
  }
  return CreateAcceleratorTableA(keys.data(), static_cast<int>(keys.size()));
}

HWND createToolBar(HWND parent, bool pageShown) {
  HWND bar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr,
                             WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP,
                             0, 0, 0, 0, parent, reinterpret_cast<HMENU>(IDC_TOOLBAR),
                             GetModuleHandleA(nullptr), nullptr);
  // The control must know the structure size before TB_ADDBUTTONSA passes it an array.
  SendMessageA(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageA(bar, TB_LOADIMAGES, IDB_STD_SMALL_COLOR, reinterpret_cast<LPARAM>(HINST_COMMCTRL));
  std::vector<TBBUTTON> buttons;
  int lastMenu = -1;
  for (const Command& c : kCommands) {
    if (c.toolImage < 0) continue;
    // The buttons of each menu stand apart from those of the one before.
    if (lastMenu >= 0 && c.menu != lastMenu) {
      TBBUTTON separator{};
      separator.fsStyle = BTNS_SEP;
      buttons.push_back(separator);
    }
    lastMenu = c.menu;
    TBBUTTON button{};
    button.iBitmap = c.toolImage;
    button.idCommand = c.id;
    // A hidden button is still added, since updateToolBar can only change buttons the bar already
    // has.
    button.fsState = static_cast<BYTE>(TBSTATE_ENABLED | (isShown(c.onToolBar, pageShown) ? 0 : TBSTATE_HIDDEN));
    button.fsStyle = BTNS_BUTTON;
    buttons.push_back(button);
  }
  SendMessageA(bar, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  SendMessageA(bar, TB_AUTOSIZE, 0, 0);
  return bar;
}

void updateToolBar(HWND toolBar, bool pageShown) {
  for (const Command& c : kCommands) {
    if (c.toolImage >= 0) SendMessageA(toolBar, TB_HIDEBUTTON, c.id, MAKELPARAM(!isShown(c.onToolBar, pageShown), 0));
  }
}
