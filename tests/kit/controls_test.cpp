// The controls: their fonts and natural sizes, their state both ways between the kit and the
// native control, label colour, tooltips, placeholders and dropped files.
#include <windows.h>
// The Windows headers below need the types that windows.h declares.
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>

#include "tests/kit/kit_test_support.h"

namespace kittest {
namespace {

// These tests build kit controls, show them in a real window and then compare two views of the
// same state: what the kit's getters return and what the native windows answer to messages. State
// is pushed from both ends, so a setter is checked through a native query and a native change
// through a kit getter. ShowNatural or Show comes before the reads, because sizes, fonts and
// scroll positions are taken from the shown window. Small helpers translate native details such as
// tooltips, drop blocks and scroll bars into plain values that can be compared.
class ControlTest : public WindowTest {
  protected:
    // Each control at its natural size: in a grid cell aligned to the start.
    void ShowNatural(std::initializer_list<uiControl*> controls) {
        // One column, one row per control, with expansion off and start alignment both ways. With
        // the default of filling the cell, a narrow control would get the width of the widest one
        // and the size checks would measure the grid.
        uiGrid* grid = uiNewGrid();
        int row = 0;
        for (uiControl* c : controls)
            uiGridAppend(grid, c, 0, row++, 1, 1, 0, uiAlignStart, 0, uiAlignStart);
        Show(uiControl(grid));
    }
    RECT R(HWND h) { return RectIn(h, hwnd()); }
};

TEST_F(ControlTest, ControlsUseTheMessageFontAtTheWindowDpi) {
    uiLabel* label = uiNewLabel("Label");
    uiButton* button = uiNewButton("Button");
    uiEntry* entry = uiNewEntry();
    uiCombobox* combo = uiNewCombobox();
    uiCheckbox* check = uiNewCheckbox("Check");
    uiRadioButtons* radio = uiNewRadioButtons();
    uiRadioButtonsAppend(radio, "Radio");
    uiSpinbox* spin = uiNewSpinboxDoubleEx(0, 10, 0, 1, 0);
    ShowNatural({uiControl(label), uiControl(button), uiControl(entry), uiControl(combo),
                 uiControl(check), uiControl(radio), uiControl(spin)});
    NONCLIENTMETRICSW ncm = {};
    // Windows reads cbSize to learn which layout of the structure the caller has, so it is set
    // before the call. The ForDpi variant returns heights already scaled for the window's DPI,
    // which lets lfHeight be compared without conversion.
    ncm.cbSize = sizeof ncm;
    ASSERT_TRUE(SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0,
                                           GetDpiForWindow(hwnd())));
    // The radio group and the spin box are made of several windows, so the font is read from the
    // inner button and edit, where the text is drawn.
    HWND natives[] = {H(label),
                      H(button),
                      H(entry),
                      H(combo),
                      H(check),
                      Parts(radio, L"Button").at(0),
                      Parts(spin, L"Edit").at(0)};
    for (HWND h : natives) {
        SCOPED_TRACE(ClassOf(h));
        LOGFONTW lf = {};
        // WM_GETFONT gives null when a control was never sent a font and draws with the system
        // font. GetObjectW then returns 0, and the assertion stops the test before an empty
        // LOGFONTW is compared.
        ASSERT_TRUE(
            GetObjectW(reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)), sizeof lf, &lf));
        EXPECT_EQ(lf.lfHeight, ncm.lfMessageFont.lfHeight);
        EXPECT_STREQ(lf.lfFaceName, ncm.lfMessageFont.lfFaceName);
    }
}

TEST_F(ControlTest, NaturalSizesComeFromTheMeasuredText) {
    const wchar_t* long_caption = L"A caption much wider than the minimum size";
    uiLabel* label = uiNewLabel("Größe & Gewicht");
    uiLabel* lines = uiNewLabel("one\ntwo");
    uiButton* small = uiNewButton("OK");
    uiButton* wide = uiNewButton("A caption much wider than the minimum size");
    // Both buttons get the same minimum, so the short caption shows that the minimum is applied
    // and the long one that it is a lower bound, not a fixed size.
    uiButtonSetMinSize(small, 150, 40);
    uiButtonSetMinSize(wide, 150, 40);
    uiCheckbox* check = uiNewCheckbox("Overwrite existing files");
    uiCombobox* combo = uiNewCombobox();
    uiComboboxAppend(combo, "short");
    uiComboboxAppend(combo, "the longest item of all");
    uiEntry* entry = uiNewEntry();
    // The range and the two decimals make "-1000.00" the widest value, which is the text the edit
    // is measured against below.
    uiSpinbox* spin = uiNewSpinboxDoubleEx(-1000, 1000, 2, 1, 0);
    ShowNatural({uiControl(label), uiControl(lines), uiControl(small), uiControl(wide),
                 uiControl(check), uiControl(combo), uiControl(entry), uiControl(spin)});

    // The caption holds an '&' because a static control without SS_NOPREFIX turns it into an
    // underline under the next character. The label has to be exactly as wide as the literal text,
    // with no padding.
    SIZE text = TextExtent(H(label), L"Größe & Gewicht");
    EXPECT_EQ(Width(R(H(label))), text.cx);
    EXPECT_EQ(Height(R(H(label))), text.cy);
    EXPECT_EQ(Height(R(H(lines))), 2 * TextExtent(H(lines), L"one").cy);
    EXPECT_EQ(Width(R(H(small))), Px(hwnd(), 150));
    EXPECT_EQ(Height(R(H(small))), Px(hwnd(), 40));
    EXPECT_GT(Width(R(H(wide))), TextExtent(H(wide), long_caption).cx);
    EXPECT_GT(Width(R(H(wide))), Px(hwnd(), 150));
    // The caption needs room beside the check mark. The width of a menu check mark serves as a
    // lower bound for the box, hence GE and not an exact size.
    EXPECT_GE(Width(R(H(check))),
              TextExtent(H(check), L"Overwrite existing files").cx +
                  GetSystemMetricsForDpi(SM_CXMENUCHECK, GetDpiForWindow(hwnd())));
    // The width has to follow the longest item, not the first or the selected one, and leave room
    // for the drop-down arrow, taken here to be at least as wide as a scroll bar.
    EXPECT_GE(Width(R(H(combo))),
              TextExtent(H(combo), L"the longest item of all").cx +
                  GetSystemMetricsForDpi(SM_CXVSCROLL, GetDpiForWindow(hwnd())));
    // "Xg" has both a capital and a descender, so it spans the full line height; the strict
    // comparison demands extra room for the border.
    EXPECT_GT(Height(R(H(entry))), TextExtent(H(entry), L"Xg").cy);
    HWND spin_edit = Parts(spin, L"Edit").at(0);
    EXPECT_GT(Width(R(spin_edit)), TextExtent(spin_edit, L"-1000.00").cx);
    EXPECT_EQ(TextOf(H(label)), L"Größe & Gewicht");
}

TEST_F(ControlTest, CheckComboAndRadioStateGoesBothWays) {
    uiCheckbox* check = uiNewCheckbox("Check & go");
    uiCombobox* combo = uiNewCombobox();
    uiRadioButtons* radio = uiNewRadioButtons();
    // Both controls get the same items in the same order, so index 1 is "Small" and index 2 is
    // "Balanced" in either one.
    for (const char* item : {"Fast", "Small", "Balanced"}) {
        uiComboboxAppend(combo, item);
        uiRadioButtonsAppend(radio, item);
    }
    ShowNatural({uiControl(check), uiControl(combo), uiControl(radio)});
    std::vector<HWND> buttons = Parts(radio, L"Button");
    // An assertion, not an expectation, because the indexing below would run past the end of a
    // shorter vector.
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(TextOf(buttons[2]), L"Balanced");
    EXPECT_EQ(TextOf(H(check)), L"Check && go");  // shows '&' instead of underlining
    EXPECT_EQ(kitprobe::TextOf(uiControl(check)), "Check & go");

    // First from the kit to the native control, then back: the click clears the box, and the kit's
    // getter has to notice.
    uiCheckboxSetChecked(check, 1);
    EXPECT_TRUE(kitprobe::IsChecked(uiControl(check)));
    kitprobe::Click(uiControl(check));
    EXPECT_FALSE(kitprobe::IsChecked(uiControl(check)));
    EXPECT_EQ(uiCheckboxChecked(check), 0);

    // -1 stands for no selection, which is also the state before anything is picked.
    EXPECT_EQ(uiComboboxSelected(combo), -1);
    uiComboboxSetSelected(combo, 2);
    EXPECT_EQ(SendMessageW(H(combo), CB_GETCURSEL, 0, 0), 2);
    uiComboboxSetSelected(combo, 3);  // out of range: ignored
    EXPECT_EQ(uiComboboxSelected(combo), 2);
    // CB_SETCURSEL sends the parent no CBN_SELCHANGE, so the getter can only answer 1 by asking
    // the native control, not by remembering the last notification.
    SendMessageW(H(combo), CB_SETCURSEL, 1, 0);
    EXPECT_EQ(uiComboboxSelected(combo), 1);
    EXPECT_EQ(TextOf(H(combo)), L"Small");

    EXPECT_EQ(uiRadioButtonsSelected(radio), -1);
    uiRadioButtonsSetSelected(radio, 1);
    EXPECT_EQ(SendMessageW(buttons[1], BM_GETCHECK, 0, 0), BST_CHECKED);
    // BM_CLICK acts like a mouse click and makes the button notify its parent with BN_CLICKED.
    // Messages still queued are handled before the state is read, and button 1 must have lost its
    // check.
    SendMessageW(buttons[2], BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(uiRadioButtonsSelected(radio), 2);
    EXPECT_EQ(SendMessageW(buttons[1], BM_GETCHECK, 0, 0), BST_UNCHECKED);
    uiRadioButtonsSetSelected(radio, -1);
    EXPECT_EQ(uiRadioButtonsSelected(radio), -1);
}

TEST_F(ControlTest, LabelTextColourIsWhatThePaintingAsksFor) {
    uiLabel* red = uiNewLabel("Error text");
    uiLabel* plain = uiNewLabel("Plain text");
    uiLabelSetTextColor(red, 1.0, 0.0, 0.0);
    ShowNatural({uiControl(red), uiControl(plain)});
    // A static control asks its parent for colours with WM_CTLCOLORSTATIC just before painting.
    for (uiLabel* label : {red, plain}) {
        HDC dc = GetDC(H(label));
        // An unusual colour is put in first, so a red found afterwards must have been set by the
        // parent's handler and cannot be left over from the device context.
        SetTextColor(dc, RGB(1, 2, 3));
        SendMessageW(GetParent(H(label)), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(H(label)));
        // The colour is read before the release, since the device context must not be used after
        // it.
        COLORREF color = GetTextColor(dc);
        ReleaseDC(H(label), dc);
        if (label == red)
            EXPECT_EQ(color, RGB(255, 0, 0));
        else
            EXPECT_NE(color, RGB(255, 0, 0));
    }
}

// Tooltip texts of a native window: every tooltip of this thread, every tool in it.
std::vector<std::wstring> TooltipsOf(HWND target) {
    // The callback is a lambda without captures, as a Windows callback has to be, so the target
    // and the results travel through the LPARAM. EnumThreadWindows returns only after the last
    // callback, which keeps this local alive long enough.
    struct State {
        HWND target;
        std::vector<std::wstring> texts;
    } state{target, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND tip, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<State*>(lp);
            // TRUE means carry on with the next window; FALSE would end the enumeration early.
            if (ClassOf(tip) != L"tooltips_class32") return TRUE;
            TTTOOLINFOW ti = {};
            ti.cbSize = sizeof ti;
            // TTM_ENUMTOOLSW answers 0 once the index is past the last tool, which ends the loop.
            for (UINT i = 0; SendMessageW(tip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&ti));
                 ++i) {
                // A tool registered for a whole window carries that window's handle as its uId, so
                // this keeps the tools of the target.
                if (ti.uId != reinterpret_cast<UINT_PTR>(s->target)) continue;
                wchar_t text[256] = L"";
                ti.lpszText = text;
                // The tool is looked up by the hwnd and uId that the enumeration has just filled
                // in.
                SendMessageW(tip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&ti));
                s->texts.push_back(text);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&state));
    return state.texts;
}

TEST_F(ControlTest, TooltipsShowOnTheControlAndOnEveryRadioButton) {
    uiEntry* entry = uiNewEntry();
    uiRadioButtons* radio = uiNewRadioButtons();
    uiRadioButtonsAppend(radio, "A");
    uiControlSetTooltip(uiControl(radio), "Pick one");
    uiRadioButtonsAppend(radio, "B");  // added after the tooltip: shows it too
    uiControlSetTooltip(uiControl(entry), "Where the file is");
    ShowNatural({uiControl(entry), uiControl(radio)});
    // Comparing whole vectors also catches a tooltip registered twice for one window.
    EXPECT_EQ(TooltipsOf(H(entry)), std::vector<std::wstring>{L"Where the file is"});
    for (HWND b : Parts(radio, L"Button"))
        EXPECT_EQ(TooltipsOf(b), std::vector<std::wstring>{L"Pick one"});
    // A null text removes the tooltip, so no tool may remain for the entry.
    uiControlSetTooltip(uiControl(entry), nullptr);
    EXPECT_TRUE(TooltipsOf(H(entry)).empty());
}

struct Dropped {
    uiEntry* sender = nullptr;
    std::vector<std::string> names;
    int calls = 0;
};

void OnDropped(uiEntry* sender, int count, const char* const* names, void* data) {
    auto* d = static_cast<Dropped*>(data);
    d->sender = sender;
    // Builds its own strings from the pointers, so the names can still be checked after the
    // callback has returned.
    d->names.assign(names, names + count);
    ++d->calls;
}

// What the shell hands to a window when files are dropped on it: a DROPFILES block.
HDROP MakeDrop(const std::vector<std::wstring>& paths) {
    // The names form a list in which each ends with a null and one more null closes the list; the
    // 1 is for that last one. A single path "C:\a" needs 1 + 4 + 1 = 6 characters.
    size_t chars = 1;
    for (const std::wstring& p : paths) chars += p.size() + 1;
    // GHND asks for zeroed memory, and the closing null depends on it: the loop below writes just
    // the paths and their own terminators.
    HGLOBAL mem = GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(mem));
    // pFiles is the offset in bytes from the start of the block to the first name, which here
    // follows the header directly.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    wchar_t* at = reinterpret_cast<wchar_t*>(drop + 1);
    for (const std::wstring& p : paths) {
        std::memcpy(at, p.c_str(), (p.size() + 1) * sizeof(wchar_t));
        at += p.size() + 1;
    }
    GlobalUnlock(mem);
    // An HDROP is the memory handle itself, not the locked pointer.
    return static_cast<HDROP>(mem);
}

TEST_F(ControlTest, EntryReportsDroppedFilesInOrderAsUtf8) {
    uiEntry* accepting = uiNewEntry();
    uiEntry* refusing = uiNewEntry();
    Dropped got, refused;
    uiEntrySetAcceptDrops(accepting, 1);
    uiEntryOnFilesDropped(accepting, OnDropped, &got);
    // The callback is set here too, but drops are not switched on, so zero calls can't be
    // explained by a missing callback.
    uiEntryOnFilesDropped(refusing, OnDropped, &refused);
    ShowNatural({uiControl(accepting), uiControl(refusing)});
    EXPECT_TRUE(GetWindowLongW(H(accepting), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    EXPECT_FALSE(GetWindowLongW(H(refusing), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);

    std::vector<std::wstring> paths = {L"C:\\b\\first.txt", L"C:\\Größe\\zwei.png",
                                       L"C:\\a\\third dir"};
    // Each message gets a block of its own, because the receiver of WM_DROPFILES is expected to
    // free the handle with DragFinish.
    SendMessageW(H(accepting), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
    // Sending the message directly bypasses the WS_EX_ACCEPTFILES check made for a real drop, so
    // the entry has to refuse by itself.
    SendMessageW(H(refusing), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.sender, accepting);
    EXPECT_EQ(got.names, (std::vector<std::string>{"C:\\b\\first.txt", "C:\\Größe\\zwei.png",
                                                   "C:\\a\\third dir"}));
    EXPECT_EQ(refused.calls, 0);
}

TEST_F(ControlTest, EntryTextAndPlaceholder) {
    uiEntry* entry = uiNewEntry();
    uiEntrySetPlaceholder(entry, "Pick a file…");
    uiEntrySetText(entry, "  spaced  ");
    ShowNatural({uiControl(entry)});
    wchar_t cue[64] = L"";
    // The cue banner is stored apart from the text, so it can be read while the entry has text and
    // must not leak into it.
    SendMessageW(H(entry), EM_GETCUEBANNER, reinterpret_cast<WPARAM>(cue), 64);
    EXPECT_STREQ(cue, L"Pick a file…");
    EXPECT_EQ(TextOf(H(entry)), L"  spaced  ");
    // Changes the native text behind the kit's back, as typing would; the getter has to fetch it
    // and convert it to UTF-8.
    SetWindowTextW(H(entry), L"typed ✓");
    EXPECT_EQ(Take(uiEntryText(entry)), "typed ✓");
}

std::string ManyLines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += (i ? "\n" : "") + std::string("line ") + std::to_string(i);
    return text;
}

int FirstShownLine(HWND edit) {
    return static_cast<int>(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
}

// Where the vertical scroll bar's thumb shows the view: its first line and whether the last
// line is in view.
struct Thumb {
    int first = -1;
    bool at_end = false;
};

Thumb ThumbOf(HWND edit) {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(edit, SB_VERT, &info);
    // nMax is the last line itself, not one past it. With nMax 299 and a page of 20, position 280
    // gives 300 > 299 and is at the end, while 279 gives 299 and is not.
    return Thumb{info.nPos, info.nPos + static_cast<int>(info.nPage) > info.nMax};
}

TEST_F(ControlTest, TheTextViewIsAFixedPitchReadOnlyEditThatMarksLines) {
    uiTextView* t = uiNewTextView();
    Show(uiControl(t));
    HWND edit = H(t);
    const LONG style = GetWindowLongW(edit, GWL_STYLE);
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & ES_READONLY);
    HDC dc = GetDC(edit);
    // GetTextMetricsW describes the font selected into the device context, which is not the
    // control's own until it is selected here. The old font goes back before the release.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
    // The bit is set for fonts of variable pitch.
    EXPECT_EQ(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
    uiTextViewAppendLines(t, "plain", 0);
    // One call with two lines: the mark has to appear on both, and the view itself has to break
    // the line between two calls.
    uiTextViewAppendLines(t, "error\nagain", 1);
    EXPECT_EQ(Take(uiTextViewText(t)), "plain\n! error\n! again");
}

TEST_F(ControlTest, TheTextViewFollowsTheEndUntilTheUserScrollsAway) {
    uiTextView* t = uiNewTextView();
    Show(uiControl(t));
    HWND edit = H(t);
    uiTextViewAppendLines(t, ManyLines(300).c_str(), 0);
    const int at_end = FirstShownLine(edit);
    // Holds as long as fewer than 50 of the 300 lines fit in the view.
    EXPECT_GT(at_end, 250);
    uiTextViewAppendLines(t, ManyLines(50).c_str(), 0);
    // With the view at the end before and after, 50 more lines move the first shown line by
    // exactly 50.
    EXPECT_EQ(FirstShownLine(edit), at_end + 50);
    // The view is drawn again once a change is done: shown, its scroll bar where its text is.
    EXPECT_TRUE(IsWindowVisible(edit));
    EXPECT_EQ(ThumbOf(edit).first, at_end + 50);
    EXPECT_TRUE(ThumbOf(edit).at_end);
    // The user scrolls to the top: appending and dropping lines below leave the view there.
    SendMessageW(edit, WM_VSCROLL, SB_TOP, 0);
    // Appending to an edit control usually moves the selection to the end, so one is set here to
    // see that it comes back unchanged.
    SendMessageW(edit, EM_SETSEL, 3, 7);
    uiTextViewAppendLines(t, ManyLines(50).c_str(), 0);
    EXPECT_EQ(FirstShownLine(edit), 0);
    EXPECT_EQ(ThumbOf(edit).first, 0);
    EXPECT_FALSE(ThumbOf(edit).at_end);
    DWORD start = 0, stop = 0;
    // The positions are fetched through pointers because the message's return value has just 16
    // bits for each.
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&stop));
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(stop, 7u);
    uiTextViewScrollToEnd(t);
    // There are 300 + 50 + 50 = 400 lines by now, so the end again means a first line above 350.
    EXPECT_GT(FirstShownLine(edit), 350);
}

}  // namespace
}  // namespace kittest
