// Layout as only Win32 shows it: natural sizes from the text extent in the control's font,
// the window's tracking limits, and native windows going with their container.
#include <map>
#include <vector>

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

// A clock's label changes every second: a text of the same extent redraws the label alone, and
// only one that needs other room lays the window out, and draws all of it, again.
TEST_F(LayoutWin32Test, ALabelTextOfTheSameExtentRedrawsOnlyTheLabel) {
    uiBox* box = uiNewVerticalBox();
    uiLabel* label = uiNewLabel("ab");
    uiButton* button = uiNewButton("Stop");
    uiBoxAppend(box, uiControl(label), 0);
    uiBoxAppend(box, uiControl(button), 0);
    Show(uiControl(box));
    auto waits_for_paint = [](uiControl* c) { return GetUpdateRect(H(c), nullptr, FALSE) != 0; };
    ASSERT_FALSE(waits_for_paint(uiControl(label)));
    ASSERT_FALSE(waits_for_paint(uiControl(button)));

    uiLabelSetText(label, "ba");  // the same letters: the same extent in any font
    EXPECT_TRUE(waits_for_paint(uiControl(label)));
    EXPECT_FALSE(waits_for_paint(uiControl(button)));
    Pump();

    const int width = Width(R(uiControl(label)));
    uiLabelSetText(label, "a text far longer than the one before");
    EXPECT_TRUE(waits_for_paint(uiControl(button)));
    EXPECT_GT(Width(R(uiControl(label))), width);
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

// A click on a check box that the view's edge cuts through scrolls it into view, and still
// counts as a click: the view moves the box under the pointer no further than the part that was
// hidden.
TEST_F(LayoutWin32Test, ClickOnAControlCutByTheViewShowsItWhole) {
    uiBox* column = uiNewVerticalBox();
    std::vector<uiCheckbox*> checks;
    for (int i = 0; i < 100; ++i) {
        checks.push_back(uiNewCheckbox("Check"));
        uiBoxAppend(column, uiControl(checks.back()), 0);
    }
    uiScrollView* scroll = uiNewScrollView();
    uiScrollViewSetChild(scroll, uiControl(column));
    Show(uiControl(scroll));
    SetForegroundWindow(hwnd());
    const RECT view = R(uiControl(scroll));
    uiCheckbox* cut = nullptr;
    for (uiCheckbox* c : checks)
        if (R(uiControl(c)).top < view.bottom && R(uiControl(c)).bottom > view.bottom) cut = c;
    ASSERT_TRUE(cut);

    // The pointer stays where the user pressed while the box moves below it.
    POINT at = {2, (view.bottom - R(uiControl(cut)).top) / 2};
    ClientToScreen(H(cut), &at);
    for (UINT msg : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
        POINT in = at;
        ScreenToClient(H(cut), &in);
        PostMessageW(H(cut), msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(in.x, in.y));
        Pump();
    }
    EXPECT_EQ(GetFocus(), H(cut));
    EXPECT_EQ(R(uiControl(cut)).bottom, view.bottom);
    EXPECT_EQ(uiCheckboxChecked(cut), 1);
}

// An item far wider than the screen: the closed box keeps a long path's width, and the opened
// list is as wide as the work area and scrolls sideways to the item's end.
TEST_F(LayoutWin32Test, AComboOfAVeryLongItemStaysNarrowAndItsListScrollsSideways) {
    uiCombobox* combo = uiNewCombobox();
    const std::string longest(10000, 'y');
    uiComboboxAppend(combo, "short");
    uiComboboxAppend(combo, longest.c_str());
    Show(uiControl(combo));
    const int dpi = static_cast<int>(GetDpiForWindow(hwnd()));
    const int closed = Width(R(uiControl(combo)));
    EXPECT_LE(closed, MulDiv(600, dpi, 96));
    MONITORINFO screen = {};
    screen.cbSize = sizeof screen;
    GetMonitorInfoW(MonitorFromWindow(hwnd(), MONITOR_DEFAULTTOPRIMARY), &screen);
    const int dropped = static_cast<int>(SendMessageW(H(combo), CB_GETDROPPEDWIDTH, 0, 0));
    EXPECT_GT(dropped, closed);
    EXPECT_LE(dropped, screen.rcWork.right - screen.rcWork.left);
    const int extent = static_cast<int>(SendMessageW(H(combo), CB_GETHORIZONTALEXTENT, 0, 0));
    EXPECT_GE(extent, TextExtent(H(combo), std::wstring(10000, L'y').c_str()).cx);
}

// Every message a control of the thread is sent, counted by kind while a hook is set.
class SentMessages {
  public:
    SentMessages()
        : hook_(SetWindowsHookExW(WH_CALLWNDPROC, &Count, nullptr, GetCurrentThreadId())) {
        Counts().clear();
    }
    ~SentMessages() { UnhookWindowsHookEx(hook_); }
    SentMessages(const SentMessages&) = delete;
    SentMessages& operator=(const SentMessages&) = delete;
    int Of(UINT msg) const { return Counts()[msg]; }

  private:
    static std::map<UINT, int>& Counts() {
        static std::map<UINT, int> counts;
        return counts;
    }
    static LRESULT CALLBACK Count(int code, WPARAM wp, LPARAM lp) {
        if (code == HC_ACTION) ++Counts()[reinterpret_cast<CWPSTRUCT*>(lp)->message];
        return CallNextHookEx(nullptr, code, wp, lp);
    }
    HHOOK hook_;
};

// Tab down a scrolled panel of many fields asks and moves a few windows a press, not every
// control of the window: under Wine each is a round trip to its server.
TEST_F(LayoutWin32Test, TabInAScrolledPanelTouchesAFewWindowsAPress) {
    constexpr int kFields = 300, kPresses = 80;
    uiBox* column = uiNewVerticalBox();
    std::vector<uiEntry*> fields;
    for (int i = 0; i < kFields; ++i) {
        fields.push_back(uiNewEntry());
        uiBoxAppend(column, uiControl(fields.back()), 0);
    }
    uiScrollView* scroll = uiNewScrollView();
    uiScrollViewSetChild(scroll, uiControl(column));
    Show(uiControl(scroll));
    SetForegroundWindow(hwnd());
    SetFocus(H(fields.front()));
    Pump();
    const RECT view = R(uiControl(scroll));
    SentMessages sent;
    for (int i = 0; i < kPresses; ++i) kitprobe::PressTab(window_, false);
    EXPECT_EQ(GetFocus(), H(fields[kPresses]));
    // The view scrolled on the way.
    EXPECT_LE(R(uiControl(fields[kPresses])).bottom, view.bottom);
    EXPECT_LT(R(uiControl(fields.front())).top, view.top);
    EXPECT_LT(sent.Of(WM_GETDLGCODE), 10 * kPresses);
    EXPECT_LT(sent.Of(WM_WINDOWPOSCHANGING), 10 * kPresses);
}

}  // namespace
}  // namespace kittest
