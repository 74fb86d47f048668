#pragma once
// Resource and control identifiers of the notifier.

#define IDI_NOTIFIER_ACTIVE 103
#define IDI_NOTIFIER_OFF 104

#define IDD_ALERT 102
#define IDC_ALERT_LINES 101

// The tray icon's popup menu, loaded by name.
#define IDM_LAUNCH_DESK 105
#define IDM_CHECK_NOW 106
#define IDM_TURN_OFF_ON 107
#define IDM_REMOVE_ICON 108
