// The window's menus, shortcuts and texts, built in-process from the
// command table and the resources.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands.h"
#include "resource_ids.h"

namespace {

using Items = std::vector<std::string>;

// Reads captions by position. The buffer starts zeroed, so an entry without text, such as a
// separator, comes out as an empty string. Captions must fit in 127 characters to be read whole.
Items menuItems(HMENU menu) {
  Items items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[128] = {};
    GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
    items.push_back(text);
  }
  return items;
}

TEST(WindowCommands, MenusShowWhatThePageAllows) {
  // The page-shown state adds "Enregistrer &sous..." and leaves the other two menus alike.
  for (bool pageShown : {false, true}) {
    HMENU bar = buildMenuBar(pageShown);
    EXPECT_EQ(menuItems(bar), (Items{"&Fichier", "&Edition", "&Aide"}));
    Items file = pageShown ? Items{"&Ouvrir\tCtrl+O", "Enregistrer &sous...", "", "&Quitter"}
                           : Items{"&Ouvrir\tCtrl+O", "", "&Quitter"};
    EXPECT_EQ(menuItems(GetSubMenu(bar, 0)), file) << pageShown;
    EXPECT_EQ(menuItems(GetSubMenu(bar, 1)), (Items{"&Couper\tCtrl+X", "Co&pier\tCtrl+C", "C&oller\tCtrl+V"}));
    EXPECT_EQ(menuItems(GetSubMenu(bar, 2)), Items{"Aide"});
    // The test gives the bar to no window, so it must free it; the submenus go with it.
    DestroyMenu(bar);
  }
}

// Ctrl+N and Ctrl+S are in the table although the File menu checked above shows neither. The
// string joins key and command number in table order, so a reordered table fails too.
TEST(WindowCommands, ShortcutsIncludeTheCommandsWithoutAMenuItem) {
  HACCEL table = buildAccelerators();
  // Room for 16 entries; a longer table would be cut here.
  ACCEL keys[16];
  int count = CopyAcceleratorTableA(table, keys, 16);
  std::string seen;
  for (int i = 0; i < count; ++i) {
    // With FVIRTKEY the key is a virtual-key code, and for letters that equals the capital ASCII
    // letter, so it can be appended as a character.
    EXPECT_EQ(keys[i].fVirt, FCONTROL | FVIRTKEY);
    seen += static_cast<char>(keys[i].key);
    seen += std::to_string(keys[i].cmd) + " ";
  }
  EXPECT_EQ(seen, "N1001 O1002 S1003 X1007 C1008 V1009 ");
  DestroyAcceleratorTable(table);
}

TEST(WindowCommands, HintsAndTexts) {
  struct Hint {
    int command;
    const char* shortPart;
    const char* longPart;
  };
  // A hex escape takes in all hex digits that follow, so "Cr\xE9" is closed before "er", whose e
  // would join the escape.
  const Hint hints[] = {
      {CMD_FILE_NEW, "Nouveau", "Cr\xE9" "er un nouveau fichier"},
      {CMD_FILE_OPEN, "Ouvrir", "Ouvrir un fichier"},
      {CMD_FILE_SAVE, "Enregistrer", "Enregistrer le fichier en cours"},
      {CMD_FILE_SAVE_AS, "Enregistrer sous", "Enregistrer le fichier en cours sous un nouveau nom"},
      {CMD_FILE_SEND, "Envoyer", "Envoyer le fichier en cours par courrier \xE9lectronique"},
      {CMD_FILE_EXIT, "Quitter", "Quitter l'application"},
      {CMD_EDIT_CUT, "Couper", "Couper la s\xE9lectionn et la mettre dans le Presse-papiers"},
      {CMD_EDIT_COPY, "Copier", "Copier la s\xE9lection et la mettre dans le Presse-papiers"},
      {CMD_EDIT_PASTE, "Coller", "Ins\xE9rer le contenu du Presse-papiers"},
      {CMD_HELP_ABOUT, "A propos",
       "Afficher des informations sur le programme, le num\xE9ro de version, et le copyright"},
  };
  for (const Hint& h : hints) {
    EXPECT_EQ(hintPart(h.command, false), h.shortPart) << h.command;
    EXPECT_EQ(hintPart(h.command, true), h.longPart) << h.command;
  }
  // The CMD_ numbers are also passed to loadText, where they give menu captions that the menus
  // above do not show.
  const std::pair<UINT, const char*> texts[] = {
      {IDS_CAPTION, "Wren Help Producer"},
      {IDS_TAB_GENERAL, "G\xE9n\xE9ral"},
      {IDS_TAB_DOCUMENTATION, "Documentation"},
      {IDS_TAB_LINKS, "Liens"},
      {IDS_TAB_CODE, "Code"},
      {IDS_TAB_BROWSER, "Visualisation"},
      {IDS_CONVERTING, "Convertion html, patientez...."},
      {IDS_CONFIRM_REPLACE, "OK pour remplacer %s"},
      {IDS_MAIL_FAILED, "Erreur \xE0 l'envoi du courrier"},
      {IDS_OPEN_FILTER, "Tous les fichiers (*.*)|*.*"},
      {IDS_SAVE_FILTER, "Fichier html|*.htm;*.html|Tous les fichiers (*.*)|*.*"},
      {CMD_HELP_ABOUT, "&A propos..."},
      {CMD_FILE_NEW, "&Nouveau"},
      {CMD_FILE_SAVE, "&Enregistrer"},
      {CMD_FILE_SEND, "E&nvoyer"},
  };
  for (const auto& [id, text] : texts) EXPECT_EQ(loadText(id), text) << id;
}

}  // namespace
