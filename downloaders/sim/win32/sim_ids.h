#pragma once
// Control ids of the simulator download's settings page and of its window
// (shared with the .rc).
#define IDC_SIM_CPU 1100
#define IDC_SIM_CYCLES 1101
#define IDC_SIM_UNTIL 1102
#define IDC_SIM_START 1103
#define IDC_SIM_LOAD 1104
#define IDC_SIM_MACHINE 1105
#define IDC_SIM_LISTING 1106

#define IDD_SIM_WINDOW 201
#define IDC_SIM_STATUS 1200
#define IDC_SIM_REGISTERS 1201
#define IDC_SIM_CODE 1202
#define IDC_SIM_SOURCE 1203
#define IDC_SIM_SPACE 1204
#define IDC_SIM_ADDRESS 1205
#define IDC_SIM_MEMORY 1206
#define IDC_SIM_PORTS 1207
#define IDC_SIM_CHANGES 1208
#define IDC_SIM_RUN 1210
#define IDC_SIM_STEP 1211
#define IDC_SIM_STEP_OVER 1212
#define IDC_SIM_RUN_TO 1213
#define IDC_SIM_BREAK 1214
#define IDC_SIM_RESET 1215
