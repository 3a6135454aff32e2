// The test probe over native Win32 windows.
#include <windows.h>
// The Windows headers below need the types that windows.h declares.
#include <commctrl.h>

#include <string>

#include "kit/win32/control.h"
#include "kit/win32/text.h"
#include "kit/win32/window.h"
#include "tests/kit/kit_probe.h"

namespace kitprobe {

namespace {

HWND H(uiControl* c) { return reinterpret_cast<HWND>(uiControlHandle(c)); }

kit::Control* K(uiControl* c) { return kit::From<kit::Control>(c); }

// Boxes and grids have no native window, and a radio group or a spinbox has several: these are
// seen through what the kit placed and the windows it put there.
bool OneNative(uiControl* c) { return K(c)->natives().size() == 1; }

std::wstring ClassOf(HWND h) {
    wchar_t cls[128] = L"";
    GetClassNameW(h, cls, 128);
    return cls;
}

// A native window's rectangle in the client coordinates of its top-level window.
RECT InRoot(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    MapWindowPoints(HWND_DESKTOP, GetAncestor(h, GA_ROOT), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT) uiMainStep(0);
}

Rect PlaceOf(uiControl* c) {
    RECT r;
    if (uiControlToplevel(c)) {
        GetClientRect(H(c), &r);
    } else if (OneNative(c)) {
        r = InRoot(H(c));
    } else {
        r = K(c)->placed();
        // Laid out unscrolled: a scroll view moves the canvas its content's windows are in.
        for (kit::Control* up = K(c)->parent(); up; up = up->parent()) {
            if (HWND host = up->ChildHost()) {
                const RECT canvas = InRoot(host);
                OffsetRect(&r, canvas.left, canvas.top);
                break;
            }
        }
    }
    return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

Rect NaturalOf(uiControl* c) {
    kit::Control* control = kit::From<kit::Control>(c);
    kit::Size s = control->Natural(kit::MetricsOf(control));
    return Rect{0, 0, s.w, s.h};
}

std::string TextOf(uiControl* c) {
    HWND h = H(c);
    if (ClassOf(h) == L"msctls_progress32") {
        if (GetWindowLongPtrW(h, GWL_STYLE) & PBS_MARQUEE) return "activity";
        return std::to_string(SendMessageW(h, PBM_GETPOS, 0, 0));
    }
    std::wstring text(GetWindowTextLengthW(h) + 1, L'\0');
    text.resize(GetWindowTextW(h, text.data(), static_cast<int>(text.size())));
    // Button captions double '&' so that it shows rather than underlining.
    if (ClassOf(h) == L"Button") text = kit::StripMnemonic(text);
    // A multi-line edit ends its lines in "\r\n".
    for (size_t at = text.find(L"\r\n"); at != std::wstring::npos; at = text.find(L"\r\n", at))
        text.erase(at, 1);
    return kit::Narrow(text.c_str(), static_cast<int>(text.size()));
}

bool IsEnabled(uiControl* c) {
    if (uiControlToplevel(c) || !K(c)->natives().empty()) return IsWindowEnabled(H(c)) != FALSE;
    kit::Window* w = kit::WindowOf(K(c));
    return kit::ChainEnabled(K(c)) && w && IsWindowEnabled(w->hwnd());
}

bool IsShown(uiControl* c) {
    if (uiControlToplevel(c) || !K(c)->natives().empty()) return IsWindowVisible(H(c)) != FALSE;
    kit::Window* w = kit::WindowOf(K(c));
    return K(c)->Visible() && w && IsWindowVisible(w->hwnd());
}

bool IsChecked(uiControl* c) { return SendMessageW(H(c), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void Click(uiControl* c) {
    // A mouse click does nothing on a disabled control; BM_CLICK under Wine clicks it anyway.
    if (IsWindowEnabled(H(c))) SendMessageW(H(c), BM_CLICK, 0, 0);
    Pump();
}

void Focus(uiControl* c) {
    SetForegroundWindow(GetAncestor(H(c), GA_ROOT));
    SetFocus(H(c));
    Pump();
}

void PressTab(uiWindow*, bool back) {
    // The dialog manager reads Shift from the keyboard state when it sees the key.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = back ? 0x80 : 0;
    SetKeyboardState(keys);
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    Pump();
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
}

Rect FocusedPlace(uiWindow* w) {
    HWND focus = GetFocus();
    if (!focus || GetAncestor(focus, GA_ROOT) != H(uiControl(w))) return Rect{};
    RECT r = InRoot(focus);
    return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

int Px(int units) { return MulDiv(units, static_cast<int>(GetDpiForSystem()), 96); }

}  // namespace kitprobe
