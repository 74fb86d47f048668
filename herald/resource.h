#pragma once
// Resource and control identifiers of the notifier.

#define IDI_NOTIFIER_ACTIVE 103
#define IDI_NOTIFIER_OFF 104

#define IDD_ALERT 102
#define IDC_ALERT_LINES 101
