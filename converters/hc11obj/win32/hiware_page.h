#pragma once
// Control ids of the HiWare settings page (shared with the .rc file).
#define IDC_HIWARE_LINK_WITH 1001
#define IDC_HIWARE_ROM 1002
#define IDC_HIWARE_PATH 1003
#define IDC_HIWARE_RAM 1004
