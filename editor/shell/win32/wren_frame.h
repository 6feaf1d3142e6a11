#pragma once
// The WrenFrame window and everything it shows for one Editor: its
// controls, the document windows and the project tree, the settings store
// and the printer. WinMain makes one on its Editor and runs it.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "editor.h"
#include "frame_controls.h"
#include "frame_documents.h"
#include "frame_handles.h"
#include "print_document.h"
#include "printer_choice.h"
#include "registry_settings_store.h"
#include "wren_editor.h"

namespace zede::wren {

constexpr char kFrameClassName[] = "WrenFrame";
// WM_COPYDATA's dwData for a command line handed over by a second editor.
constexpr ULONG_PTR kHandOverData = 0x5752454E;  // "WREN"
// Posted to the frame to open the names handed over, once the sender has
// been answered: opening may ask the user a question.
constexpr UINT kOpenHandedOver = WM_APP + 1;

class WrenFrame : private MessageSink {
 public:
  explicit WrenFrame(Editor& editor);
  ~WrenFrame() override;
  WrenFrame(const WrenFrame&) = delete;
  WrenFrame& operator=(const WrenFrame&) = delete;

  // The start of the editor, step by step in its order; false when it
  // cannot run (the user has been told why) or the user chose not to.
  bool start(HINSTANCE instance);
  void openAndShow(const std::string& name) { documents_.openAndShow(name); }
  // Until the frame is closed; answers the program's exit code.
  int messageLoop();
  // Written back at the end: the registry settings and the module tables.
  void saveSettings();

 private:
  static LRESULT CALLBACK procedure(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT message(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
  // --- frame_window.cpp
  bool registerClass(HINSTANCE instance);
  HWND createWindow(HINSTANCE instance);
  void layout();
  void setStatusParts();
  void dragSplitter(int x);
  void receiveHandOver(HWND frame, const COPYDATASTRUCT& data);
  void openHandedOver();
  void showTooltip(NMHDR& header);
  void close();
  // --- frame_commands.cpp
  LRESULT command(HWND frame, WPARAM wParam, LPARAM lParam);
  HWND activeDocumentWindow() const;
  HMENU toolsMenu() const;
  void openFromDialog(HWND frame);
  void goToLine(HWND frame);
  void toggleFolio();
  void runConfigure(HWND frame);
  void scriptChosen();
  // --- initialise_application.cpp
  void show(const std::string& caption, const std::string& text) override;

  Editor* editor_;
  FrameHandles handles_;
  EditorWindows windows_;
  FrameControls controls_;
  FrameDocuments documents_;
  DocumentPrinting printing_;
  PrinterChoice printer_;
  HACCEL accelerators_ = nullptr;
  HKEY softwareKey_ = nullptr, companyKey_ = nullptr, productKey_ = nullptr;
  std::unique_ptr<RegistrySettingsStore> store_;
  std::string installation_;
  std::vector<std::string> handedOver_;
  bool splitterDragging_ = false;
  // The toolbar's tooltip text in the wide character set, which must
  // outlive the notification.
  wchar_t tooltipWide_[80] = {};
};

// F7 and F5: the build of the focused document.
void buildFocusedDocument(Editor& editor, FrameDocuments& documents, const FrameHandles& handles,
                          bool download);
// Help > Index: wren.chm of the installation, in HTML Help.
void openHelpIndex(HWND frame, const std::string& wrenPath);

}  // namespace zede::wren
