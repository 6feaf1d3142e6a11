// Every converter's settings page, created from its DLL as the editor does
// (dialog 200, ConfigureDlg, the settings buffer as creation parameter) as a
// child of a test window: what it shows for a settings string, and what it
// writes back when destroyed.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "build_installation.h"

namespace {

constexpr int kPage = 200;
constexpr size_t kBuffer = 256;

struct PageCase {
  const char* dll;
  const char* settings;                 // the buffer when the page opens
  std::map<int, std::string> shown;     // edit controls' texts
  int checked;                          // the checked radio button, 0 for none
  std::map<int, std::string> typed;     // then typed into edit controls
  int click;                            // then the radio button chosen, 0 for none
  const char* written;                  // the buffer after the page closed
};

const PageCase kCases[] = {
    // Intel Hex: block length 4 to 254, else 32.
    {"cn_ihex.dll", "", {{1003, "32"}}, 0, {}, 0, "32"},
    {"cn_ihex.dll", "16", {{1003, "16"}}, 0, {}, 0, "16"},
    {"cn_ihex.dll", "254", {{1003, "254"}}, 0, {}, 0, "254"},
    {"cn_ihex.dll", "3", {{1003, "32"}}, 0, {}, 0, "32"},
    {"cn_ihex.dll", "255", {{1003, "32"}}, 0, {}, 0, "32"},
    {"cn_ihex.dll", "abc", {{1003, "32"}}, 0, {}, 0, "32"},
    {"cn_ihex.dll", "16", {{1003, "16"}}, 0, {{1003, "4"}}, 0, "4"},
    {"cn_ihex.dll", "16", {{1003, "16"}}, 0, {{1003, "300"}}, 0, "32"},
    {"cn_ihex.dll", "16", {{1003, "16"}}, 0, {{1003, ""}}, 0, "32"},
    // Motorola S: "m+L", m 1 to 3 else 1, L 4 to 254 else 32; radio 999 + m.
    {"cn_srec.dll", "", {{1003, "32"}}, 1000, {}, 0, "1+32"},
    {"cn_srec.dll", "2+16", {{1003, "16"}}, 1001, {}, 0, "2+16"},
    {"cn_srec.dll", "3+254", {{1003, "254"}}, 1002, {}, 0, "3+254"},
    {"cn_srec.dll", "4+16", {{1003, "16"}}, 1000, {}, 0, "1+16"},
    {"cn_srec.dll", "2+300", {{1003, "32"}}, 1001, {}, 0, "2+32"},
    {"cn_srec.dll", "x+y", {{1003, "32"}}, 1000, {}, 0, "1+32"},
    {"cn_srec.dll", "1+32", {{1003, "32"}}, 1000, {{1003, "8"}}, 1002, "3+8"},
    {"cn_srec.dll", "3+32", {{1003, "32"}}, 1002, {{1003, "2"}}, 1001, "2+32"},
    // PDP-11: block length 4 to 256, else 50; edit control 1000.
    {"cn_pdp11.dll", "", {{1000, "50"}}, 0, {}, 0, "50"},
    {"cn_pdp11.dll", "256", {{1000, "256"}}, 0, {}, 0, "256"},
    {"cn_pdp11.dll", "257", {{1000, "50"}}, 0, {}, 0, "50"},
    {"cn_pdp11.dll", "4", {{1000, "4"}}, 0, {{1000, "3"}}, 0, "50"},
    // HiWare: the path field holds the settings string as it is.
    {"cn_hc11obj.dll", "C:\\HICROSS\\PROG", {{1003, "C:\\HICROSS\\PROG"}}, 0, {}, 0, "C:\\HICROSS\\PROG"},
    {"cn_hc11obj.dll", "", {{1003, ""}}, 0, {{1003, "D:\\HIWARE"}}, 0, "D:\\HIWARE"},
    {"cn_hc11obj.dll", "", {{1003, ""}}, 0, {{1003, std::string(300, 'p')}}, 0, nullptr},
    // Pages without settings leave the buffer alone.
    {"cn_bin.dll", "keep", {}, 0, {}, 0, "keep"},
    {"cn_hexdump.dll", "keep", {}, 0, {}, 0, "keep"},
    {"cn_proc.dll", "keep", {}, 0, {}, 0, "keep"},
    {"cn_exe.dll", "keep", {}, 0, {}, 0, "keep"},
    {"cn_muf.dll", "keep", {}, 0, {}, 0, "keep"},
};

std::string itemText(HWND page, int id) {
  char text[512] = "";
  GetDlgItemTextA(page, id, text, sizeof text);
  return text;
}

class SettingsPages : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = CreateWindowExA(0, "STATIC", "step page", WS_OVERLAPPEDWINDOW, 0, 0, 500, 400, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(parent_, nullptr);
  }
  void TearDown() override {
    DestroyWindow(parent_);
    for (auto& [name, module] : modules_) FreeLibrary(module);
  }

  HMODULE module(const std::string& dll) {
    HMODULE& module = modules_[dll];
    if (!module) module = LoadLibraryA(zede::installation::buildModule(dll).c_str());
    return module;
  }

  // Creates the page of `dll` over `buffer`, the way the editor embeds it.
  HWND createPage(const std::string& dll, char* buffer) {
    HMODULE plugin = module(dll);
    if (!plugin) return nullptr;
    auto procedure = reinterpret_cast<DLGPROC>(reinterpret_cast<void*>(GetProcAddress(plugin, "ConfigureDlg")));
    if (!procedure) return nullptr;
    return CreateDialogParamA(plugin, MAKEINTRESOURCEA(kPage), parent_, procedure, LPARAM(buffer));
  }

  HWND parent_ = nullptr;
  std::map<std::string, HMODULE> modules_;
};

TEST_F(SettingsPages, ShowTheSettingsAndWriteThemBack) {
  for (const PageCase& c : kCases) {
    SCOPED_TRACE(std::string(c.dll) + " opened on \"" + c.settings + "\"");
    // The buffer sits between guards that must survive the page.
    char memory[kBuffer + 16];
    std::memset(memory, '#', sizeof memory);
    char* buffer = memory + 8;
    std::strcpy(buffer, c.settings);

    HWND page = createPage(c.dll, buffer);
    ASSERT_NE(page, nullptr);
    for (const auto& [id, text] : c.shown) EXPECT_EQ(itemText(page, id), text) << "control " << id;
    for (int radio : {1000, 1001, 1002}) {
      if (c.checked) {
        EXPECT_EQ(IsDlgButtonChecked(page, radio) == BST_CHECKED, radio == c.checked) << radio;
      }
    }
    for (const auto& [id, text] : c.typed) SetDlgItemTextA(page, id, text.c_str());
    if (c.click) CheckRadioButton(page, 1000, 1002, c.click);
    DestroyWindow(page);

    if (c.written) {
      EXPECT_STREQ(buffer, c.written);
    } else {
      EXPECT_EQ(std::strlen(buffer), kBuffer - 1) << "cut to 255 characters";
    }
    EXPECT_EQ(std::string(memory, 8), "########");
    EXPECT_EQ(std::string(buffer + kBuffer, 8), "########");
  }
}

// Every page is a child template the size of the editor's placeholder.
TEST_F(SettingsPages, ChildTemplatesOfThePlaceholderSize) {
  for (const char* dll : {"cn_bin.dll", "cn_exe.dll", "cn_hc11obj.dll", "cn_hexdump.dll", "cn_ihex.dll",
                          "cn_muf.dll", "cn_pdp11.dll", "cn_proc.dll", "cn_srec.dll"}) {
    char buffer[kBuffer] = "";
    HWND page = createPage(dll, buffer);
    ASSERT_NE(page, nullptr) << dll;
    const LONG style = GetWindowLongA(page, GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD) << dll;
    EXPECT_TRUE(style & DS_CONTROL) << dll;
    EXPECT_EQ(GetParent(page), parent_) << dll;
    RECT units = {0, 0, 209, 114};
    MapDialogRect(page, &units);
    RECT tallest = {0, 0, 209, 117};
    MapDialogRect(page, &tallest);
    RECT client;
    GetClientRect(page, &client);
    EXPECT_EQ(client.right, units.right) << dll;
    EXPECT_GE(client.bottom, units.bottom) << dll;
    EXPECT_LE(client.bottom, tallest.bottom) << dll;
    DestroyWindow(page);
  }
}

TEST_F(SettingsPages, MufPageSaysItCannotBeAConvertTarget) {
  char buffer[kBuffer] = "";
  HWND page = createPage("cn_muf.dll", buffer);
  ASSERT_NE(page, nullptr);
  EXPECT_NE(FindWindowExA(page, nullptr, "Static", "Cannot convert to this format, select something else."), nullptr);
  DestroyWindow(page);
}

}  // namespace
