#pragma once
// The Page Setup and Print dialog templates (the common dialogs' own
// numbers, so that their templates replace the system's) and the controls
// they add to the system's.
#define IDD_PAGE_SETUP 1546
#define IDD_PRINT 1538

// Page Setup: the columns of the printed page.
#define IDC_COLUMNS_GROUP 1201
#define IDC_COLUMNS_LABEL 1202
#define IDC_COLUMNS 1203
#define IDC_SPACING_LABEL 1204
#define IDC_SPACING 1205
#define IDC_FRAME 1206

// Print: odd/even pages and colour.
#define IDC_PAGES_LABEL 1211
#define IDC_PAGES 1212
#define IDC_PRINT_COLOR 1213
