/*
 * Holds the main window from creation to quit: it builds the child controls, routes messages to
 * the commands and turns a selected tree node into text. Opening a source runs filter_ over it,
 * and mirror_ then brings the tree view in line with tree_. A selection change leads through
 * notify to RefreshTabSheets, which fills the Code page, or writes the page to a temporary file
 * and reads it back for the preview. pageShown_ records whether saving is offered in the menu and
 * tool bar. create must succeed before run, and the controls exist from WM_CREATE on.
 */
#include "main_window.h"

#include <commctrl.h>
#include <commdlg.h>
#include <richedit.h>
#include <shellapi.h>

#include <vector>

#include "about_box.h"
#include "commands.h"
#include "file_paths.h"
#include "help_producer.h"
#include "html_text.h"
#include "resource_ids.h"
#include "splitter.h"

namespace {

const char kWindowClass[] = "TWrenHelp";
constexpr int kMinimumPane = 60;
constexpr int kNoteHeight = 26;

// "Description|pattern|..." as the common dialogs want it: NUL-separated,
// with two NULs at the end.
std::string dialogFilter(UINT textId) {
  std::string filter = loadText(textId);
  for (char& c : filter) {
    if (c == '|') c = '\0';
  }
  // Text|*.txt becomes Text NUL *.txt NUL NUL; without the closing pair the dialog would read on
  // past the end of the buffer.
  filter.append(2, '\0');
  return filter;
}

// Asks for a file name with the common open or save dialog; empty when the
// user cancels.
std::string askFileName(HWND owner, UINT filterId, const char* defaultExtension, DWORD flags, bool save) {
  char path[MAX_PATH] = {};
  std::string filter = dialogFilter(filterId);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = path;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrDefExt = defaultExtension;
  dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | flags;
  BOOL chosen = save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
  return chosen ? std::string(path) : std::string();
}

std::string withCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    // Expects LF-only text: a CR already in front of the LF would be doubled.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string windowText(HWND window) {
  int length = GetWindowTextLengthA(window);
  // GetWindowTextA writes a closing NUL, hence one more byte; resizing to the count it returns
  // cuts that off again.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), length + 1)));
  return text;
}

// The rich edit library has to be loaded before this runs, since loading it is what registers the
// window class. The control is made without WS_VISIBLE, as showPage decides what is seen.
HWND createRichEdit(HWND parent, int id, bool readOnly) {
  DWORD style = WS_CHILD | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
                ES_NOHIDESEL | (readOnly ? ES_READONLY : 0);
  HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, RICHEDIT_CLASSA, "", style, 0, 0, 0, 0, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  // The default limit of a rich edit is 32K characters; a module's code is more.
  SendMessageA(edit, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
  return edit;
}

}  // namespace

// The message callback reads window_ when it is called, so it can be handed over here before the
// window exists.
MainWindow::MainWindow(const std::string& programDirectory)
    : programDirectory_(programDirectory),
      templates_(programDirectory, [this](const std::string& message) {
        MessageBoxA(window_, message.c_str(), loadText(IDS_CAPTION).c_str(), MB_OK);
      }),
      filter_(tree_, templates_, files_) {}

bool MainWindow::create(int show) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA type{};
  type.cbSize = sizeof type;
  type.lpfnWndProc = windowProc;
  type.hInstance = instance;
  type.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_WRENHELP));
  type.hIconSm = type.hIcon;
  type.hCursor = LoadCursor(nullptr, IDC_ARROW);
  type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  type.lpszClassName = kWindowClass;
  if (!RegisterClassExA(&type)) return false;

  // WM_CREATE arrives inside this call, so the children are there when it returns. The last
  // argument reaches windowProc in the WM_NCCREATE data. The menu starts with no page shown, as
  // does the tool bar in createChildren.
  window_ = CreateWindowExA(0, kWindowClass, loadText(IDS_CAPTION).c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            CW_USEDEFAULT, CW_USEDEFAULT, 900, 620, nullptr, buildMenuBar(false), instance, this);
  if (!window_) return false;
  accelerators_ = buildAccelerators();
  ShowWindow(window_, show);
  UpdateWindow(window_);
  return true;
}

int MainWindow::run() {
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    // A key that matches an accelerator has already been sent as WM_COMMAND and must not be typed
    // into a control as well.
    if (TranslateAcceleratorA(window_, accelerators_, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}

LRESULT CALLBACK MainWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE comes before WM_CREATE and carries the object. window_ is set here because
  // createChildren needs it while CreateWindowExA has not yet returned. Messages from before this
  // one find no object and get the default treatment.
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  return self ? self->handle(message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
}

void MainWindow::createChildren() {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  auto child = [&](const char* type, const char* text, DWORD style, int id, DWORD exStyle = 0) {
    HWND made = CreateWindowExA(exStyle, type, text, WS_CHILD | style, 0, 0, 0, 0, window_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    SendMessageA(made, WM_SETFONT, reinterpret_cast<WPARAM>(uiFont_), FALSE);
    return made;
  };
  // Set before the first call of child, which sends it to each control it makes. Being a stock
  // object it is not deleted in WM_DESTROY, unlike codeFont_.
  uiFont_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  codeFont_ = CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");

  toolBar_ = createToolBar(window_, false);
  status_ = child(STATUSCLASSNAMEA, "", WS_VISIBLE | SBARS_SIZEGRIP, IDC_STATUS);
  SendMessageA(status_, SB_SIMPLE, TRUE, 0);
  treeView_ = child(WC_TREEVIEWA, "",
                    WS_VISIBLE | WS_TABSTOP | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                    IDC_TREE, WS_EX_CLIENTEDGE);
  mirror_ = std::make_unique<TreeMirror>(treeView_);
  splitter_ = createSplitter(window_, IDC_SPLITTER);
  pages_ = child(WC_TABCONTROLA, "", WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, IDC_PAGES);
  const UINT captions[kPageCount] = {IDS_TAB_GENERAL, IDS_TAB_DOCUMENTATION, IDS_TAB_LINKS, IDS_TAB_CODE,
                                     IDS_TAB_BROWSER};
  // The tab index is the page number: shownPage returns it and callers compare it with kCode and
  // kBrowser, so the captions must keep that order.
  for (int page = 0; page < kPageCount; ++page) {
    std::string caption = loadText(captions[page]);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    SendMessageA(pages_, TCM_INSERTITEMA, page, reinterpret_cast<LPARAM>(&item));
  }
  emptyPage_ = child("STATIC", "", 0, IDC_EMPTY_PAGE);
  code_ = createRichEdit(window_, IDC_CODE, false);
  SendMessageA(code_, WM_SETFONT, reinterpret_cast<WPARAM>(codeFont_), FALSE);
  previewNote_ = child("STATIC", loadText(IDS_NO_HTML_ENGINE).c_str(), SS_LEFTNOWORDWRAP | SS_CENTERIMAGE, IDC_PREVIEW_NOTE);
  openBrowser_ = child("BUTTON", loadText(IDS_OPEN_IN_BROWSER).c_str(), WS_TABSTOP | BS_PUSHBUTTON | WS_DISABLED,
                       IDC_OPEN_BROWSER);
  preview_ = createRichEdit(window_, IDC_PREVIEW, true);
  SendMessageA(preview_, WM_SETFONT, reinterpret_cast<WPARAM>(uiFont_), FALSE);

  char tempDirectory[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, tempDirectory);
  tempPagePath_ = std::string(tempDirectory) + "WrenHelp.html";

  // Selecting a tab by message sends no TCN_SELCHANGE, so showPage has to be called by hand.
  SendMessageA(pages_, TCM_SETCURSEL, kBrowser, 0);
  showPage(kBrowser);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      createChildren();
      return 0;
    case WM_SIZE:
      // Both bars set their own size first, because layout measures their heights.
      SendMessageA(toolBar_, TB_AUTOSIZE, 0, 0);
      SendMessageA(status_, WM_SIZE, 0, 0);
      layout();
      return 0;
    case kSplitterMoved:
      treeWidth_ = static_cast<int>(wParam);
      layout();
      return 0;
    case WM_COMMAND: {
      int id = LOWORD(wParam);
      if (id == IDC_OPEN_BROWSER) {
        openPreviewInBrowser();
      } else if (const Command* command = findCommand(id)) {
        (this->*command->run)();
      }
      return 0;
    }
    case WM_NOTIFY:
      return notify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_MENUSELECT: {
      int id = LOWORD(wParam);
      // Windows reports a closed menu with all flag bits set and a null menu handle; the status
      // line is cleared then, as it is over a popup caption, whose low word is an index and not a
      // command id.
      bool closed = HIWORD(wParam) == 0xFFFF && lParam == 0;
      setStatus(!closed && findCommand(id) && !(HIWORD(wParam) & MF_POPUP) ? hintPart(id, true) : std::string());
      return 0;
    }
    case WM_DESTROY:
      if (codeFont_) DeleteObject(codeFont_);
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window_, message, wParam, lParam);
  }
}

LRESULT MainWindow::notify(const NMHDR& header) {
  if (header.hwndFrom == treeView_ && (header.code == TVN_SELCHANGEDA || header.code == TVN_SELCHANGEDW)) {
    // Both the ANSI and the Unicode notification are read through the ANSI structure: the two
    // differ only in the type of the text pointers, and only lParam is used.
    const auto& change = reinterpret_cast<const NMTREEVIEWA&>(header);
    RefreshTabSheets(TreeMirror::nodeOf(change.itemNew.lParam));
  } else if (header.hwndFrom == pages_ && header.code == TCN_SELCHANGE) {
    // A tab change swaps the visible controls only. Their content waits for the next selection
    // change in the tree.
    showPage(shownPage());
  } else if (header.code == TTN_GETDISPINFOA) {
    auto& tip = const_cast<NMTTDISPINFOA&>(reinterpret_cast<const NMTTDISPINFOA&>(header));
    // The tool tip reads the text after we return.
    tipText_ = hintPart(static_cast<int>(header.idFrom), false);
    tip.lpszText = tipText_.data();
  } else if (header.hwndFrom == toolBar_ && header.code == TBN_HOTITEMCHANGE) {
    const auto& hot = reinterpret_cast<const NMTBHOTITEM&>(header);
    setStatus(hot.dwFlags & HICF_LEAVING ? std::string() : hintPart(hot.idNew, true));
  }
  return 0;
}

void MainWindow::layout() {
  RECT client;
  GetClientRect(window_, &client);
  RECT bar{};
  GetWindowRect(toolBar_, &bar);
  int top = bar.bottom - bar.top;
  GetWindowRect(status_, &bar);
  int bottom = client.bottom - (bar.bottom - bar.top);
  int height = bottom > top ? bottom - top : 0;
  int width = client.right;
  // The second test wins: in a window too narrow for both panes the tree still keeps its 60.
  if (treeWidth_ > width - kSplitterWidth - kMinimumPane) treeWidth_ = width - kSplitterWidth - kMinimumPane;
  if (treeWidth_ < kMinimumPane) treeWidth_ = kMinimumPane;

  MoveWindow(treeView_, 0, top, treeWidth_, height, TRUE);
  MoveWindow(splitter_, treeWidth_, top, kSplitterWidth, height, TRUE);
  int pagesLeft = treeWidth_ + kSplitterWidth;
  MoveWindow(pages_, pagesLeft, top, width - pagesLeft, height, TRUE);

  RECT area{0, 0, width - pagesLeft, height};
  // TCM_ADJUSTRECT cuts the tab strip and borders off the rectangle. The result is relative to the
  // tab control, and the shift below turns it into client coordinates, because the pages are
  // siblings of the tab control and not its children.
  SendMessageA(pages_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  OffsetRect(&area, pagesLeft, top);
  int areaWidth = area.right - area.left;
  int areaHeight = area.bottom - area.top;
  MoveWindow(emptyPage_, area.left, area.top, areaWidth, areaHeight, TRUE);
  MoveWindow(code_, area.left, area.top, areaWidth, areaHeight, TRUE);
  const int buttonWidth = 190;
  // In an area 600 wide the note runs from 4 to 402 and the button from 408 to 598.
  MoveWindow(previewNote_, area.left + 4, area.top, areaWidth - buttonWidth - 12, kNoteHeight, TRUE);
  MoveWindow(openBrowser_, area.right - buttonWidth - 2, area.top + 2, buttonWidth, kNoteHeight - 4, TRUE);
  MoveWindow(preview_, area.left, area.top + kNoteHeight, areaWidth, areaHeight - kNoteHeight, TRUE);
}

int MainWindow::shownPage() const { return static_cast<int>(SendMessageA(pages_, TCM_GETCURSEL, 0, 0)); }

void MainWindow::showPage(int page) {
  ShowWindow(emptyPage_, page < kCode ? SW_SHOW : SW_HIDE);
  ShowWindow(code_, page == kCode ? SW_SHOW : SW_HIDE);
  for (HWND part : {previewNote_, openBrowser_, preview_}) ShowWindow(part, page == kBrowser ? SW_SHOW : SW_HIDE);
}

void MainWindow::setPageShown(bool shown) {
  if (shown == pageShown_) return;
  pageShown_ = shown;
  HMENU old = GetMenu(window_);
  // SetMenu does not free the menu it replaces, so the old one is destroyed afterwards, once the
  // window has let go of it.
  SetMenu(window_, buildMenuBar(shown));
  if (old) DestroyMenu(old);
  updateToolBar(toolBar_, shown);
}

void MainWindow::setStatus(const std::string& text) {
  SendMessageA(status_, SB_SETTEXTA, 255 | SBT_NOBORDERS, reinterpret_cast<LPARAM>(text.c_str()));
}

void MainWindow::reportError(const std::string& message) {
  MessageBoxA(window_, message.c_str(), loadText(IDS_CAPTION).c_str(), MB_OK | MB_ICONERROR);
}

const wrenhelp::HelpNode* MainWindow::selectedNode() const {
  TVITEMA item{};
  item.mask = TVIF_PARAM | TVIF_HANDLE;
  item.hItem = reinterpret_cast<HTREEITEM>(SendMessageA(treeView_, TVM_GETNEXTITEM, TVGN_CARET, 0));
  if (!item.hItem || !SendMessageA(treeView_, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return nullptr;
  return TreeMirror::nodeOf(item.lParam);
}

// Withdraws saving first, so that a node without a producer leaves it off while the text on the
// pages stays as it was. Only the page in view is filled; on the tabs before kCode the node fills
// nothing.
void MainWindow::RefreshTabSheets(const wrenhelp::HelpNode* node) {
  setPageShown(false);
  if (!node || !node->Data) return;
  const wrenhelp::THelpProducer& producer = *node->Data;
  int page = shownPage();
  if (page == kCode) {
    std::string lines;
    for (const std::string& line : producer.Code.Lines()) lines += line + "\r\n";
    SetWindowTextA(code_, lines.c_str());
    SendMessageA(code_, EM_SETMODIFY, FALSE, 0);
  }
  if (page == kBrowser) {
    setPageShown(true);
    setStatus(loadText(IDS_CONVERTING));
    if (savePage(producer, tempPagePath_)) showPreview(tempPagePath_);
    setStatus(std::string());
  }
}

bool MainWindow::savePage(const wrenhelp::THelpProducer& producer, const std::string& path) {
  wrenhelp::Page page = producer.Content(wrenhelp::windowPageContext(tree_));
  std::string error = page.error;
  // When the page was not made, the test stops before writeWholeFile and the file at path is left
  // alone; error then still holds the page's own message.
  if (page.ok && wrenhelp::writeWholeFile(path, page.text, error)) return true;
  reportError(error);
  return false;
}

void MainWindow::showPreview(const std::string& pagePath) {
  // No HTML engine is relied on (Wine has none): the page is shown as
  // readable text, and the button hands the file to the default browser.
  std::string html;
  std::string error;
  if (!wrenhelp::readWholeFile(pagePath, html, error)) {
    reportError(error);
    return;
  }
  SetWindowTextA(preview_, withCrLf(wrenhelp::readableText(html)).c_str());
  // The button starts disabled, as there is no file to open until a page has been shown; it stays
  // enabled from then on.
  EnableWindow(openBrowser_, TRUE);
}

void MainWindow::openPreviewInBrowser() {
  auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteA(window_, "open", tempPagePath_.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteA signals success with a value above 32.
  if (result <= 32) reportError("Impossible d'ouvrir " + tempPagePath_ + " dans le navigateur.");
}

void MainWindow::openSource(const std::string& path) {
  fileName_ = path;
  wrenhelp::FilterResult result = filter_.ProcessFile(path, true);
  // Runs before the result is tested, so the view follows tree_ even when the file failed.
  mirror_->sync(tree_);
  if (!result.ok) reportError(result.error);
}

void MainWindow::fileNew() {
  fileName_ = "SansTitre";
  SetWindowTextA(code_, "");
  SendMessageA(code_, EM_SETMODIFY, FALSE, 0);
}

void MainWindow::fileOpen() {
  std::string path = askFileName(window_, IDS_OPEN_FILTER, "rtf", OFN_FILEMUSTEXIST, false);
  if (!path.empty()) openSource(path);
}

void MainWindow::fileSaveAs() {
  const wrenhelp::HelpNode* node = selectedNode();
  if (!node || !node->Data) return;
  // No overwrite prompt from the dialog: the question is ours.
  std::string path = askFileName(window_, IDS_SAVE_FILTER, "html", 0, true);
  if (path.empty()) return;
  if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
    // The %s goes away in the result, so there is room to spare: a 20-character text and a
    // 30-character path need 49 bytes and get 51.
    std::vector<char> question(loadText(IDS_CONFIRM_REPLACE).size() + path.size() + 1);
    wsprintfA(question.data(), loadText(IDS_CONFIRM_REPLACE).c_str(), path.c_str());
    int answer = MessageBoxA(window_, question.data(), loadText(IDS_CONFIRM_CAPTION).c_str(),
                             MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer != IDYES) return;
  }
  savePage(*node->Data, path);
}

void MainWindow::fileSend() {
  if (!sendMail(window_, windowText(code_))) {
    MessageBoxA(window_, loadText(IDS_MAIL_FAILED).c_str(), loadText(IDS_ERROR_CAPTION).c_str(), MB_OK | MB_ICONERROR);
  }
}

// Takes the same way out as the close box: default handling of WM_CLOSE destroys the window, and
// WM_DESTROY ends run.
void MainWindow::fileExit() { SendMessageA(window_, WM_CLOSE, 0, 0); }

void MainWindow::sendToFocus(UINT message) {
  HWND focus = GetFocus();
  // Other controls with the focus, such as the tree, get nothing. The preview is read-only, so cut
  // and paste leave its text alone.
  if (focus == code_ || focus == preview_) SendMessageA(focus, message, 0, 0);
}

void MainWindow::editCut() { sendToFocus(WM_CUT); }
void MainWindow::editCopy() { sendToFocus(WM_COPY); }
void MainWindow::editPaste() { sendToFocus(WM_PASTE); }

void MainWindow::helpContents() { helpViewer_.showTopic("WrenHelp.chm"); }

void MainWindow::helpAbout() { showAboutBox(window_); }
