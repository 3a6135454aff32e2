#include "kit/win32/loop.h"

#include <windows.h>
// The Windows headers below need the types that windows.h declares.
#include <commctrl.h>

#include <string>

#include "kit/core/guard.h"
#include "kit/ui.h"
#include "kit/win32/control.h"
#include "kit/win32/text.h"
#include "kit/win32/window.h"

namespace kit {

namespace {

bool g_started = false;
bool g_quit = false;
HWND g_parking = nullptr;
int (*g_should_quit)(void*) = nullptr;
void* g_should_quit_data = nullptr;
// What uiInit answers when even its error text cannot be made; it is not on the heap.
const char kInitFailed[] = "not enough memory to start the GUI kit";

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

const char* Start() {
    // The manifest asks for per-monitor awareness; this covers a program started without it.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    INITCOMMONCONTROLSEX icc = {
        sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    if (!InitCommonControlsEx(&icc)) return CopyOut(Failure("cannot load the common controls"));
    if (!Register(Window::kClass, Window::Proc) || !Register(kContainerClass, ContainerProc))
        return CopyOut(Failure("cannot register the window classes"));
    g_started = true;
    return nullptr;
}

void Dispatch(MSG& msg) {
    // The dialog manager gives every window Tab, Shift+Tab, arrow keys in radio groups and Enter
    // for the default button.
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (root && WindowFromHwnd(root) && IsDialogMessageW(root, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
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

bool AskShouldQuit() { return !g_should_quit || g_should_quit(g_should_quit_data) != 0; }

}  // namespace kit

extern "C" {

UI_API const char* uiInit(uiInitOptions* options) noexcept {
    return kit::Guard<const char*>(kit::kInitFailed, [&]() -> const char* {
        (void)options;
        if (kit::g_started) return nullptr;
        return kit::Start();
    });
}

UI_API void uiFreeInitError(const char* err) noexcept {
    kit::Guard([&] {
        if (err != kit::kInitFailed) uiFreeText(const_cast<char*>(err));
    });
}

UI_API int uiMainStep(int wait) noexcept {
    return kit::Guard<int>(1, [&]() -> int {
        if (kit::g_quit) return 0;
        MSG msg;
        if (wait) {
            if (GetMessageW(&msg, nullptr, 0, 0) <= 0) kit::g_quit = true;
        } else if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            return 1;
        } else if (msg.message == WM_QUIT) {
            kit::g_quit = true;
        }
        if (kit::g_quit) return 0;
        kit::Dispatch(msg);
        return kit::g_quit ? 0 : 1;
    });
}

UI_API void uiQuit(void) noexcept {
    kit::Guard([&] {
        if (kit::g_quit) return;
        kit::g_quit = true;
        PostQuitMessage(0);
    });
}

UI_API void uiOnShouldQuit(int (*f)(void*), void* data) noexcept {
    kit::Guard([&] {
        kit::g_should_quit = f;
        kit::g_should_quit_data = data;
    });
}

}  // extern "C"
