#pragma once
// Resource and control identifiers of the main program.

// Icon 1 is the program's own (the first icon is the one the shell shows for
// the file); icon 2 belongs to the notification options.
#define IDI_DESK 1
#define IDI_OPTIONS 2

#define IDD_MAIN_MENU 1
#define IDD_EVENTS_EDITOR 2
#define IDD_WELCOME 3

// Main menu buttons; "&Help" is IDHELP and "D&one" is IDCANCEL, so that the
// close box and the Escape key leave the program as "D&one" does.
#define IDC_VIEW_EVENTS 101
#define IDC_NOTIFICATION_OPTIONS 102
#define IDC_EVENT_DUMP 104

// The welcome dialog's rich-edit text; its button is IDOK.
#define IDC_WELCOME_TEXT 101

// Labels that the code never reaches.
#define IDC_STATIC (-1)

// The events editor: the list and its buttons, then the entry area.
#define IDC_EVENT_LIST 201
#define IDC_SHOW_ENTRY_AREA 202
#define IDC_SORT_ORDER 203
#define IDC_EDITOR_DONE 204
#define IDC_SAVE_EVENT 301
#define IDC_LAST_NAME 302
#define IDC_FIRST_NAME 303
#define IDC_MONTH 304
#define IDC_YEAR 306
#define IDC_CANCEL_EDIT 308
#define IDC_DELETE_EVENT 309
#define IDC_STATUS_LINE 310
#define IDC_DAY 311
#define IDC_DESCRIPTION 312
