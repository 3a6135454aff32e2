// Layout as only Win32 shows it: natural sizes from the text extent in the control's font,
// the window's tracking limits, and native windows going with their container.
#include "tests/kit/kit_test_support.h"

namespace kittest {
namespace {

class LayoutWin32Test : public WindowTest {
  protected:
    RECT R(uiControl* c) { return RectIn(H(c), hwnd()); }
    RECT Client() {
        RECT rc;
        GetClientRect(hwnd(), &rc);
        return rc;
    }
};

TEST_F(LayoutWin32Test, LabelsTakeTheExtentOfTheirText) {
    const wchar_t* text = L"A label whose text is rather long, longer than 100 pixels";
    uiBox* box = uiNewVerticalBox();
    uiLabel* label = uiNewLabel("A label whose text is rather long, longer than 100 pixels");
    uiBoxAppend(box, uiControl(label), 0);
    Show(uiControl(box));
    EXPECT_EQ(Width(R(uiControl(label))), TextExtent(H(label), text).cx);
    EXPECT_EQ(Height(R(uiControl(label))), TextExtent(H(label), text).cy);
}

TEST_F(LayoutWin32Test, UserCannotMakeTheWindowSmallerThanItsContent) {
    uiBox* box = uiNewVerticalBox();
    uiBoxAppend(box, uiControl(uiNewLabel("A label whose text is rather long")), 0);
    Show(uiControl(box));
    RECT rc = Client();
    SetWindowPos(hwnd(), nullptr, 0, 0, 30, 30, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    EXPECT_EQ(Width(Client()), Width(rc));
    EXPECT_EQ(Height(Client()), Height(rc));
    MINMAXINFO info = {};
    SendMessageW(hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    RECT wr;
    GetWindowRect(hwnd(), &wr);
    EXPECT_EQ(info.ptMinTrackSize.x, Width(wr));
    EXPECT_EQ(info.ptMinTrackSize.y, Height(wr));
}

TEST_F(LayoutWin32Test, DestroyingAContainerDestroysItsChildren) {
    uiBox* outer = uiNewVerticalBox();
    uiBox* inner = uiNewHorizontalBox();
    uiLabel* kept = uiNewLabel("kept");
    uiLabel* gone = uiNewLabel("gone");
    uiButton* button = uiNewButton("gone too");
    uiBoxAppend(inner, uiControl(gone), 0);
    uiBoxAppend(inner, uiControl(button), 0);
    uiBoxAppend(outer, uiControl(inner), 0);
    uiBoxAppend(outer, uiControl(kept), 0);
    Show(uiControl(outer));
    EXPECT_EQ(uiControlParent(uiControl(gone)), uiControl(inner));
    EXPECT_EQ(uiControlParent(uiControl(outer)), uiControl(window_));
    EXPECT_TRUE(uiControlToplevel(uiControl(window_)));
    EXPECT_FALSE(uiControlToplevel(uiControl(outer)));
    // Boxes have no native window: their children's windows are the window's own.
    EXPECT_EQ(H(inner), nullptr);
    EXPECT_EQ(GetParent(H(gone)), hwnd());
    HWND handles[] = {H(gone), H(button)};
    int top = kitprobe::PlaceOf(uiControl(inner)).y;

    uiControlDestroy(uiControl(inner));
    for (HWND h : handles) EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(R(uiControl(kept)).top, top);  // the outer box closed the gap
}

}  // namespace
}  // namespace kittest
