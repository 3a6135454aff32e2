// The spinbox over doubles, driven through its edit field and its arrows.
#include <windows.h>
// The Windows headers below need the types that windows.h declares.
#include <commctrl.h>

#include <cmath>

#include "tests/kit/kit_test_support.h"
#include "tests/kit/spinbox_cases.h"

namespace kittest {
namespace {

using kitcases::Op;

// The first call only measures. With length -1 the count includes the terminating null, so "7"
// gives n = 2 and the final resize leaves one character. If the conversion fails, n is 0 and the
// result is empty.
std::wstring Widen(const char* utf8) {
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring out(n > 0 ? n : 1, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), n);
    out.resize(n > 0 ? n - 1 : 0);
    return out;
}

class SpinboxTest : public WindowTest {
  protected:
    // Aims at the middle of one half of the up-down control: for a height of 20, y is 5 for up and
    // 15 for down. The messages go straight to the control, so the real cursor doesn't matter.
    void Click(HWND arrows, bool up) {
        RECT r;
        GetClientRect(arrows, &r);
        LPARAM at = MAKELPARAM(r.right / 2, up ? r.bottom / 4 : r.bottom * 3 / 4);
        SendMessageW(arrows, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(arrows, WM_LBUTTONUP, 0, at);
        Pump();
    }
};

TEST_F(SpinboxTest, BehavesAsDescribed) {
    uiButton* other = uiNewButton("elsewhere");  // takes the focus away from the field
    uiBox* box = uiNewVerticalBox();
    uiBoxAppend(box, uiControl(other), 0);
    Show(uiControl(box));
    SetForegroundWindow(hwnd());
    for (const kitcases::Case& c : kitcases::kCases) {
        SCOPED_TRACE(c.name);
        uiSpinbox* s = uiNewSpinboxDoubleEx(c.min, c.max, c.precision, c.step, c.wrap);
        uiBoxAppend(box, uiControl(s), 0);
        Pump();
        HWND edit = Parts(s, L"Edit").at(0);
        HWND arrows = Parts(s, UPDOWN_CLASSW).at(0);
        uiSpinboxSetValueDouble(s, c.start);
        switch (c.op) {
            case Op::Set:
                uiSpinboxSetValueDouble(s, c.arg);
                break;
            case Op::SetInt:
                uiSpinboxSetValue(s, static_cast<int>(c.arg));
                break;
            case Op::Up:
            case Op::Down:
                for (int i = 0; i < static_cast<int>(c.arg); ++i) Click(arrows, c.op == Op::Up);
                break;
            case Op::KeyUp:
                SendMessageW(edit, WM_KEYDOWN, VK_UP, 0);
                break;
            case Op::Type:
                // Moving the focus to the other button makes the field lose it, as when a user
                // leaves after typing. Setting the text alone would not cause that.
                SetFocus(edit);
                SetWindowTextW(edit, Widen(c.typed).c_str());
                SetFocus(H(other));
                Pump();
                break;
            case Op::TypeThenUp:
                // No focus change comes between, so the click arrives while the typed text is
                // still waiting in the field.
                SetWindowTextW(edit, Widen(c.typed).c_str());
                Click(arrows, true);
                break;
        }
        EXPECT_DOUBLE_EQ(uiSpinboxValueDouble(s), c.value);
        EXPECT_EQ(uiSpinboxValue(s), c.int_value);
        EXPECT_EQ(Take(uiSpinboxValueText(s)), c.text);
        uiControlDestroy(uiControl(s));
    }
}

}  // namespace
}  // namespace kittest
