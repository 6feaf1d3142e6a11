#pragma once
// Control ids of the PDP-11 settings page (shared with the .rc file).
#define IDC_PDP11_BLOCK_LENGTH 1000
