#pragma once
// The notifier marks its hidden window with the moment its check timer fires
// next: a window property of this name holding that calendar time in whole
// seconds (unsigned, as "Last Notify" is stored), absent while no check is
// armed. The programs never read it. A timer cannot be seen from outside, and
// a check that falls due runs only once the notifier's loop is idle, so
// without the mark a look from outside cannot tell a check about to run from
// one armed for later.
inline constexpr char kCheckTimerFiresAtProperty[] = "QuillonCheckTimerFiresAt";
