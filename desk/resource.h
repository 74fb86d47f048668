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
// Below the five, a row of its own.
#define IDC_IMPORT_EXPORT 105

// The welcome dialog's rich-edit text; its button is IDOK.
#define IDC_WELCOME_TEXT 101

#define IDD_NOTIFICATION_OPTIONS 4
#define IDD_IMPORT_EXPORT 5

// Labels and frames that the code never addresses.
#define IDC_STATIC (-1)

// The notification options dialog; OK and Cancel are IDOK and IDCANCEL.
#define IDC_HOW_OFTEN_LABEL 101
#define IDC_DAYS_IN_ADVANCE 405
#define IDC_ONLY_BETWEEN 406
#define IDC_PM_LABEL 407
#define IDC_HOURS_BETWIXT 408
#define IDC_STOP_HOUR 409
#define IDC_START_HOUR 410
#define IDC_AM_LABEL 411
#define IDC_AND_LABEL 412
#define IDC_CHECK_NOW 413
#define IDC_KILL_OR_RESTART 414
#define IDC_ON_TOP 415
#define IDC_COUNT_TEXT 416
#define IDC_SEPARATOR 417
#define IDC_ONCE_A_DAY_HOUR 419
#define IDC_EVERY_DAY_AT_LABEL 420
#define IDC_SEVERAL_TIMES_A_DAY 421
#define IDC_ONCE_A_DAY 422
#define IDC_WHEN_TO_NOTIFY 423
#define IDC_SHOW_TRAY_ICON 424
#define IDC_EVERY_LABEL 425
#define IDC_HOURS_LABEL 426
// The events editor: the list and its buttons, then the entry area.
#define IDC_EVENT_LIST 201
#define IDC_SHOW_ENTRY_AREA 202
#define IDC_SORT_ORDER 203
#define IDC_EDITOR_DONE 204
// "Double Click an Event to Edit", under the list.
#define IDC_EDIT_HINT 205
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

// The import and export dialog; "Close" is IDCANCEL.
#define IDC_IMPORT_CONTACTS 501
#define IDC_IMPORT_EVENTS_FILE 502
#define IDC_EXPORT_CALENDAR 503
#define IDC_IMPORT_EXPORT_RESULT 504
