// Box and grid layout, seen through the positions of the native controls.
#include <cstdlib>

#include "tests/kit/kit_test_support.h"

namespace kittest {
namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

class LayoutTest : public WindowTest {
  protected:
    RECT R(uiControl* c) { return RectIn(H(c), hwnd()); }
    RECT Client() {
        RECT rc;
        GetClientRect(hwnd(), &rc);
        return rc;
    }
    // Makes the content larger and says by how many device pixels it grew.
    SIZE GrowContent(int dw, int dh) {
        RECT before = Client();
        int w = 0, h = 0;
        uiWindowContentSize(window_, &w, &h);
        uiWindowSetContentSize(window_, w + dw, h + dh);
        Pump();
        RECT after = Client();
        SIZE grown = {Width(after) - Width(before), Height(after) - Height(before)};
        EXPECT_GE(grown.cx, Px(hwnd(), dw) - 1);  // the content size is in rounded 1/96 inches
        EXPECT_GE(grown.cy, Px(hwnd(), dh) - 1);
        return grown;
    }
};

TEST_F(LayoutTest, VerticalBoxStacksWithSpacingAndStretchesOnlyStretchyChildren) {
    uiBox* box = uiNewVerticalBox();
    uiBoxSetSpacing(box, 6);
    uiLabel* first = uiNewLabel("First");
    uiEntry* middle = uiNewEntry();
    uiLabel* last = uiNewLabel("Last");
    uiBoxAppend(box, uiControl(first), 0);
    uiBoxAppend(box, uiControl(middle), 1);
    uiBoxAppend(box, uiControl(last), 0);
    Show(uiControl(box));

    RECT a = R(uiControl(first)), b = R(uiControl(middle)), c = R(uiControl(last)), rc = Client();
    EXPECT_EQ(b.top - a.bottom, Px(hwnd(), 6));
    EXPECT_EQ(c.top - b.bottom, Px(hwnd(), 6));
    EXPECT_EQ(Height(a), TextExtent(H(first), L"First").cy);
    // Full breadth, and the smallest content leaves equal margins all round.
    EXPECT_EQ(Width(a), Width(b));
    EXPECT_EQ(Width(a), Width(c));
    EXPECT_EQ(rc.right - a.right, a.left);
    EXPECT_EQ(rc.bottom - c.bottom, a.top);

    SIZE grown = GrowContent(0, 50);
    RECT b2 = R(uiControl(middle)), c2 = R(uiControl(last));
    EXPECT_EQ(Height(b2) - Height(b), grown.cy);
    EXPECT_EQ(Height(c2), Height(c));
    EXPECT_EQ(c2.top - b2.bottom, Px(hwnd(), 6));
}

TEST_F(LayoutTest, HiddenChildTakesNoRoomAndNoSpacing) {
    uiBox* box = uiNewVerticalBox();
    uiBoxSetSpacing(box, 6);
    uiLabel* labels[3] = {uiNewLabel("one"), uiNewLabel("two"), uiNewLabel("three")};
    for (uiLabel* l : labels) uiBoxAppend(box, uiControl(l), 0);
    Show(uiControl(box));
    RECT before = Client();

    uiControlHide(uiControl(labels[1]));
    EXPECT_FALSE(uiControlVisible(uiControl(labels[1])));
    EXPECT_FALSE(IsWindowVisible(H(labels[1])));
    EXPECT_EQ(R(uiControl(labels[2])).top - R(uiControl(labels[0])).bottom, Px(hwnd(), 6));
    uiWindowSetContentSize(window_, 1, 1);
    EXPECT_EQ(Height(before) - Height(Client()), Height(R(uiControl(labels[1]))) + Px(hwnd(), 6));

    uiControlShow(uiControl(labels[1]));
    EXPECT_TRUE(IsWindowVisible(H(labels[1])));
    EXPECT_EQ(R(uiControl(labels[1])).top - R(uiControl(labels[0])).bottom, Px(hwnd(), 6));
    EXPECT_EQ(Height(Client()), Height(before));  // raised again to fit
}

TEST_F(LayoutTest, HorizontalBoxKeepsNaturalWidthsAndFillsTheHeight) {
    uiBox* box = uiNewHorizontalBox();
    uiBoxSetSpacing(box, 4);
    uiLabel* label = uiNewLabel("Name");
    uiEntry* entry = uiNewEntry();
    uiButton* button = uiNewButton("Go");
    uiBoxAppend(box, uiControl(label), 0);
    uiBoxAppend(box, uiControl(entry), 1);
    uiBoxAppend(box, uiControl(button), 0);
    Show(uiControl(box));
    RECT l = R(uiControl(label)), e = R(uiControl(entry)), b = R(uiControl(button));
    EXPECT_EQ(Width(l), TextExtent(H(label), L"Name").cx);
    EXPECT_EQ(e.left - l.right, Px(hwnd(), 4));
    EXPECT_EQ(b.left - e.right, Px(hwnd(), 4));
    EXPECT_EQ(Height(l), Height(b));

    SIZE grown = GrowContent(80, 0);
    EXPECT_EQ(Width(R(uiControl(entry))) - Width(e), grown.cx);
    EXPECT_EQ(Width(R(uiControl(button))), Width(b));
    EXPECT_EQ(Width(R(uiControl(label))), Width(l));
}

TEST_F(LayoutTest, GridColumnsTakeTheWidestChildAndSpansWidenOnlyAsNeeded) {
    uiGrid* grid = uiNewGrid();
    uiGridSetSpacing(grid, 5, 3);
    uiLabel* a = uiNewLabel("a");
    uiLabel* wide = uiNewLabel("a much wider text");
    uiLabel* b = uiNewLabel("b");
    uiLabel* span = uiNewLabel("spanning both columns and wider than both together");
    uiGridAppend(grid, uiControl(a), 0, 0, 1, 1, 0, uiAlignFill, 0, uiAlignStart);
    uiGridAppend(grid, uiControl(b), 1, 0, 1, 1, 0, uiAlignFill, 0, uiAlignStart);
    uiGridAppend(grid, uiControl(wide), 0, 1, 1, 1, 0, uiAlignFill, 0, uiAlignStart);
    uiGridAppend(grid, uiControl(span), 0, 2, 2, 1, 0, uiAlignStart, 0, uiAlignStart);
    Show(uiControl(grid));
    RECT ra = R(uiControl(a)), rb = R(uiControl(b)), rw = R(uiControl(wide)),
         rs = R(uiControl(span));
    int hgap = Px(hwnd(), 5), vgap = Px(hwnd(), 3);
    EXPECT_EQ(Width(ra), Width(rw));
    EXPECT_EQ(rb.left, ra.right + hgap);
    EXPECT_EQ(rw.top, ra.bottom + vgap);
    EXPECT_EQ(rs.top, rw.bottom + vgap);
    // The span needs more than both columns give: they widen alike until it just fits.
    EXPECT_EQ(Width(rs),
              TextExtent(H(span), L"spanning both columns and wider than both together").cx);
    EXPECT_EQ(rs.left, ra.left);
    EXPECT_EQ(rs.right, rb.right);
    int grown0 = Width(ra) - TextExtent(H(wide), L"a much wider text").cx;
    int grown1 = Width(rb) - TextExtent(H(b), L"b").cx;
    EXPECT_GT(grown0, 0);
    EXPECT_LE(std::abs(grown0 - grown1), 1);
}

TEST_F(LayoutTest, GridGivesExtraRoomToExpandingColumnsOnly) {
    uiGrid* grid = uiNewGrid();
    uiGridSetSpacing(grid, 2, 0);
    uiEntry* entry = uiNewEntry();
    uiButton* button = uiNewButton("Browse");
    uiGridAppend(grid, uiControl(entry), 0, 0, 1, 1, 1, uiAlignFill, 0, uiAlignFill);
    uiGridAppend(grid, uiControl(button), 1, 0, 1, 1, 0, uiAlignFill, 0, uiAlignFill);
    Show(uiControl(grid));
    RECT e = R(uiControl(entry)), b = R(uiControl(button));
    SIZE grown = GrowContent(120, 40);
    RECT e2 = R(uiControl(entry)), b2 = R(uiControl(button));
    EXPECT_EQ(Width(e2) - Width(e), grown.cx);
    EXPECT_EQ(Width(b2), Width(b));
    EXPECT_EQ(b2.left - e2.right, Px(hwnd(), 2));
    EXPECT_EQ(Height(e2), Height(e));  // no vertical expansion: the row keeps its height
}

TEST_F(LayoutTest, GridAlignsChildrenInTheirCells) {
    struct Case {
        uiAlign align;
        const char* name;
    } cases[] = {{uiAlignFill, "fill"},
                 {uiAlignStart, "start"},
                 {uiAlignCenter, "center"},
                 {uiAlignEnd, "end"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uiGrid* grid = uiNewGrid();
        uiEntry* wide = uiNewEntry();                // makes column 0 wide
        uiRadioButtons* tall = uiNewRadioButtons();  // makes row 1 tall
        for (const char* item : {"1", "2", "3", "4"}) uiRadioButtonsAppend(tall, item);
        uiLabel* label = uiNewLabel("Hi");
        uiGridAppend(grid, uiControl(wide), 0, 0, 1, 1, 1, uiAlignFill, 0, uiAlignFill);
        uiGridAppend(grid, uiControl(label), 0, 1, 1, 1, 0, c.align, 0, c.align);
        uiGridAppend(grid, uiControl(tall), 1, 1, 1, 1, 0, uiAlignFill, 0, uiAlignFill);
        Show(uiControl(grid));
        GrowContent(100, 0);
        RECT cellx = R(uiControl(wide)), celly = R(uiControl(tall)), l = R(uiControl(label));
        SIZE natural = TextExtent(H(label), L"Hi");
        int cw = Width(cellx), ch = Height(celly);
        int w = c.align == uiAlignFill ? cw : natural.cx,
            h = c.align == uiAlignFill ? ch : natural.cy;
        int x = cellx.left, y = celly.top;
        if (c.align == uiAlignCenter) x += (cw - w) / 2, y += (ch - h) / 2;
        if (c.align == uiAlignEnd) x += cw - w, y += ch - h;
        EXPECT_EQ(Width(l), w);
        EXPECT_EQ(Height(l), h);
        EXPECT_EQ(l.left, x);
        EXPECT_EQ(l.top, y);
    }
}

TEST_F(LayoutTest, GridColumnOfHiddenChildrenCollapsesWithItsSpacing) {
    uiGrid* grid = uiNewGrid();
    uiGridSetSpacing(grid, 8, 0);
    uiLabel* cols[3] = {uiNewLabel("left"), uiNewLabel("middle"), uiNewLabel("right")};
    for (int i = 0; i < 3; ++i)
        uiGridAppend(grid, uiControl(cols[i]), i, 0, 1, 1, 0, uiAlignStart, 0, uiAlignStart);
    Show(uiControl(grid));
    uiControlHide(uiControl(cols[1]));
    EXPECT_EQ(R(uiControl(cols[2])).left, R(uiControl(cols[0])).right + Px(hwnd(), 8));
}

TEST_F(LayoutTest, ContentSizeIsRaisedToTheContentAndHeldThere) {
    uiBox* box = uiNewVerticalBox();
    uiLabel* label = uiNewLabel("A label whose text is rather long, longer than 100 pixels");
    uiBoxAppend(box, uiControl(label), 0);
    Put(uiControl(box));
    uiWindowSetContentSize(window_, 100, 1);
    RECT l = R(uiControl(label)), rc = Client();
    EXPECT_EQ(
        Width(l),
        TextExtent(H(label), L"A label whose text is rather long, longer than 100 pixels").cx);
    EXPECT_EQ(rc.right - l.right, l.left);
    EXPECT_EQ(rc.bottom - l.bottom, l.top);

    // A larger size is kept, reported back in the same units.
    uiWindowSetContentSize(window_, 600, 300);
    int w = 0, h = 0;
    uiWindowContentSize(window_, &w, &h);
    EXPECT_EQ(w, 600);
    EXPECT_EQ(h, 300);

    // Whoever resizes the window, it does not get smaller than its content.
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

TEST_F(LayoutTest, DestroyingAContainerDestroysItsChildren) {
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
    HWND handles[] = {H(inner), H(gone), H(button)};
    int top = R(uiControl(inner)).top;

    uiControlDestroy(uiControl(inner));
    for (HWND h : handles) EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(R(uiControl(kept)).top, top);  // the outer box closed the gap
}

}  // namespace
}  // namespace kittest
