// Tooltips: one tooltip window per control, holding a tool for each of the control's native
// windows (a radio group shows the text over every button).
#include <windows.h>
// The Windows headers below need the types that windows.h declares.
#include <commctrl.h>

#include "kit/win32/control.h"
#include "kit/win32/text.h"

namespace kit {

namespace {

HWND NewTooltipWindow() {
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, ParkingWindow(),
                               nullptr, Instance(), nullptr);
    // Long texts wrap instead of running off the screen; line feeds break lines too.
    if (tip)
        SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, MulDiv(400, static_cast<int>(SystemDpi()), 96));
    return tip;
}

TTTOOLINFOW ToolFor(HWND tip, HWND target, const std::wstring* text) {
    TTTOOLINFOW ti = {};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = GetParent(target);
    ti.uId = reinterpret_cast<UINT_PTR>(target);
    ti.lpszText = text ? const_cast<wchar_t*>(text->c_str()) : nullptr;
    (void)tip;
    return ti;
}

void RemoveAllTools(HWND tip) {
    TTTOOLINFOW ti = {};
    ti.cbSize = sizeof ti;
    while (SendMessageW(tip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&ti)))
        SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

}  // namespace

void Control::RefreshTooltip() {
    if (tooltip().empty()) {
        if (tooltip_hwnd_) DestroyWindow(tooltip_hwnd_);
        tooltip_hwnd_ = nullptr;
        return;
    }
    if (!tooltip_hwnd_) tooltip_hwnd_ = NewTooltipWindow();
    if (!tooltip_hwnd_) return;
    RemoveAllTools(tooltip_hwnd_);
    std::wstring text = Widen(tooltip().c_str());
    for (HWND target : natives()) {
        TTTOOLINFOW ti = ToolFor(tooltip_hwnd_, target, &text);
        SendMessageW(tooltip_hwnd_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

}  // namespace kit
