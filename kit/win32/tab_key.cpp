// IsDialogMessage moves the focus on Tab as wanted, then asks every control of the window
// whether it is a default push button to take that look from it: a message to each control at
// every press, which under Wine is a round trip to its server each (a third of a second a press
// in a window of 3,000 fields). The only buttons that can show the default look are the one the
// focus leaves and the window's default, so only those two are asked here.
#include "kit/win32/tab_key.h"

namespace kit {

namespace {

bool IsUndefaultButton(UINT code) { return (code & DLGC_BUTTON) && (code & DLGC_UNDEFPUSHBUTTON); }

HWND DefaultButtonOf(HWND root) {
    const DWORD id = static_cast<DWORD>(SendMessageW(root, DM_GETDEFID, 0, 0));
    return HIWORD(id) == DC_HASDEFID ? GetDlgItem(root, LOWORD(id)) : nullptr;
}

// The focused push button looks like the default one, and when the focus is on something else
// the window's default button does.
void ShowDefaultLook(HWND root, HWND left, HWND next) {
    HWND def = DefaultButtonOf(root);
    if (left && left != def && (SendMessageW(left, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
        SendMessageW(left, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    const UINT code = static_cast<UINT>(SendMessageW(next, WM_GETDLGCODE, 0, 0));
    const bool button = IsUndefaultButton(code) || (code & DLGC_DEFPUSHBUTTON);
    if (button) {
        if (def && def != next) SendMessageW(def, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        if (IsUndefaultButton(code)) SendMessageW(next, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    } else if (def &&
               IsUndefaultButton(static_cast<UINT>(SendMessageW(def, WM_GETDLGCODE, 0, 0)))) {
        SendMessageW(def, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
}

}  // namespace

bool MoveFocusByTab(HWND root, MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB) return false;
    if ((GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000)) return false;
    HWND focus = GetFocus();
    if (!focus || (focus != root && !IsChild(root, focus))) return false;
    const UINT code =
        static_cast<UINT>(SendMessageW(focus, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&msg)));
    if (code & (DLGC_WANTTAB | DLGC_WANTMESSAGE | DLGC_WANTALLKEYS)) return false;
    const bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    HWND next = GetNextDlgTabItem(root, focus == root ? nullptr : focus, back);
    if (!next) return true;
    // An edit reached by Tab has its whole text selected, as in a dialog.
    if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(next, EM_SETSEL, 0, -1);
    SetFocus(next);
    ShowDefaultLook(root, focus == root ? nullptr : focus, next);
    return true;
}

}  // namespace kit
