#pragma once
// What the window borrows from the system: the HTML Help viewer and Simple
// MAPI mail. Either may be missing.
#include <windows.h>

#include <string>

// The HTML Help viewer, found once through its registered component and
// released at exit.
class HtmlHelpViewer {
 public:
  HtmlHelpViewer();
  ~HtmlHelpViewer();
  HtmlHelpViewer(const HtmlHelpViewer&) = delete;
  HtmlHelpViewer& operator=(const HtmlHelpViewer&) = delete;

  bool available() const { return showA_ != nullptr; }
  // Does nothing when the viewer is not available.
  void showTopic(const char* helpFile) const;

 private:
  using HtmlHelpA = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);
  using HtmlHelpW = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
  HMODULE library_ = nullptr;
  HtmlHelpA showA_ = nullptr;
  HtmlHelpW showW_ = nullptr;
};

// Opens the mail dialog with `body` as the text of a new message; false
// when there is no Simple MAPI or it refused (the user cancelling is no
// failure).
bool sendMail(HWND owner, const std::string& body);
