#pragma once
// Control ids of the Motorola S settings page (shared with the .rc file).
// The radio button of address size code m has the id 999 + m.
#define IDC_SREC_16_BIT 1000
#define IDC_SREC_24_BIT 1001
#define IDC_SREC_32_BIT 1002
#define IDC_SREC_BLOCK_LENGTH 1003
