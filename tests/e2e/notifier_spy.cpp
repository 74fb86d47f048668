// Takes the notifier's place for the tests of the options dialog: it holds the
// notifier-running mutex the way the notifier does, makes an untitled window
// of the notifier's class, and writes down every registered message that
// window receives, in order, with its parameters. "bdayquillon_matarnotifier"
// ends it, as it ends the notifier.
#include <windows.h>

#include <fstream>
#include <string>

#include "child_process.h"
#include "control_message_names.h"
#include "file_system_path.h"
#include "named_mutex.h"
#include "notifier_spy.h"
#include "shared_names.h"

namespace {
constexpr UINT kFirstRegisteredMessage = 0xC000;
constexpr UINT kLastRegisteredMessage = 0xFFFF;
constexpr unsigned long kInstanceWaitMs = 500;

std::string RegisteredName(UINT message) {
    // Registered window messages and clipboard formats share one atom table.
    char name[256] = {};
    const int length = GetClipboardFormatNameA(message, name, sizeof name);
    return length > 0 ? std::string(name, static_cast<std::size_t>(length))
                      : std::to_string(message);
}

// Written and closed at once, so that the test reads it whole at any moment.
void Record(UINT message, WPARAM wParam, LPARAM lParam) {
    std::ofstream record(FileSystemPath(BesideThisProgram(kSpyRecordFile)),
                         std::ios::app | std::ios::binary);
    record << RegisteredName(message) << ' ' << static_cast<unsigned long>(wParam) << ' '
           << static_cast<unsigned long>(static_cast<ULONG_PTR>(lParam)) << "\r\n";
}

LRESULT CALLBACK SpyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= kFirstRegisteredMessage && message <= kLastRegisteredMessage) {
        Record(message, wParam, lParam);
        if (message == RegisterWindowMessageA(ControlMessageName(ControlMessage::KillNotifier)))
            PostQuitMessage(0);
        return 1;
    }
    if (message == kSpyHangMessage) {
        Sleep(static_cast<DWORD>(lParam));
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // Owned until the window exists, as the notifier owns it.
    NamedMutex running(kNotifierRunningMutexName, true, kInstanceWaitMs);
    if (running.AlreadyExisted()) return 0;

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = SpyProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kNotifierWindowClass;
    if (!RegisterClassA(&windowClass)) return 1;
    if (!CreateWindowExA(WS_EX_TOOLWINDOW, kNotifierWindowClass, nullptr, 0, 0, 0, 0, 0, nullptr,
                         nullptr, instance, nullptr)) {
        return 1;
    }
    running.Release();

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}
