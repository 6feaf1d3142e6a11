#pragma once
// Resource ids of the options dialog with its pages, the Rename dialog and
// the Installation dialog (shared by the .rc and the dialog procedures).

// Tools > Configure, with a tab per page over the frame.
#define IDD_OPTIONS 140
#define IDC_OPTIONS_TABS 1053
#define IDC_OPTIONS_FRAME 1054

// Paths page.
#define IDD_PATHS_PAGE 119
#define IDC_PATHS_WREN 1004
#define IDC_PATHS_WORK 1005

// Script page ("Download" tab).
#define IDD_SCRIPT_PAGE 123
#define IDC_SCRIPT_LIST 1010
#define IDC_SCRIPT_RENAME 1092
#define IDC_SCRIPT_DELETE 1051
#define IDC_SCRIPT_NEW 1090
#define IDC_SCRIPT_STEPS 1021
#define IDC_SCRIPT_UP 1022
#define IDC_SCRIPT_DOWN 1023
#define IDC_SCRIPT_REMOVE 1026
#define IDC_SCRIPT_KIND 1024
#define IDC_SCRIPT_ADD 1025
#define IDC_SCRIPT_WAIT 1107
#define IDC_SCRIPT_STEP_FRAME 1032

// Step pages: Download and Convert (a plug-in and its own page over the
// frame), Extern and Launch (a command line).
#define IDD_DOWNLOAD_STEP 125
#define IDD_CONVERT_STEP 129
#define IDD_COMMAND_STEP 130
#define IDC_STEP_PLUGIN 1043
#define IDC_STEP_PLUGIN_FRAME 1044
#define IDC_STEP_COMMAND 1042
#define IDC_STEP_OUTPUT_NAME 1094

// Rename dialog.
#define IDD_RENAME_SCRIPT 141
#define IDC_RENAME_NAME 1093

// Module pages: assemblers and compilers, the same controls.
#define IDD_ASSEMBLER_MODULES 142
#define IDD_COMPILER_MODULES 1549
#define IDC_MODULE_NAME 1093
#define IDC_MODULE_COMMAND 1094
#define IDC_MODULE_LIST 1095
#define IDC_MODULE_ADD 1096
#define IDC_MODULE_REMOVE 1097
#define IDC_MODULE_OBJECT 1098
#define IDC_MODULE_OTHERS 1099
#define IDC_MODULE_FORMAT 1100
#define IDC_MODULE_ERROR_FORMAT 1101
#define IDC_MODULE_ENVIRONMENT 1102
#define IDC_MODULE_ENVIRONMENT_LABEL 1103
#define IDC_MODULE_SIMPLE 1104
#define IDC_MODULE_SCRIPTED 1105
#define IDC_MODULE_COMMAND_LABEL 1106
#define IDC_MODULE_ERRORS 1108

// Tools > Installation.
#define IDD_INSTALLATION 121
#define IDC_INSTALLATION_VERSION 1001
#define IDC_INSTALLATION_PROCESSORS 1081
#define IDC_INSTALLATION_CONVERTERS 1082
#define IDC_INSTALLATION_DOWNLOADERS 1083
