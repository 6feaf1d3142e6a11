#pragma once
// Control ids of the Galep III settings page (shared with the .rc).
#define IDC_GALEP_SCRIPT 1000
#define IDC_GALEP_DIRECTORY 1049
