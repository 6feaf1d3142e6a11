// Every downloader's settings page, created from its DLL as the editor does
// (dialog 200, ConfigureDlg, the settings buffer as creation parameter) as a
// child of a test window: what its controls hold for a settings string, and
// what it writes back when destroyed.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "build_installation.h"

namespace {

constexpr int kPage = 200;
// The largest settings string is therefore 255 characters and the terminator, which the cut
// results of 255 characters in the tests below rest on.
constexpr size_t kBuffer = 256;

// Text beyond 1023 characters is cut, well above what a settings buffer can hold.
std::string itemText(HWND page, int id) {
  char text[1024] = "";
  GetDlgItemTextA(page, id, text, sizeof text);
  return text;
}

// The selected entry's text of a drop-down list, "" for none.
std::string selection(HWND page, int id) {
  const LRESULT index = SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL answers CB_ERR (-1) when nothing is selected, as for a setting the list has no
  // entry for.
  if (index < 0) return "";
  char text[256] = "";
  SendDlgItemMessageA(page, id, CB_GETLBTEXT, WPARAM(index), LPARAM(text));
  return text;
}

// Entries come in list order, so comparing the result with a vector checks the order as well as
// the texts. A count of CB_ERR (-1) gives an empty vector.
std::vector<std::string> entries(HWND page, int id) {
  std::vector<std::string> texts;
  const LRESULT count = SendDlgItemMessageA(page, id, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[256] = "";
    SendDlgItemMessageA(page, id, CB_GETLBTEXT, WPARAM(i), LPARAM(text));
    texts.push_back(text);
  }
  return texts;
}

void choose(HWND page, int id, const std::string& text) {
  // The start index -1 searches the list from its top. CB_SELECTSTRING takes the first entry that
  // begins with the text, ignoring case: "11" among the speeds would select "110", so pass the
  // whole entry.
  SendDlgItemMessageA(page, id, CB_SELECTSTRING, WPARAM(-1), LPARAM(text.c_str()));
}

// A click on a check box, as the user makes it.
void click(HWND page, int id) { SendDlgItemMessageA(page, id, BM_CLICK, 0, 0); }

// IsWindowVisible also needs every ancestor to be visible, so the answer depends on the parent's
// WS_VISIBLE and on roundTrip showing the page.
bool visible(HWND page, int id) { return IsWindowVisible(GetDlgItem(page, id)) != FALSE; }

// Holds the visible parent window and the DLLs a test has loaded. Tests go through roundTrip,
// which opens and closes one page per call; parent and DLLs last until the test ends.
class DownloaderPages : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = CreateWindowExA(0, "STATIC", "step page", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(parent_, nullptr);
  }
  void TearDown() override {
    // The parent goes first: a page still open is destroyed with it, and its dialog procedure lies
    // in a DLL that must still be loaded then.
    DestroyWindow(parent_);
    for (auto& [name, module] : modules_) FreeLibrary(module);
  }

  HMODULE module(const std::string& dll) {
    // operator[] adds a null entry for a new name, so each DLL is loaded once per test and freed
    // once in TearDown. A failed load stays null and is tried again at the next call.
    HMODULE& module = modules_[dll];
    if (!module) module = LoadLibraryA(zede::installation::buildModule(dll).c_str());
    return module;
  }

  // String 4 of the DLL's resources holds its default settings; the result is empty when it cannot
  // be loaded.
  std::string defaultSettings(const std::string& dll) {
    char text[512] = "";
    LoadStringA(module(dll), 4, text, sizeof text);
    return text;
  }

  // Opens the page of `dll` on `settings`, checks and changes it through
  // `use`, closes it and returns what it wrote back. The buffer sits between
  // guards that must survive the page.
  std::string roundTrip(const std::string& dll, const std::string& settings,
                        const std::function<void(HWND)>& use) {
    // Eight guard bytes, the 256 byte buffer, eight guard bytes: 272 in all.
    char memory[kBuffer + 16];
    std::memset(memory, '#', sizeof memory);
    char* buffer = memory + 8;
    // Copies at most 255 characters and leaves no terminator when the string is that long or
    // longer, so the last byte is set separately.
    std::strncpy(buffer, settings.c_str(), kBuffer - 1);
    buffer[kBuffer - 1] = '\0';
    HMODULE plugin = module(dll);
    auto procedure = reinterpret_cast<DLGPROC>(reinterpret_cast<void*>(GetProcAddress(plugin, "ConfigureDlg")));
    HWND page = CreateDialogParamA(plugin, MAKEINTRESOURCEA(kPage), parent_, procedure, LPARAM(buffer));
    EXPECT_NE(page, nullptr) << dll;
    // A failed creation is reported with EXPECT and a return, since ASSERT macros work only in
    // functions returning void.
    if (!page) return "";
    // Without this the visibility checks would depend on whether the page's template has
    // WS_VISIBLE.
    ShowWindow(page, SW_SHOW);
    use(page);
    // DestroyWindow returns only after the page has handled WM_DESTROY, so the buffer holds the
    // written settings from here on and must not be read earlier.
    DestroyWindow(page);
    EXPECT_EQ(std::string(memory, 8), "########");
    EXPECT_EQ(std::string(buffer + kBuffer, 8), "########");
    return buffer;
  }

  HWND parent_ = nullptr;
  std::map<std::string, HMODULE> modules_;
};

// Serial page ids: the port, the check box and file, the primary lists, the
// secondary group and lists.
constexpr int kPort = 1033, kFirst = 1000, kFile = 1001, kGroup = 1006;
// Both arrays run speed, bits, parity, stop bits, the order of the vectors in SerialView, so one
// index serves all four.
constexpr int kPrimary[] = {1034, 1035, 1036, 1037};
constexpr int kSecondary[] = {1039, 1040, 1041, 1042};

// The expected state of the serial page. An empty port or list text means that nothing is
// selected; both vectors need four elements, as expectSerial indexes them unchecked.
struct SerialView {
  std::string port;
  bool twoStage;
  std::string file;
  std::vector<std::string> primary;    // speed, bits, parity, stop bits
  std::vector<std::string> secondary;
};

// The secondary selections are compared even while hidden: with one stage the page still holds
// 9600, 8, None, 1 there.
void expectSerial(HWND page, const SerialView& view) {
  EXPECT_EQ(selection(page, kPort), view.port);
  EXPECT_EQ(IsDlgButtonChecked(page, kFirst) == BST_CHECKED, view.twoStage);
  EXPECT_EQ(itemText(page, kFile), view.file);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(selection(page, kPrimary[i]), view.primary[i]) << kPrimary[i];
    EXPECT_EQ(selection(page, kSecondary[i]), view.secondary[i]) << kSecondary[i];
  }
  // The group, the secondary lists and 1002 to 1005 must be visible exactly when the box is
  // ticked. The visibility of the file field, 1001, is not checked here.
  for (int id : {kGroup, 1002, 1003, 1004, 1005, 1039, 1040, 1041, 1042})
    EXPECT_EQ(visible(page, id), view.twoStage) << id;
}

TEST_F(DownloaderPages, SerialListsHoldTheirEntries) {
  roundTrip("dl_serial.dll", "", [](HWND page) {
    EXPECT_EQ(entries(page, kPort), (std::vector<std::string>{"Com1", "Com2", "Com3", "Com4"}));
    const std::vector<std::string> speeds = {"110",   "300",   "600",   "1200",   "2400",   "4800",  "9600",  "14400",
                                             "19200", "38400", "56000", "57600", "115200", "128000", "256000"};
    // Both stages offer the same entries, so each primary list is checked together with its
    // secondary twin.
    for (int list : {kPrimary[0], kSecondary[0]}) EXPECT_EQ(entries(page, list), speeds);
    for (int list : {kPrimary[1], kSecondary[1]})
      EXPECT_EQ(entries(page, list), (std::vector<std::string>{"5", "6", "7", "8"}));
    for (int list : {kPrimary[2], kSecondary[2]})
      EXPECT_EQ(entries(page, list), (std::vector<std::string>{"None", "Even", "Odd", "Mark", "Space"}));
    for (int list : {kPrimary[3], kSecondary[3]})
      EXPECT_EQ(entries(page, list), (std::vector<std::string>{"1", "1.5", "2"}));
  });
}

TEST_F(DownloaderPages, SerialShowsAndWritesBack) {
  // One round trip: the string opened, what the page must show, an optional change and the string
  // expected back. A null change tests opening and closing alone.
  struct Case {
    std::string settings;
    SerialView shown;
    std::function<void(HWND)> change;
    std::string written;
  };
  const SerialView shownDefaults{"Com1", false, "", {"9600", "8", "None", "1"}, {"9600", "8", "None", "1"}};
  // One stage is written as port, speed, bits, parity, stop bits. Two stages put the quoted file
  // first and then give each setting as a primary and secondary pair: "4800 115200 7 8 o s 2 1" is
  // 4800 7 Odd 2 and 115200 8 Space 1. Parity comes back in lower case, so "7 E" returns as "7 e".
  const Case cases[] = {
      {defaultSettings("dl_serial.dll"), shownDefaults, nullptr, "COM1 9600 8 n 1"},
      {"", shownDefaults, nullptr, "COM1 9600 8 n 1"},
      {"COM2 19200 7 E 1.5", {"Com2", false, "", {"19200", "7", "Even", "1.5"}, {"9600", "8", "None", "1"}},
       nullptr, "COM2 19200 7 e 1.5"},
      // What the lists cannot show stays as it was written.
      {"COM7 7200 8 x 2", {"", false, "", {"", "8", "", "2"}, {"9600", "8", "None", "1"}}, nullptr,
       "COM7 7200 8 x 2"},
      {"\"C:\\boot\\loader.bin\" COM3 4800 115200 7 8 o s 2 1",
       {"Com3", true, "C:\\boot\\loader.bin", {"4800", "7", "Odd", "2"}, {"115200", "8", "Space", "1"}}, nullptr,
       "\"C:\\boot\\loader.bin\" COM3 4800 115200 7 8 o s 2 1"},
      // Ticking the box shows the secondary settings and writes both stages.
      {"COM1 9600 8 N 1", shownDefaults,
       [](HWND page) {
         click(page, kFirst);
         for (int id : {kGroup, 1002, 1039, 1042}) EXPECT_TRUE(visible(page, id)) << id;
         // Only the file, speed and parity of the second stage are set; its bits and stop bits
         // keep the defaults and appear as the second 8 and the second 1.
         SetDlgItemTextA(page, kFile, "C:\\l.bin");
         choose(page, kSecondary[0], "57600");
         choose(page, kSecondary[2], "Mark");
       },
       "\"C:\\l.bin\" COM1 9600 57600 8 8 n m 1 1"},
      // Clearing it hides them and writes the short form.
      {"\"C:\\l.bin\" COM2 4800 57600 8 7 n e 1 2",
       {"Com2", true, "C:\\l.bin", {"4800", "8", "None", "1"}, {"57600", "7", "Even", "2"}},
       [](HWND page) {
         click(page, kFirst);
         EXPECT_FALSE(visible(page, kGroup));
         choose(page, kPort, "Com4");
         choose(page, kPrimary[0], "256000");
         choose(page, kPrimary[1], "5");
         choose(page, kPrimary[2], "Space");
         choose(page, kPrimary[3], "1.5");
       },
       "COM4 256000 5 s 1.5"},
  };
  for (const Case& c : cases) {
    // Names the settings string in every failure below, including those raised inside
    // expectSerial.
    SCOPED_TRACE(c.settings);
    const std::string written = roundTrip("dl_serial.dll", c.settings, [&](HWND page) {
      expectSerial(page, c.shown);
      // Calling an empty std::function would throw, so cases without a change skip it.
      if (c.change) c.change(page);
    });
    EXPECT_EQ(written, c.written);
  }
}

TEST_F(DownloaderPages, GalepShowsTheScriptLineByLine) {
  const std::string defaults = defaultSettings("dl_galep.dll");
  // Field 1049 shows the folder and 1000 the script. In the settings string a question mark
  // separates the two and a 0xAC byte stands for each line break, shown as CR LF.
  std::string written = roundTrip("dl_galep.dll", defaults, [](HWND page) {
    EXPECT_EQ(itemText(page, 1049), "c:\\galep3");
    EXPECT_EQ(itemText(page, 1000),
              "// Wren Galep III default script\r\n{\r\nSelectDevice();\r\n"
              "LoadFile(\"$(workpath)\\\\data.bin\");\r\nProgram();\r\nExit();\r\n}");
  });
  EXPECT_EQ(written, defaults);

  // Without a question mark the whole string is the folder and the script is empty.
  written = roundTrip("dl_galep.dll", "d:\\galep", [](HWND page) {
    EXPECT_EQ(itemText(page, 1049), "d:\\galep");
    EXPECT_EQ(itemText(page, 1000), "");
    SetDlgItemTextA(page, 1000, "{\r\nLoadFile(\"C:\\\\w\\\\d.bin\");\r\n}");
  });
  EXPECT_EQ(written, "d:\\galep?{\xAC" "LoadFile(\"C:\\\\w\\\\d.bin\");\xAC}");

  // Typed lines that would pass the buffer are cut to it.
  written = roundTrip("dl_galep.dll", "", [](HWND page) {
    // The folder takes 9 characters and the question mark 1, which leaves 245 of the 255 for the
    // script.
    SetDlgItemTextA(page, 1049, "c:\\galep3");
    SetDlgItemTextA(page, 1000, std::string(300, 's').c_str());
  });
  EXPECT_EQ(written, "c:\\galep3?" + std::string(245, 's'));
}

TEST_F(DownloaderPages, FileShowsThePathUnexpanded) {
  const std::string defaults = defaultSettings("dl_file.dll");
  EXPECT_EQ(roundTrip("dl_file.dll", defaults,
                      [](HWND page) { EXPECT_EQ(itemText(page, 1049), "$(srcpath)\\$(srcfile).out"); }),
            "$(srcpath)\\$(srcfile).out");
  EXPECT_EQ(roundTrip("dl_file.dll", "", [](HWND page) { SetDlgItemTextA(page, 1049, "$(wrenpath)\\x.bin"); }),
            "$(wrenpath)\\x.bin");
  // A path of 300 characters is cut to the 255 the buffer can hold.
  EXPECT_EQ(roundTrip("dl_file.dll", "", [](HWND page) { SetDlgItemTextA(page, 1049, std::string(300, 'p').c_str()); }),
            std::string(255, 'p'));
}

// Simulator page ids: the processor, the stop conditions, start and load,
// the machine's words, the listing.
constexpr int kSimCpu = 1100, kSimCycles = 1101, kSimUntil = 1102, kSimStart = 1103, kSimLoad = 1104,
              kSimMachine = 1105, kSimListing = 1106;

TEST_F(DownloaderPages, SimulatorShowsItsSettingsAndTheRegisteredProcessors) {
  const std::string defaults = defaultSettings("dl_sim.dll");
  EXPECT_EQ(roundTrip("dl_sim.dll", defaults,
                      [](HWND page) {
                        EXPECT_EQ(itemText(page, kSimCpu), "HC11");
                        EXPECT_EQ(itemText(page, kSimCycles), "2100000");
                        // Settings the string does not name show as empty fields, and empty fields
                        // are left out when writing back.
                        for (int id : {kSimUntil, kSimStart, kSimLoad, kSimMachine, kSimListing})
                          EXPECT_EQ(itemText(page, id), "") << id;
                        const std::vector<std::string> cpus = entries(page, kSimCpu);
                        // Only the presence of HC11 is required, so registering further processors
                        // does not break the test.
                        EXPECT_NE(std::find(cpus.begin(), cpus.end(), "HC11"), cpus.end());
                      }),
            "HC11 cycles=2100000");
  // An empty or unreadable string shows the defaults and writes them back.
  for (const char* settings : {"", "HC11 speed=5"})
    EXPECT_EQ(roundTrip("dl_sim.dll", settings, [](HWND page) { EXPECT_EQ(itemText(page, kSimCpu), "HC11"); }),
              "HC11")
        << settings;
}

TEST_F(DownloaderPages, SimulatorWritesBackWhatWasTypedAndKeepsWhatCannotBeRead) {
  // The list word is quoted as a whole because its path contains a space; the field shows the path
  // without quotes or key.
  const std::string opened =
      "Z80 cycles=500 until=0x0100 start=0x0000 port=LED,io,0x0010 \"list=C:\\my sources\\..\\a.lst\"";
  EXPECT_EQ(roundTrip("dl_sim.dll", opened,
                      [](HWND page) {
                        EXPECT_EQ(itemText(page, kSimCpu), "Z80");
                        EXPECT_EQ(itemText(page, kSimUntil), "0x0100");
                        EXPECT_EQ(itemText(page, kSimStart), "0x0000");
                        EXPECT_EQ(itemText(page, kSimMachine), "port=LED,io,0x0010");
                        EXPECT_EQ(itemText(page, kSimListing), "C:\\my sources\\..\\a.lst");
                      }),
            opened);
  EXPECT_EQ(roundTrip("dl_sim.dll", opened,
                      [](HWND page) {
                        // Each field follows its own rule: 16'FF is read as hexadecimal and
                        // written as 255, $E000 becomes 0xE000, an emptied field drops its word,
                        // and the unreadable start keeps the opened 0x0000. The machine's words
                        // are written as typed, even one like "undocumented".
                        SetDlgItemTextA(page, kSimCycles, "16'FF");
                        SetDlgItemTextA(page, kSimUntil, "");
                        SetDlgItemTextA(page, kSimStart, "not a number");
                        SetDlgItemTextA(page, kSimLoad, "$E000");
                        SetDlgItemTextA(page, kSimMachine, "port=A,io,16 undocumented");
                        SetDlgItemTextA(page, kSimListing, "");
                      }),
            "Z80 cycles=255 start=0x0000 load=0xE000 port=A,io,16 undocumented");
  EXPECT_EQ(roundTrip("dl_sim.dll", opened,
                      [](HWND page) {
                        // Neither zero cycles nor the incomplete port=A is accepted, so cycles=500
                        // and the opened port word are written back.
                        SetDlgItemTextA(page, kSimCycles, "0");
                        SetDlgItemTextA(page, kSimMachine, "port=A");
                      }),
            opened);
}

// The editor keeps 255 characters: the machine's words and the listing
// share what the other fields leave, and a string that would still not fit
// is not written cut.
TEST_F(DownloaderPages, SimulatorSettingsStayWithinWhatTheEditorKeeps) {
  roundTrip("dl_sim.dll", "HC11", [](HWND page) {
    const auto limit = [&](int id) { return SendDlgItemMessageA(page, id, EM_GETLIMITTEXT, 0, 0); };
    const LRESULT shared = limit(kSimListing);
    EXPECT_GT(shared, 100);
    // This text is 22 characters long, so the listing's limit falls by 22. The machine field's own
    // limit stays, because the listing is still empty.
    SetDlgItemTextA(page, kSimMachine, "port=LED,memory,0x6000");
    EXPECT_EQ(limit(kSimListing), shared - 22);
    EXPECT_EQ(limit(kSimMachine), shared);
  });
  // "HC11 list=" takes 10 characters, so a listing of 245 makes exactly 255 and fits, while 246 is
  // one too many and the opened string comes back. SetDlgItemTextA is not held by an edit
  // control's text limit, which is how the longer texts get in.
  for (size_t length : {245u, 246u, 1024u}) {
    const std::string listing(length, 'l');
    EXPECT_EQ(roundTrip("dl_sim.dll", "HC11",
                        [&](HWND page) { SetDlgItemTextA(page, kSimListing, listing.c_str()); }),
              length == 245 ? "HC11 list=" + listing : "HC11")
        << length;
  }
}

// Every page is a child template the size of the editor's placeholder.
TEST_F(DownloaderPages, ChildTemplatesOfThePlaceholderSize) {
  for (const char* dll : {"dl_file.dll", "dl_galep.dll", "dl_serial.dll", "dl_sim.dll"}) {
    roundTrip(dll, "", [&](HWND page) {
      const LONG style = GetWindowLongA(page, GWL_STYLE);
      EXPECT_TRUE(style & WS_CHILD) << dll;
      // DS_CONTROL lets a dialog work as a child of another, so that the Tab key moves through the
      // controls of both.
      EXPECT_TRUE(style & DS_CONTROL) << dll;
      EXPECT_EQ(GetParent(page), parent_) << dll;
      // The size is in dialog units; MapDialogRect converts it to pixels with the page's own font,
      // so the comparison holds whatever that font measures. Left and top are 0, which makes right
      // and bottom the width and height.
      RECT size = {0, 0, 209, 117};
      MapDialogRect(page, &size);
      RECT client;
      GetClientRect(page, &client);
      EXPECT_EQ(client.right, size.right) << dll;
      EXPECT_EQ(client.bottom, size.bottom) << dll;
    });
  }
}

}  // namespace
