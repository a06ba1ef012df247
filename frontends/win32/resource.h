// Resource numbers of the Win32 program. The program loads every resource by
// these numbers, and the menu commands and control ids are the ones the
// shell model uses, so none of them may change.
#pragma once

// Strings.
#define IDS_WINDOW_TITLE 103
#define IDS_WINDOW_CLASS 109

// Icon groups: the class icon and the small class icon.
#define IDI_VELNOR 107
#define IDI_VELNOR_SMALL 108

// The main menu and its accelerators share one number.
#define IDR_MAIN_MENU 109
#define IDR_ACCELERATORS 109

// Dialogs.
#define IDD_ABOUT 103
#define IDD_SETUP 130
#define IDD_DDA_LINE 132
#define IDD_BRE_LINE 134
#define IDD_BRE_CIRCLE 139
#define IDD_MI_CIRCLE 143
#define IDD_FILTER 144

// Menu commands.
#define IDM_ABOUT 104
#define IDM_EXIT 105
#define IDM_DRAW_DDA_LINE 129
#define IDM_SETUP 131
#define IDM_CLEAR_ALL 133
#define IDM_DRAW_BRE_LINE 135
#define IDM_DRAW_BRE_CIRCLE 138
#define IDM_DRAW_MI_CIRCLE 142
#define IDM_FILTER 145
#define IDM_REMOVE_HELP_LINE 146
#define IDM_REMOVE_CLIP_RECT 152

// The ten tool commands (one of them carries the check mark).
#define IDM_TOOL_DDA_LINE 136
#define IDM_TOOL_BRE_LINE 137
#define IDM_TOOL_BRE_CIRCLE 140
#define IDM_TOOL_MI_CIRCLE 141
#define IDM_TOOL_FILLED_POLYGON 147
#define IDM_TOOL_MODIFIED_BRE_LINE 148
#define IDM_TOOL_FLOOD_FILL 149
#define IDM_TOOL_CLIP_RECT 150
#define IDM_TOOL_CLIPPED_LINE 151
#define IDM_TOOL_CLIPPED_POLYGON 153

// Controls. The About box's icon has id 2, the same number as IDCANCEL; the
// code never addresses it.
#define IDC_ABOUT_ICON 2
#define IDC_CHOOSE_COLOR 1000
#define IDC_GRID_SIZE 1001
#define IDC_START_X 1002
#define IDC_START_Y 1003
#define IDC_END_X 1004
#define IDC_END_Y 1005
#define IDC_RADIUS 1007
#define IDC_MASK_EVEN 1008
#define IDC_MASK_CENTRE 1009
#define IDC_MASK_WEIGHTED 1010

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
