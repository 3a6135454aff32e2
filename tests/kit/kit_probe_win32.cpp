// The test probe over native Win32 windows.
#include <windows.h>

#include <string>

#include "kit/win32/control.h"
#include "kit/win32/text.h"
#include "tests/kit/kit_probe.h"

namespace kitprobe {

namespace {

HWND H(uiControl* c) { return reinterpret_cast<HWND>(uiControlHandle(c)); }

std::wstring ClassOf(HWND h) {
    wchar_t cls[128] = L"";
    GetClassNameW(h, cls, 128);
    return cls;
}

}  // namespace

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT) uiMainStep(0);
}

Rect PlaceOf(uiControl* c) {
    HWND h = H(c);
    RECT r;
    if (uiControlToplevel(c)) {
        GetClientRect(h, &r);
    } else {
        GetWindowRect(h, &r);
        MapWindowPoints(HWND_DESKTOP, GetAncestor(h, GA_ROOT), reinterpret_cast<POINT*>(&r), 2);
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
    std::wstring text(GetWindowTextLengthW(h) + 1, L'\0');
    text.resize(GetWindowTextW(h, text.data(), static_cast<int>(text.size())));
    // Button captions double '&' so that it shows rather than underlining.
    if (ClassOf(h) == L"Button") text = kit::StripMnemonic(text);
    return kit::Narrow(text.c_str(), static_cast<int>(text.size()));
}

bool IsEnabled(uiControl* c) { return IsWindowEnabled(H(c)) != FALSE; }

bool IsShown(uiControl* c) { return IsWindowVisible(H(c)) != FALSE; }

bool IsChecked(uiControl* c) { return SendMessageW(H(c), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void Click(uiControl* c) {
    // A mouse click does nothing on a disabled control; BM_CLICK under Wine clicks it anyway.
    if (IsWindowEnabled(H(c))) SendMessageW(H(c), BM_CLICK, 0, 0);
    Pump();
}

int Px(int units) { return MulDiv(units, static_cast<int>(GetDpiForSystem()), 96); }

}  // namespace kitprobe
