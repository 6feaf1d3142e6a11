#pragma once
// Dialogs and control ids of the Mirra settings page (shared with the .rc).
#define IDD_MIRRA_SETUP 201
#define IDD_MIRRA_EMULATION 202
#define IDD_MIRRA_INFOS 203

#define IDC_MIRRA_TABS 150
// "Mirra Setup"
#define IDC_MIRRA_PORT 101
#define IDC_MIRRA_VERSION 102
#define IDC_MIRRA_ACCESS 103
#define IDC_MIRRA_RELOAD 104
#define IDC_MIRRA_RELOAD_PERIOD 106
// "Emulation Setup"
#define IDC_MIRRA_EPROM 102
#define IDC_MIRRA_RESET 103
