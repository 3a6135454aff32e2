#include <windows.h>
// The Windows headers below need the types that windows.h declares.
#include <commctrl.h>

#include <string>
#include <unordered_map>

#include "kit/core/guard.h"
#include "kit/front/backend.h"
#include "kit/win32/control.h"
#include "kit/win32/tab_key.h"
#include "kit/win32/window.h"

namespace kit {

namespace {

HWND g_parking = nullptr;
bool g_started = false;

LRESULT CALLBACK ContainerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    if (RouteChildMessage(msg, wp, lp, &result)) return result;
    return DefWindowProcW(hwnd, msg, wp, lp);
}

bool Register(const wchar_t* name, WNDPROC proc) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = Instance();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    wc.hIcon = LoadIconW(Instance(), MAKEINTRESOURCEW(1));
    if (!wc.hIcon) wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    return RegisterClassExW(&wc) != 0;
}

std::string Failure(const char* what) {
    return std::string(what) + " (error " + std::to_string(GetLastError()) + ")";
}

// The keys and clicks by which the user moves the focus.
bool MayMoveFocus(UINT msg) {
    switch (msg) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_CHAR:
        case WM_SYSCHAR:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_XBUTTONDOWN:
            return true;
        default:
            return false;
    }
}

// A control the user moved the focus to is scrolled into view. The dialog manager moves it
// without a word to the control's parent, and of the controls only edits and combo boxes report
// it (buttons only with BS_NOTIFY, which also turns their double clicks into notifications):
// what has the focus after the user's key or click is looked at instead.
void FollowFocus(UINT msg) {
    static HWND last = nullptr;
    if (!MayMoveFocus(msg)) return;
    HWND focus = GetFocus();
    if (focus == last) return;
    last = focus;
    ScrollIntoView(focus);
}

void Dispatch(MSG& msg) {
    // The dialog manager gives every window Tab, Shift+Tab, arrow keys in radio groups and Enter
    // for the default button.
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    const bool ours = root && WindowFromHwnd(root);
    if (ours && (MoveFocusByTab(root, msg) || IsDialogMessageW(root, &msg))) {
        FollowFocus(msg.message);
        return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    FollowFocus(msg.message);
}

// The kit's timer id of each of the thread's timers, by the system's id of it.
std::unordered_map<UINT_PTR, int>& TimerIds() {
    static std::unordered_map<UINT_PTR, int> ids;
    return ids;
}

// A thread's timer, with no window: its WM_TIMER reaches this through DispatchMessage, in the
// kit's loop and in the loop of a modal box alike.
void CALLBACK TimerProc(HWND, UINT, UINT_PTR system_id, DWORD) {
    // A tick whose handling fails is dropped; the timer goes on.
    Guard([&] {
        auto found = TimerIds().find(system_id);
        if (found == TimerIds().end()) return;
        if (TimerTick(found->second)) return;
        KillTimer(nullptr, system_id);
        TimerIds().erase(system_id);
    });
}

}  // namespace

const wchar_t kContainerClass[] = L"NuvexContainer";

// Made when a control first needs it: a window whose controls are all made in place (the common
// case) never does, and under Wine a top-level window costs about as much as twenty controls.
HWND ParkingWindow() {
    if (!g_parking && g_started)
        g_parking = CreateWindowExW(WS_EX_CONTROLPARENT, kContainerClass, L"", WS_POPUP, 0, 0, 10,
                                    10, nullptr, nullptr, Instance(), nullptr);
    return g_parking;
}

bool IsParkingWindow(HWND hwnd) { return hwnd && hwnd == g_parking; }

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

bool backend::Start(std::string* error) {
    // The manifest asks for per-monitor awareness; this covers a program started without it.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    INITCOMMONCONTROLSEX icc = {
        sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    if (!InitCommonControlsEx(&icc)) {
        *error = Failure("cannot load the common controls");
        return false;
    }
    if (!Register(Window::kClass, Window::Proc) || !Register(kContainerClass, ContainerProc)) {
        *error = Failure("cannot register the window classes");
        return false;
    }
    g_started = true;
    return true;
}

bool backend::Step(bool wait) {
    MSG msg;
    if (wait) {
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) return false;
    } else if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        return true;
    } else if (msg.message == WM_QUIT) {
        return false;
    }
    Dispatch(msg);
    return true;
}

// The queue's state is read without taking a message: under Wine, a look that finds nothing
// costs as much as one that finds something.
bool backend::Pending() { return HIWORD(GetQueueStatus(QS_ALLINPUT)) != 0; }

void backend::WakeUp() { PostQuitMessage(0); }

uintptr_t backend::StartTimer(int id, int ms) {
    const UINT_PTR system_id = SetTimer(nullptr, 0, static_cast<UINT>(ms), TimerProc);
    if (system_id != 0) TimerIds()[system_id] = id;
    return system_id;
}

void backend::StopTimer(uintptr_t handle) {
    if (TimerIds().erase(handle) != 0) KillTimer(nullptr, handle);
}

}  // namespace kit
