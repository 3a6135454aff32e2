// Windows: menus and their handlers, the keyboard (Tab, Shift+Tab, Enter, F10), closing.
#include "tests/kit/kit_test_support.h"

namespace kittest {
namespace {

// Holds the running count but only the latest sender and window. The menu tests share these
// records, so a test compares counts with a value read beforehand.
struct Clicks {
    int count = 0;
    uiMenuItem* sender = nullptr;
    uiWindow* window = nullptr;
};

void OnItem(uiMenuItem* sender, uiWindow* window, void* data) {
    auto* c = static_cast<Clicks*>(data);
    ++c->count;
    c->sender = sender;
    c->window = window;
}

// Menus live as long as the program and belong to every later window: make them once.
struct Menus {
    uiMenuItem* first;
    uiMenuItem* quit;
    uiMenuItem* safe;
    Clicks first_clicks, safe_clicks;
};

// The static local makes the menus on the first call only. The object is never deleted, because
// the menu items keep pointers to the two Clicks inside it for as long as they live.
Menus& TestMenus() {
    static Menus* menus = [] {
        auto* m = new Menus();
        uiMenu* menu = uiNewMenu("Menu");
        m->first = uiMenuAppendItem(menu, "First & best");
        m->quit = uiMenuAppendQuitItem(menu);
        m->safe = uiMenuAppendCheckItem(uiNewMenu("Debug"), "Safe Mode");
        uiMenuItemOnClicked(m->first, OnItem, &m->first_clicks);
        uiMenuItemOnClicked(m->safe, OnItem, &m->safe_clicks);
        return m;
    }();
    return *menus;
}

class MenuWindowTest : public ::testing::Test {
  protected:
    // The menus must exist before the window is made, since a window gets only the menus created
    // before it. Later tests reuse the same window, so check marks and click counts carry over
    // from one to the next.
    void SetUp() override {
        StartKit();
        TestMenus();
        static uiWindow* shared = nullptr;  // kept: see WindowTest
        if (!shared) {
            shared = uiNewWindow("Menus", 300, 1, 1);
            uiControlShow(uiControl(shared));
        }
        window_ = shared;
        Pump();
    }
    HWND hwnd() const { return H(window_); }
    // Returns at most 63 characters. The buffer starts empty, so a position without text gives an
    // empty string.
    std::wstring MenuText(HMENU m, int pos) {
        wchar_t text[64] = L"";
        GetMenuStringW(m, pos, text, 64, MF_BYPOSITION);
        return text;
    }
    // Sends what Windows sends for a picked menu item: the item's id in the low word, and zero in
    // the high word and lParam. The position must be that of a command, not of a submenu, which
    // has no id of its own.
    void Choose(HMENU m, int pos) {
        SendMessageW(hwnd(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(m, pos), 0), 0);
        Pump();
    }
    uiWindow* window_ = nullptr;
};

TEST_F(MenuWindowTest, MenuBarShowsTheMenusAndRunsTheirHandlers) {
    Menus& m = TestMenus();
    HMENU bar = GetMenu(hwnd());
    ASSERT_TRUE(bar);
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(MenuText(bar, 0), L"Menu");
    EXPECT_EQ(MenuText(bar, 1), L"Debug");
    HMENU menu = GetSubMenu(bar, 0), debug = GetSubMenu(bar, 1);
    EXPECT_EQ(MenuText(menu, 0), L"First && best");  // shown with its '&', not underlining
    EXPECT_EQ(MenuText(menu, 1), L"Quit");
    EXPECT_EQ(MenuText(debug, 0), L"Safe Mode");

    int before = m.first_clicks.count;
    Choose(menu, 0);
    EXPECT_EQ(m.first_clicks.count, before + 1);
    EXPECT_EQ(m.first_clicks.sender, m.first);
    EXPECT_EQ(m.first_clicks.window, window_);

    // The starting state is read rather than assumed, because the item is shared. Choosing it
    // twice brings it back to that state, and both the kit's answer and the native check mark are
    // compared each time.
    bool was = uiMenuItemChecked(m.safe);
    Choose(debug, 0);  // the kit toggles a check item before its handler runs
    EXPECT_EQ(uiMenuItemChecked(m.safe), !was);
    EXPECT_EQ((GetMenuState(debug, 0, MF_BYPOSITION) & MF_CHECKED) != 0, !was);
    EXPECT_EQ(m.safe_clicks.window, window_);
    Choose(debug, 0);
    EXPECT_EQ(uiMenuItemChecked(m.safe), was);
    EXPECT_EQ((GetMenuState(debug, 0, MF_BYPOSITION) & MF_CHECKED) != 0, was);
}

TEST_F(MenuWindowTest, F10OpensTheMenuBar) {
    // A timer callback must be a plain function, so the lambda can't capture anything and the flag
    // has to be static. It is reset here because a static keeps its value if the test is repeated.
    static bool in_menu;
    in_menu = false;
    // The menu runs its own loop; look from inside it, then leave it.
    SetTimer(hwnd(), 1, 200, [](HWND h, UINT, UINT_PTR id, DWORD) {
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetCurrentThreadId(), &info);
        in_menu = (info.flags & GUI_INMENUMODE) != 0;
        // The timer would go on firing every 200 ms, so it is stopped on its first tick. Ending
        // the menu then lets the menu's own loop return to the Pump below.
        KillTimer(h, id);
        EndMenu();
        PostMessageW(h, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    SetForegroundWindow(hwnd());
    // Posted rather than sent, so that the keys pass through the message loop like real ones. The
    // key-up's lParam has the two top bits set, which mark a key that was down and is now
    // released.
    PostMessageW(hwnd(), WM_SYSKEYDOWN, VK_F10, 0);
    PostMessageW(hwnd(), WM_SYSKEYUP, VK_F10, 0xC0000000);
    // Waits up to five seconds. A single Pump may last until the timer ends the menu, because the
    // menu's loop runs inside it.
    DWORD end = GetTickCount() + 5000;
    while (!in_menu && GetTickCount() < end) {
        Pump();
        Sleep(20);
    }
    EXPECT_TRUE(in_menu);
}

struct RunClicks {
    int count = 0;
    std::string spin_text;
    uiSpinbox* spin = nullptr;
};

// Reads the spinbox during the click, so the test sees the value the handler would work with, not
// one that was taken later.
void OnRun(uiButton*, void* data) {
    auto* r = static_cast<RunClicks*>(data);
    ++r->count;
    r->spin_text = Take(uiSpinboxValueText(r->spin));
}

class KeyboardTest : public WindowTest {
  protected:
    // Posted key messages don't change the thread's keyboard state, so Shift is set in it by hand;
    // 0x80 is the bit for a key held down. It must stay set until Pump has handled the message,
    // and is cleared afterwards so that the next key is not taken as shifted. The key goes to the
    // focused window, so the test must set the focus first.
    void Key(WPARAM vk, bool shift = false) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(keys);
        PostMessageW(GetFocus(), WM_KEYDOWN, vk, 0);
        Pump();
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
    }
};

TEST_F(KeyboardTest, TabWalksTheControlsAndEnterPressesTheDefaultButton) {
    uiBox* box = uiNewVerticalBox();
    uiEntry* entry = uiNewEntry();
    uiCheckbox* check = uiNewCheckbox("Check");
    uiLabel* label = uiNewLabel("not a stop");
    uiSpinbox* spin = uiNewSpinboxDoubleEx(0, 10, 1, 1, 0);
    uiBox* row = uiNewHorizontalBox();
    // The spinbox sits one box deeper than the other controls, so the walk also has to go into a
    // nested box and come out again.
    uiBoxAppend(row, uiControl(spin), 0);
    uiButton* other = uiNewButton("Other");
    uiButton* run = uiNewButton("Run");
    for (uiControl* c : {uiControl(entry), uiControl(check), uiControl(label), uiControl(row),
                         uiControl(other), uiControl(run)})
        uiBoxAppend(box, c, 0);
    RunClicks clicks;
    clicks.spin = spin;
    uiButtonOnClicked(run, OnRun, &clicks);
    Show(uiControl(box));
    uiWindowSetDefaultButton(window_, run);
    EXPECT_EQ(GetWindowLongW(H(run), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);

    SetForegroundWindow(hwnd());
    SetFocus(H(entry));
    HWND spin_edit = Parts(spin, L"Edit").at(0);
    // Entry 0 is where the focus starts, and each later entry is expected after one more Tab. The
    // fifth press wraps from Run to the entry. The label is left out because it takes no focus.
    HWND order[] = {H(entry), H(check), spin_edit, H(other), H(run), H(entry)};
    for (size_t i = 1; i < std::size(order); ++i) {
        Key(VK_TAB);
        EXPECT_EQ(GetFocus(), order[i]) << "after " << i << " Tab presses";
    }
    // Starts from the entry again, so the first step back wraps round to Run and the second
    // reaches Other.
    Key(VK_TAB, true);
    EXPECT_EQ(GetFocus(), H(run));
    Key(VK_TAB, true);
    EXPECT_EQ(GetFocus(), H(other));

    // Enter in the field presses Run, which sees the typed value already taken.
    SetFocus(spin_edit);
    SetWindowTextW(spin_edit, L"7");
    Key(VK_RETURN);
    EXPECT_EQ(clicks.count, 1);
    // The spinbox has a precision of 1, so a typed "7" reads back as "7.0". That shows the text
    // was parsed and formatted, not just copied.
    EXPECT_EQ(clicks.spin_text, "7.0");
    SetFocus(H(entry));
    Key(VK_RETURN);
    EXPECT_EQ(clicks.count, 2);

    // Without a default button Enter still takes the typed value.
    uiWindowSetDefaultButton(window_, nullptr);
    SetFocus(spin_edit);
    SetWindowTextW(spin_edit, L"3");
    Key(VK_RETURN);
    EXPECT_EQ(clicks.count, 2);
    // The handler did not run this time, so the field itself is read: "3" has become "3.0".
    EXPECT_EQ(TextOf(spin_edit), L"3.0");
}

// A radio group's buttons are siblings of every other control of the window: the group still
// ends where the next control begins.
TEST_F(KeyboardTest, ArrowsMoveThePickWithinARadioGroupAndTabLandsOnThePickedButton) {
    uiBox* box = uiNewVerticalBox();
    uiCheckbox* before = uiNewCheckbox("Before");
    uiRadioButtons* radio = uiNewRadioButtons();
    for (const char* item : {"One", "Two", "Three"}) uiRadioButtonsAppend(radio, item);
    uiCheckbox* after = uiNewCheckbox("After");
    for (uiControl* c : {uiControl(before), uiControl(radio), uiControl(after)})
        uiBoxAppend(box, c, 0);
    uiRadioButtonsSetSelected(radio, 1);
    Show(uiControl(box));
    // Fetched after Show, because the native buttons don't exist before it. The indexes used below
    // follow the order in which the items were appended.
    std::vector<HWND> buttons = Parts(radio, L"Button");
    ASSERT_EQ(buttons.size(), 3u);

    SetForegroundWindow(hwnd());
    SetFocus(H(before));
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), buttons[1]);  // the picked one, set before the buttons existed
    Key(VK_DOWN);
    EXPECT_EQ(GetFocus(), buttons[2]);
    EXPECT_EQ(uiRadioButtonsSelected(radio), 2);
    Key(VK_DOWN);  // round to the first, not on to the next control
    EXPECT_EQ(GetFocus(), buttons[0]);
    EXPECT_EQ(uiRadioButtonsSelected(radio), 0);
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), H(after));
    // Going back lands on the picked first button, not on "Three", which is the nearest one before
    // the checkbox.
    Key(VK_TAB, true);
    EXPECT_EQ(GetFocus(), buttons[0]);
}

// A busy window: greyed controls, no Enter, and each control's own state kept below it.
TEST_F(KeyboardTest, DisabledWindowGreysItsControlsAndIgnoresEnter) {
    uiBox* box = uiNewVerticalBox();
    uiEntry* entry = uiNewEntry();
    uiEntry* off = uiNewEntry();
    uiRadioButtons* radio = uiNewRadioButtons();
    uiRadioButtonsAppend(radio, "One");
    uiButton* run = uiNewButton("Run");
    // Disabled on its own, before the window is. This is the control that must stay disabled when
    // the window is enabled again.
    uiControlDisable(uiControl(off));
    for (uiControl* c : {uiControl(entry), uiControl(off), uiControl(radio), uiControl(run)})
        uiBoxAppend(box, c, 0);
    RunClicks clicks;
    uiButtonOnClicked(run, OnRun, &clicks);
    Show(uiControl(box));
    uiWindowSetDefaultButton(window_, run);
    EXPECT_FALSE(IsWindowEnabled(H(off)));
    SetForegroundWindow(hwnd());
    SetFocus(H(entry));

    uiControlDisable(uiControl(window_));
    HWND radio_button = Parts(radio, L"Button").at(0);
    for (HWND h : {hwnd(), H(entry), radio_button, H(run)}) EXPECT_FALSE(IsWindowEnabled(h));
    // The kit reports each control's own setting: the window says 0, while the entry still says 1
    // although its native window is disabled through its parent.
    EXPECT_EQ(uiControlEnabled(uiControl(window_)), 0);
    EXPECT_EQ(uiControlEnabled(uiControl(entry)), 1);
    // IDOK is the command that dialog keyboard handling sends for Enter. It is sent directly, so
    // the kit itself has to turn it down while the window is disabled.
    SendMessageW(hwnd(), WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    Pump();
    EXPECT_EQ(clicks.count, 0);
    // A control that arrives while the window is disabled is disabled with it.
    uiCheckbox* late = uiNewCheckbox("Late");
    uiBoxAppend(box, uiControl(late), 0);
    EXPECT_FALSE(IsWindowEnabled(H(late)));
    uiControlRedraw(uiControl(window_));

    uiControlEnable(uiControl(window_));
    for (HWND h : {hwnd(), H(entry), radio_button, H(run), H(late)})
        EXPECT_TRUE(IsWindowEnabled(h));
    EXPECT_FALSE(IsWindowEnabled(H(off)));
    // The focus must be back in the entry before the next key, because Key posts to whichever
    // window has it.
    EXPECT_EQ(GetFocus(), H(entry));
    Key(VK_RETURN);
    EXPECT_EQ(clicks.count, 1);
}

// Returning 0 refuses the close, so the window stays; the counter shows that the handler was
// asked.
int KeepOpen(uiWindow*, void* data) {
    ++*static_cast<int*>(data);
    return 0;
}

// Returning 1 allows the close, and the kit then destroys the window. The caller must not use its
// uiWindow pointer after that.
int LetClose(uiWindow*, void* data) {
    ++*static_cast<int*>(data);
    return 1;
}

TEST(WindowClosingTest, ClosingAsksTheHandler) {
    StartKit();
    uiWindow* window = uiNewWindow("Closing", 100, 1, 0);
    uiWindowSetChild(window, uiControl(uiNewLabel("content")));
    uiControlShow(uiControl(window));
    // Both native handles are taken while the window is alive, since the kit's objects can't be
    // asked after it closes. IsWindow can still be called with a handle whose window is gone.
    HWND h = H(window);
    HWND label = Find(h, L"Static").at(0);
    int asked = 0;
    SendMessageW(h, WM_CLOSE, 0, 0);  // no handler: stays open
    EXPECT_TRUE(IsWindow(h));
    uiWindowOnClosing(window, KeepOpen, &asked);
    SendMessageW(h, WM_CLOSE, 0, 0);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(IsWindow(h));
    // A disabled window's handler is asked too.
    uiControlDisable(uiControl(window));
    SendMessageW(h, WM_CLOSE, 0, 0);
    EXPECT_EQ(asked, 2);
    uiControlEnable(uiControl(window));
    uiWindowOnClosing(window, LetClose, &asked);
    SendMessageW(h, WM_CLOSE, 0, 0);
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(IsWindow(h));  // the kit destroyed it with its content
    EXPECT_FALSE(IsWindow(label));
    Pump();
}

}  // namespace
}  // namespace kittest

namespace kittest {
namespace {

// Windows made here stay open to the end of the program: see WindowTest.
uiWindow* OpenWindowWith(uiControl* a, uiControl* b) {
    uiBox* box = uiNewVerticalBox();
    uiBoxAppend(box, a, 0);
    uiBoxAppend(box, b, 0);
    uiWindow* w = uiNewWindow("Focus", 200, 1, 0);
    // The content goes in before the window is shown, so that there is a control to receive the
    // starting focus.
    uiWindowSetChild(w, uiControl(box));
    uiControlShow(uiControl(w));
    Pump();
    return w;
}

TEST(WindowFocusTest, FocusStartsOnTheFirstControlAndComesBackAfterLeaving) {
    StartKit();
    uiLabel* caption = uiNewLabel("caption");
    uiEntry* first = uiNewEntry();
    uiEntry* second = uiNewEntry();
    uiBox* pair = uiNewVerticalBox();
    uiBoxAppend(pair, uiControl(first), 0);
    uiBoxAppend(pair, uiControl(second), 0);
    uiWindow* window = OpenWindowWith(uiControl(caption), uiControl(pair));
    // The caption comes first but can't take the focus, so it goes to the first entry, which is
    // inside a nested box.
    EXPECT_EQ(GetFocus(), H(first));

    // The second entry is chosen because it is not the starting one. If the window merely started
    // over when reactivated, the focus would land on the first entry and the last check would
    // fail.
    SetFocus(H(second));
    uiWindow* other = OpenWindowWith(uiControl(uiNewEntry()), uiControl(uiNewEntry()));
    EXPECT_EQ(GetActiveWindow(), H(other));
    SetActiveWindow(H(window));
    Pump();
    EXPECT_EQ(GetFocus(), H(second));
}

}  // namespace
}  // namespace kittest

namespace kittest {
namespace {

TEST(WindowDpiTest, MovingToAMonitorWithAnotherDpiRescalesFontsAndLayout) {
    StartKit();
    uiLabel* label = uiNewLabel("Rescaled text");
    uiLabel* below = uiNewLabel("below");
    uiBox* box = uiNewVerticalBox();
    uiBoxSetSpacing(box, 20);
    uiBoxAppend(box, uiControl(label), 0);
    uiBoxAppend(box, uiControl(below), 0);
    // The helper takes two controls, so an empty label fills the second place.
    uiWindow* window = OpenWindowWith(uiControl(box), uiControl(uiNewLabel("")));
    HWND h = H(window);
    // Twice the current DPI, whatever that is, so the change is real on any screen: 96 becomes
    // 192, and 144 becomes 288.
    UINT dpi = GetDpiForWindow(h) * 2;
    // What Windows sends when the window moves to a monitor of another DPI.
    RECT r;
    GetWindowRect(h, &r);
    // Keeps the top left corner and doubles the size: a window from x = 100 to 300 is offered 100
    // to 500. The message carries a pointer to this local, which works because SendMessageW
    // returns only after it is handled.
    RECT suggested = {r.left, r.top, r.left + 2 * (r.right - r.left),
                      r.top + 2 * (r.bottom - r.top)};
    SendMessageW(h, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    Pump();

    NONCLIENTMETRICSW ncm = {};
    ncm.cbSize = sizeof ncm;
    // The expected font height comes from the system's message font at the new DPI, so it holds
    // for whatever font the user has set.
    ASSERT_TRUE(SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0, dpi));
    LOGFONTW lf = {};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(H(label), WM_GETFONT, 0, 0)), sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, ncm.lfMessageFont.lfHeight);
    RECT l = RectIn(H(label), h), b = RectIn(H(below), h);
    // The label must be exactly as tall as its text in the new font. A layout kept from before the
    // change would leave it too short.
    EXPECT_EQ(l.bottom - l.top, TextExtent(H(label), L"Rescaled text").cy);
    // The spacing of 20 is in units of 1/96 inch, so it grows with the DPI: at 192 the gap is 20 *
    // 192 / 96 = 40 pixels.
    EXPECT_EQ(b.top - l.bottom, MulDiv(20, static_cast<int>(dpi), 96));
}

}  // namespace
}  // namespace kittest
