#pragma once
// Resource ids of the build's progress dialog.
#define IDD_BUILD_PROGRESS 118
#define IDC_BUILD_BAR 1002
#define IDC_BUILD_PHASE 1003
#define IDC_BUILD_DETAIL1 1016
#define IDC_BUILD_DETAIL2 1017
