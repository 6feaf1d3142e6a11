#pragma once
// Control ids of the Intel Hex settings page (shared with the .rc file).
#define IDC_INTEL_HEX_BLOCK_LENGTH 1003
