// The handlers' windows under Wine: the module page's preselection and what
// it keeps, and the handler's item in a real tree view.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document.h"
#include "editor_dialog_ids.h"
#include "handler_windows_win32.h"
#include "language_registry.h"
#include "module_build.h"
#include "module_file.h"

namespace zede::wren {
namespace {

class HandlerWindowsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&controls);
  }
  void SetUp() override {
    owner = CreateWindowA("STATIC", "owner", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                          GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, owner);
  }
  void TearDown() override {
    DestroyWindow(owner);
  }

  std::unique_ptr<LanguageHandler> handlerFor(int32_t language) {
    return languages.at(languages.indexOf(language)).createHandler();
  }

  ModuleTables modules;
  ModuleBuild runs{modules};
  Win32HandlerWindows windows{GetModuleHandleA(nullptr), modules};
  LanguageRegistry languages{{runs, windows}};
  HWND owner = nullptr;
};

std::string comboText(HWND page) {
  char text[64] = "";
  GetDlgItemTextA(page, IDC_MODULE_COMBO, text, sizeof text);
  return text;
}

// CB_GETLBTEXT takes no buffer size, so module names used in these tests must stay shorter than 64
// characters.
std::vector<std::string> comboEntries(HWND page) {
  std::vector<std::string> entries;
  HWND combo = GetDlgItem(page, IDC_MODULE_COMBO);
  for (int i = 0; i < static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0)); ++i) {
    char text[64] = "";
    SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    entries.push_back(text);
  }
  return entries;
}

TEST_F(HandlerWindowsTest, ThePageListsTheModulesAndPreselectsTheHandlersOne) {
  modules.of("LangAsm") =
      readModules("[ZEDE]\nCMDLINE=a\n[hc11]\nCMDLINE=b\n[Z80]\nCMDLINE=c\n[PIC]\nCMDLINE=d\n");
  const struct {
    const char* moduleName;
    const char* selected;
  } cases[] = {
      {"ZEDE", "ZEDE"}, {"HC11", "hc11"}, {"z80", "Z80"}, {"6502", "PIC"}, {"", "PIC"},
  };
  for (const auto& c : cases) {
    auto handler = handlerFor(kLanguageAssembler);
    handler->setModuleName(c.moduleName);
    auto page = static_cast<HWND>(handler->createSettingsPage(owner, nullptr));
    ASSERT_NE(nullptr, page) << c.moduleName;
    EXPECT_EQ(owner, GetParent(page));
    EXPECT_EQ((std::vector<std::string>{"ZEDE", "hc11", "Z80", "PIC"}), comboEntries(page));
    EXPECT_EQ(c.selected, comboText(page)) << '"' << c.moduleName << '"';
    closeSettingsPage(page, IDCANCEL);
    EXPECT_FALSE(IsWindow(page));
  }
}

TEST_F(HandlerWindowsTest, ThePageKeepsTheChoiceOnlyWhenItsOwnerClosesWithOk) {
  modules.of("LangC") = readModules("[GCC]\nCMDLINE=gcc\n[SDCC]\nCMDLINE=sdcc\n");
  for (int result : {IDCANCEL, IDOK}) {
    auto handler = handlerFor(kLanguageC);
    auto page = static_cast<HWND>(handler->createSettingsPage(owner, nullptr));
    ASSERT_NE(nullptr, page);
    SendDlgItemMessageA(page, IDC_MODULE_COMBO, CB_SETCURSEL, 1, 0);
    closeSettingsPage(page, result);
    EXPECT_EQ(result == IDOK ? "SDCC" : "GCC", handler->moduleName());
  }
}

TEST_F(HandlerWindowsTest, AChosenNameIsCutToFifteenCharacters) {
  modules.of("LangAsm") = readModules("[ABCDEFGHIJKLMNOPQRST]\nCMDLINE=a\n");
  auto handler = handlerFor(kLanguageAssembler);
  auto page = static_cast<HWND>(handler->createSettingsPage(owner, nullptr));
  closeSettingsPage(page, IDOK);
  EXPECT_EQ("ABCDEFGHIJKLMNO", handler->moduleName());
}

// With no entries the combo box text is empty, and the page doesn't pass an empty name on, so OK
// leaves HC11 in place.
TEST_F(HandlerWindowsTest, WithoutModulesThePageOffersNothingAndOkKeepsTheName) {
  auto handler = handlerFor(kLanguageAssembler);
  handler->setModuleName("HC11");
  auto page = static_cast<HWND>(handler->createSettingsPage(owner, nullptr));
  ASSERT_NE(nullptr, page);
  EXPECT_TRUE(comboEntries(page).empty());
  closeSettingsPage(page, IDOK);
  EXPECT_EQ("HC11", handler->moduleName());
}

TEST_F(HandlerWindowsTest, TheTextLanguageHasNoPage) {
  auto handler = handlerFor(kLanguageText);
  EXPECT_EQ(nullptr, handler->createSettingsPage(owner, nullptr));
}

// Adds a tree view with a Build Info node. Its two children carry the data -1 and -2, unlike the
// handlers' -16, so an update has neighbours it must leave alone.
class TreeItemTest : public HandlerWindowsTest {
 protected:
  void SetUp() override {
    HandlerWindowsTest::SetUp();
    tree = CreateWindowA(WC_TREEVIEWA, "", WS_POPUP | TVS_HASLINES, 0, 0, 300, 300, nullptr,
                         nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, tree);
    buildInfo = insert(TVI_ROOT, "Build Info", -1);
    insert(buildInfo, "Version: 1.0", -1);
    insert(buildInfo, "Language: Assembler", -2);
  }
  // Undoes SetUp in reverse: the tree goes first, then the owner and the shared state of the base
  // fixture.
  void TearDown() override {
    DestroyWindow(tree);
    HandlerWindowsTest::TearDown();
  }
  // Inserts in sorted order, as the handlers' own insertion does, so the expected lists are
  // alphabetical whatever the order of the calls.
  HTREEITEM insert(HTREEITEM parent, const char* text, LPARAM data) {
    TVINSERTSTRUCTA item{};
    item.hParent = parent;
    item.hInsertAfter = TVI_SORT;
    item.item.mask = TVIF_TEXT | TVIF_PARAM;
    item.item.pszText = const_cast<char*>(text);
    item.item.lParam = data;
    return reinterpret_cast<HTREEITEM>(
        SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  }
  struct Child {
    std::string text;
    LPARAM data;
    int image, selectedImage;
  };
  // Reads back the data and both images along with the text, in display order, so a test can check
  // everything an insertion sets.
  std::vector<Child> children(HTREEITEM parent) {
    std::vector<Child> found;
    for (auto child = TreeView_GetChild(tree, parent); child;
         child = TreeView_GetNextSibling(tree, child)) {
      char text[64] = "";
      TVITEMA item{};
      item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
      item.hItem = child;
      item.pszText = text;
      item.cchTextMax = sizeof text;
      SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
      found.push_back({text, item.lParam, item.iImage, item.iSelectedImage});
    }
    return found;
  }
  std::vector<std::string> texts(HTREEITEM parent) {
    std::vector<std::string> found;
    for (const Child& child : children(parent)) found.push_back(child.text);
    return found;
  }

  HWND tree = nullptr;
  HTREEITEM buildInfo = nullptr;
};

TEST_F(TreeItemTest, TheHandlerInsertsItsItemInSortedPlace) {
  auto assembler = handlerFor(kLanguageAssembler);
  assembler->setModuleName("HC11");
  assembler->showInTree(tree, buildInfo, false);
  std::vector<Child> items = children(buildInfo);
  // This must be fatal, because items[1] is read below. Sorting puts "Syntax: HC11" there, between
  // Language and Version.
  ASSERT_EQ(3u, items.size());
  EXPECT_EQ((std::vector<std::string>{"Language: Assembler", "Syntax: HC11", "Version: 1.0"}),
            texts(buildInfo));
  EXPECT_EQ(-16, items[1].data);
  EXPECT_EQ(3, items[1].image);
  EXPECT_EQ(3, items[1].selectedImage);

  // The C handler labels its item "Compiler", which sorts before both neighbours. A second Build
  // Info node keeps it apart from the assembler's item.
  auto c = handlerFor(kLanguageC);
  HTREEITEM other = insert(TVI_ROOT, "Build Info", -1);
  insert(other, "Version: 1.0", -1);
  insert(other, "Language: C/C++", -2);
  c->showInTree(tree, other, false);
  EXPECT_EQ((std::vector<std::string>{"Compiler: GCC", "Language: C/C++", "Version: 1.0"}),
            texts(other));
}

// The first call inserts the item and the second, with update set, must find it again by its data.
// The other two texts stay as they were, and the count of three shows that no second item was
// added.
TEST_F(TreeItemTest, AnUpdateRewritesOnlyTheHandlersItems) {
  auto assembler = handlerFor(kLanguageAssembler);
  assembler->showInTree(tree, buildInfo, false);
  assembler->setModuleName("Z80");
  assembler->showInTree(tree, buildInfo, true);
  EXPECT_EQ((std::vector<std::string>{"Language: Assembler", "Syntax: Z80", "Version: 1.0"}),
            texts(buildInfo));
  EXPECT_EQ(3u, children(buildInfo).size()) << "an update inserts nothing";
}

// The two children left are those from SetUp.
TEST_F(TreeItemTest, TheTextLanguageAddsNothing) {
  handlerFor(kLanguageText)->showInTree(tree, buildInfo, false);
  EXPECT_EQ(2u, children(buildInfo).size());
}

}  // namespace
}  // namespace zede::wren
