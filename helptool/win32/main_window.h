#pragma once
// The main window: the documentation tree on the left, beside a splitter,
// and on the right the pages Général, Documentation, Liens (empty), Code
// (the source lines of the selected node) and Visualisation (its page).
#include <windows.h>

#include <memory>
#include <string>

#include "help_tree.h"
#include "source_files.h"
#include "system_services.h"
#include "template_locator.h"
#include "tree_mirror.h"
#include "zede_filter.h"

class MainWindow {
 public:
  explicit MainWindow(const std::string& programDirectory);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  bool create(int show);
  int run();
  // Reads a source (and its includes) into the tree, as the open command does.
  void openSource(const std::string& path);

  // Updates the shown page for a newly selected node.
  void RefreshTabSheets(const wrenhelp::HelpNode* node);

  // Commands of the command table.
  void fileNew();
  void fileOpen();
  void fileSaveAs();
  void fileSend();
  void fileExit();
  void editCut();
  void editCopy();
  void editPaste();
  void helpContents();
  void helpAbout();

 private:
  enum Page { kGeneral, kDocumentation, kLinks, kCode, kBrowser, kPageCount };

  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT notify(const NMHDR& header);
  void createChildren();
  void layout();
  void showPage(int page);
  int shownPage() const;
  void setPageShown(bool shown);
  void setStatus(const std::string& text);
  void showPreview(const std::string& pagePath);
  void openPreviewInBrowser();
  void reportError(const std::string& message);
  void sendToFocus(UINT message);
  bool savePage(const wrenhelp::THelpProducer& producer, const std::string& path);
  const wrenhelp::HelpNode* selectedNode() const;

  std::string programDirectory_;
  wrenhelp::HelpTree tree_;
  wrenhelp::TemplateLocator templates_;
  wrenhelp::DiskSourceFiles files_;
  wrenhelp::TZedeFilter filter_;
  HtmlHelpViewer helpViewer_;
  std::string fileName_ = "SansTitre";
  std::string tempPagePath_;
  std::string tipText_;

  HWND window_ = nullptr;
  HWND toolBar_ = nullptr;
  HWND status_ = nullptr;
  HWND treeView_ = nullptr;
  HWND splitter_ = nullptr;
  HWND pages_ = nullptr;
  HWND emptyPage_ = nullptr;
  HWND code_ = nullptr;
  HWND preview_ = nullptr;
  HWND previewNote_ = nullptr;
  HWND openBrowser_ = nullptr;
  HACCEL accelerators_ = nullptr;
  HFONT codeFont_ = nullptr;
  HFONT uiFont_ = nullptr;
  std::unique_ptr<TreeMirror> mirror_;
  int treeWidth_ = 273;
  bool pageShown_ = false;
};
