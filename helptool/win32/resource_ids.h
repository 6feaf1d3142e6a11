// Identifiers shared by the resource script and the code.
#pragma once

#define IDI_WRENHELP 1
#define IDD_ABOUT 100

// Commands; their captions are the string of the same number, their hints
// that number plus 100.
#define CMD_FILE_NEW 1001
#define CMD_FILE_OPEN 1002
#define CMD_FILE_SAVE 1003
#define CMD_FILE_SAVE_AS 1004
#define CMD_FILE_SEND 1005
#define CMD_FILE_EXIT 1006
#define CMD_EDIT_CUT 1007
#define CMD_EDIT_COPY 1008
#define CMD_EDIT_PASTE 1009
#define CMD_HELP_CONTENTS 1010
#define CMD_HELP_ABOUT 1011
#define CMD_OPEN_IN_BROWSER 1020
#define HINT_OFFSET 100

#define IDS_MENU_FILE 2001
#define IDS_MENU_EDIT 2002
#define IDS_MENU_HELP 2003
#define IDS_TAB_GENERAL 2011
#define IDS_TAB_DOCUMENTATION 2012
#define IDS_TAB_LINKS 2013
#define IDS_TAB_CODE 2014
#define IDS_TAB_BROWSER 2015
#define IDS_CAPTION 2020
#define IDS_CONVERTING 2021
#define IDS_CONFIRM_REPLACE 2022
#define IDS_CONFIRM_CAPTION 2023
#define IDS_MAIL_FAILED 2024
#define IDS_OPEN_FILTER 2025
#define IDS_SAVE_FILTER 2026
#define IDS_OPEN_IN_BROWSER 2027
#define IDS_NO_HTML_ENGINE 2028
#define IDS_ERROR_CAPTION 2029

// Controls of the main window; the test drives them by these numbers.
#define IDC_TREE 101
#define IDC_SPLITTER 102
#define IDC_PAGES 103
#define IDC_CODE 104
#define IDC_PREVIEW 105
#define IDC_OPEN_BROWSER 106
#define IDC_PREVIEW_NOTE 107
#define IDC_TOOLBAR 108
#define IDC_STATUS 109
#define IDC_EMPTY_PAGE 110
