#pragma once
// Control ids of the file download's settings page (shared with the .rc).
#define IDC_FILE_NAME 1049
