#pragma once
// Resource and control identifiers of the main program.

// Icon 1 is the program's own (the first icon is the one the shell shows for
// the file); icon 2 belongs to the notification options.
#define IDI_DESK 1
#define IDI_OPTIONS 2

#define IDD_MAIN_MENU 1
#define IDD_WELCOME 3

// Main menu buttons; "&Help" is IDHELP and "D&one" is IDCANCEL, so that the
// close box and the Escape key leave the program as "D&one" does.
#define IDC_VIEW_EVENTS 101
#define IDC_NOTIFICATION_OPTIONS 102
#define IDC_EVENT_DUMP 104

// The welcome dialog's rich-edit text; its button is IDOK.
#define IDC_WELCOME_TEXT 101
