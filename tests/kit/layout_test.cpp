// Box and grid layout, seen through where the controls are placed.
#include <cstdlib>
#include <string>

#include "tests/kit/kit_probe.h"
#include "tests/kit/kit_window.h"

namespace kittest {
namespace {

using kitprobe::FocusedPlace;
using kitprobe::NaturalOf;
using kitprobe::PlaceOf;
using kitprobe::PressTab;
using kitprobe::Pump;
using kitprobe::Px;
using kitprobe::Rect;

class LayoutTest : public WindowFixture {
  protected:
    Rect Content() { return PlaceOf(uiControl(window_)); }
    // Makes the content larger and says by how many device pixels it grew.
    Rect GrowContent(int dw, int dh) {
        Rect before = Content();
        int w = 0, h = 0;
        uiWindowContentSize(window_, &w, &h);
        uiWindowSetContentSize(window_, w + dw, h + dh);
        Pump();
        Rect after = Content();
        Rect grown{0, 0, after.width - before.width, after.height - before.height};
        EXPECT_GE(grown.width, Px(dw) - 1);  // the content size is in rounded 1/96 inches
        EXPECT_GE(grown.height, Px(dh) - 1);
        return grown;
    }

    // A column of `rows` entries in a scroll view, with a button below the view, shown.
    struct ScrolledPanel {
        uiBox* column;
        uiScrollView* scroll;
        uiButton* below;
    };
    ScrolledPanel ShowScrolledPanel(int rows) {
        ScrolledPanel panel{uiNewVerticalBox(), uiNewScrollView(), uiNewButton("Run")};
        for (int i = 0; i < rows; ++i) uiBoxAppend(panel.column, uiControl(uiNewEntry()), 0);
        uiScrollViewSetChild(panel.scroll, uiControl(panel.column));
        uiGrid* grid = uiNewGrid();
        uiGridAppend(grid, uiControl(panel.scroll), 0, 0, 1, 1, 1, uiAlignFill, 1, uiAlignFill);
        uiGridAppend(grid, uiControl(panel.below), 0, 1, 1, 1, 0, uiAlignCenter, 0, uiAlignFill);
        Show(uiControl(grid));
        return panel;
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

    Rect a = PlaceOf(uiControl(first)), b = PlaceOf(uiControl(middle)),
         c = PlaceOf(uiControl(last)), rc = Content();
    EXPECT_EQ(b.y - a.bottom(), Px(6));
    EXPECT_EQ(c.y - b.bottom(), Px(6));
    EXPECT_EQ(a.height, NaturalOf(uiControl(first)).height);
    // Full breadth, and the smallest content leaves equal margins all round.
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.width, c.width);
    EXPECT_EQ(rc.width - a.right(), a.x);
    EXPECT_EQ(rc.height - c.bottom(), a.y);

    Rect grown = GrowContent(0, 50);
    Rect b2 = PlaceOf(uiControl(middle)), c2 = PlaceOf(uiControl(last));
    EXPECT_EQ(b2.height - b.height, grown.height);
    EXPECT_EQ(c2.height, c.height);
    EXPECT_EQ(c2.y - b2.bottom(), Px(6));
}

// A short panel in a scroll view is laid out as without it; one taller than the screen's work
// area scrolls, with what sits below the view still inside the window.
TEST_F(LayoutTest, ScrollViewTakesWhatTheWindowCannotGive) {
    for (int rows : {3, 200}) {
        SCOPED_TRACE(rows);
        const ScrolledPanel panel = ShowScrolledPanel(rows);
        const Rect window = PlaceOf(uiControl(window_)), view = PlaceOf(uiControl(panel.scroll));
        const Rect button = PlaceOf(uiControl(panel.below));
        if (rows == 3) {
            EXPECT_EQ(view.height, NaturalOf(uiControl(panel.column)).height);
        } else {
            EXPECT_LT(view.height, NaturalOf(uiControl(panel.column)).height);
        }
        EXPECT_GT(button.height, 0);
        EXPECT_LE(button.bottom(), window.height);
    }
}

// A panel that grows past the screen after the window showed scrolls as one built tall does:
// Shift+Tab from the button below it brings the field at its end into view.
TEST_F(LayoutTest, ScrollViewScrollsAPanelThatGrewPastTheScreen) {
    const ScrolledPanel panel = ShowScrolledPanel(1);
    for (int i = 0; i < 200; ++i) uiBoxAppend(panel.column, uiControl(uiNewEntry()), 0);
    Pump();
    kitprobe::Focus(uiControl(panel.below));
    PressTab(window_, true);
    const Rect window = Content(), view = PlaceOf(uiControl(panel.scroll));
    ASSERT_LT(view.height, NaturalOf(uiControl(panel.column)).height);
    const Rect focused = FocusedPlace(window_);
    EXPECT_GT(focused.height, 0);
    // The end of the panel, not its top.
    EXPECT_GT(focused.y - PlaceOf(uiControl(panel.column)).y, view.height);
    EXPECT_GE(focused.y, view.y);
    EXPECT_LE(focused.bottom(), view.bottom());
    EXPECT_LE(PlaceOf(uiControl(panel.below)).bottom(), window.height);
}

// Tab and Shift+Tab walk every kind of field in a panel taller than its view: the view follows
// the focus, so the control being typed in always shows whole, and the walk back up ends with the
// view at the top again.
TEST_F(LayoutTest, ScrollViewFollowsTheFocus) {
    uiBox* column = uiNewVerticalBox();
    uiEntry* first = nullptr;
    int stops = 0;
    for (int i = 0; i < 5; ++i) {
        uiEntry* entry = uiNewEntry();
        if (!first) first = entry;
        uiCombobox* combo = uiNewCombobox();
        uiComboboxAppend(combo, "Item");
        uiRadioButtons* radio = uiNewRadioButtons();
        for (const char* item : {"One", "Two"}) uiRadioButtonsAppend(radio, item);
        for (uiControl* c : {uiControl(entry), uiControl(uiNewCheckbox("Check")),
                             uiControl(uiNewSpinboxDoubleEx(0, 10, 0, 1, 0)), uiControl(combo),
                             uiControl(radio), uiControl(uiNewButton("Button"))}) {
            uiBoxAppend(column, c, 0);
            ++stops;
        }
        // A note of a few lines makes the panel tall without more stops to walk.
        uiBoxAppend(column, uiControl(uiNewLabel(std::string(12, '\n').append("end").c_str())), 0);
    }
    uiScrollView* scroll = uiNewScrollView();
    uiScrollViewSetChild(scroll, uiControl(column));
    Show(uiControl(scroll));
    const Rect view = PlaceOf(uiControl(scroll));
    ASSERT_LT(view.height, NaturalOf(uiControl(column)).height);
    // Where the focused control is in the view, and how far down the panel.
    struct Seen {
        Rect place;
        int down;
    };
    auto seen = [&] {
        const int panel = PlaceOf(uiControl(column)).y;
        const Rect place = FocusedPlace(window_);
        return Seen{place, place.y - panel};
    };
    auto expect_shown = [&](const Seen& s, int stop) {
        EXPECT_GT(s.place.height, 0) << "stop " << stop;
        EXPECT_GE(s.place.y, view.y) << "stop " << stop;
        EXPECT_LE(s.place.bottom(), view.bottom()) << "stop " << stop;
    };

    kitprobe::Focus(uiControl(first));
    const Seen top = seen();
    expect_shown(top, 0);
    Seen last = top;
    for (int stop = 1; stop < stops; ++stop) {
        PressTab(window_, false);
        const Seen now = seen();
        EXPECT_GT(now.down, last.down) << "stop " << stop;
        expect_shown(now, stop);
        if (HasFailure()) return;  // one stop off view is enough to read
        last = now;
    }
    EXPECT_GT(last.down, view.height);  // the walk went past what the view first showed
    for (int stop = stops - 2; stop >= 0; --stop) {
        PressTab(window_, true);
        const Seen now = seen();
        EXPECT_LT(now.down, last.down) << "stop " << stop;
        expect_shown(now, stop);
        if (HasFailure()) return;  // one stop off view is enough to read
        last = now;
    }
    EXPECT_EQ(last.place.y, top.place.y);
}

TEST_F(LayoutTest, HiddenChildTakesNoRoomAndNoSpacing) {
    uiBox* box = uiNewVerticalBox();
    uiBoxSetSpacing(box, 6);
    uiLabel* labels[3] = {uiNewLabel("one"), uiNewLabel("two"), uiNewLabel("three")};
    for (uiLabel* l : labels) uiBoxAppend(box, uiControl(l), 0);
    Show(uiControl(box));
    Rect before = Content();
    int hidden_height = PlaceOf(uiControl(labels[1])).height;

    uiControlHide(uiControl(labels[1]));
    EXPECT_FALSE(uiControlVisible(uiControl(labels[1])));
    EXPECT_FALSE(kitprobe::IsShown(uiControl(labels[1])));
    EXPECT_EQ(PlaceOf(uiControl(labels[2])).y - PlaceOf(uiControl(labels[0])).bottom(), Px(6));
    uiWindowSetContentSize(window_, 1, 1);
    EXPECT_EQ(before.height - Content().height, hidden_height + Px(6));

    uiControlShow(uiControl(labels[1]));
    EXPECT_TRUE(kitprobe::IsShown(uiControl(labels[1])));
    EXPECT_EQ(PlaceOf(uiControl(labels[1])).y - PlaceOf(uiControl(labels[0])).bottom(), Px(6));
    EXPECT_EQ(Content().height, before.height);  // raised again to fit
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
    Rect l = PlaceOf(uiControl(label)), e = PlaceOf(uiControl(entry)),
         b = PlaceOf(uiControl(button));
    EXPECT_EQ(l.width, NaturalOf(uiControl(label)).width);
    EXPECT_EQ(e.x - l.right(), Px(4));
    EXPECT_EQ(b.x - e.right(), Px(4));
    EXPECT_EQ(l.height, b.height);

    Rect grown = GrowContent(80, 0);
    EXPECT_EQ(PlaceOf(uiControl(entry)).width - e.width, grown.width);
    EXPECT_EQ(PlaceOf(uiControl(button)).width, b.width);
    EXPECT_EQ(PlaceOf(uiControl(label)).width, l.width);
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
    Rect ra = PlaceOf(uiControl(a)), rb = PlaceOf(uiControl(b)), rw = PlaceOf(uiControl(wide)),
         rs = PlaceOf(uiControl(span));
    EXPECT_EQ(ra.width, rw.width);
    EXPECT_EQ(rb.x, ra.right() + Px(5));
    EXPECT_EQ(rw.y, ra.bottom() + Px(3));
    EXPECT_EQ(rs.y, rw.bottom() + Px(3));
    // The span needs more than both columns give: they widen alike until it just fits.
    EXPECT_EQ(rs.width, NaturalOf(uiControl(span)).width);
    EXPECT_EQ(rs.x, ra.x);
    EXPECT_EQ(rs.right(), rb.right());
    int grown0 = ra.width - NaturalOf(uiControl(wide)).width;
    int grown1 = rb.width - NaturalOf(uiControl(b)).width;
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
    Rect e = PlaceOf(uiControl(entry)), b = PlaceOf(uiControl(button));
    Rect grown = GrowContent(120, 40);
    Rect e2 = PlaceOf(uiControl(entry)), b2 = PlaceOf(uiControl(button));
    EXPECT_EQ(e2.width - e.width, grown.width);
    EXPECT_EQ(b2.width, b.width);
    EXPECT_EQ(b2.x - e2.right(), Px(2));
    EXPECT_EQ(e2.height, e.height);  // no vertical expansion: the row keeps its height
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
        Rect cellx = PlaceOf(uiControl(wide)), celly = PlaceOf(uiControl(tall)),
             l = PlaceOf(uiControl(label)), natural = NaturalOf(uiControl(label));
        int cw = cellx.width, ch = celly.height;
        int w = c.align == uiAlignFill ? cw : natural.width,
            h = c.align == uiAlignFill ? ch : natural.height;
        int x = cellx.x, y = celly.y;
        if (c.align == uiAlignCenter) x += (cw - w) / 2, y += (ch - h) / 2;
        if (c.align == uiAlignEnd) x += cw - w, y += ch - h;
        EXPECT_EQ(l.width, w);
        EXPECT_EQ(l.height, h);
        EXPECT_EQ(l.x, x);
        EXPECT_EQ(l.y, y);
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
    EXPECT_EQ(PlaceOf(uiControl(cols[2])).x, PlaceOf(uiControl(cols[0])).right() + Px(8));
}

TEST_F(LayoutTest, ContentSizeIsRaisedToTheContent) {
    uiBox* box = uiNewVerticalBox();
    uiLabel* label = uiNewLabel("A label whose text is rather long, longer than 100 pixels");
    uiBoxAppend(box, uiControl(label), 0);
    Put(uiControl(box));
    uiWindowSetContentSize(window_, 100, 1);
    Rect l = PlaceOf(uiControl(label)), rc = Content();
    EXPECT_EQ(l.width, NaturalOf(uiControl(label)).width);
    EXPECT_EQ(rc.width - l.right(), l.x);
    EXPECT_EQ(rc.height - l.bottom(), l.y);

    // A larger size is kept, reported back in the same units.
    uiWindowSetContentSize(window_, 600, 300);
    int w = 0, h = 0;
    uiWindowContentSize(window_, &w, &h);
    EXPECT_EQ(w, 600);
    EXPECT_EQ(h, 300);
}

TEST_F(LayoutTest, ContentThatGrowsGrowsTheWindowWhichDoesNotShrinkBack) {
    uiBox* box = uiNewVerticalBox();
    uiLabel* label = uiNewLabel("short");
    uiBoxAppend(box, uiControl(label), 0);
    Put(uiControl(box));
    uiWindowSetContentSize(window_, 600, 300);
    Pump();
    // Far wider than 600 units in any font.
    uiLabelSetText(label, std::string(150, 'W').c_str());
    Pump();
    int grown = Content().width;
    EXPECT_GT(grown, Px(600));
    uiLabelSetText(label, "short");
    Pump();
    EXPECT_EQ(Content().width, grown);
}

TEST_F(LayoutTest, DestroyingAContainerDestroysItsChildrenAndClosesTheGap) {
    uiBox* outer = uiNewVerticalBox();
    uiBox* inner = uiNewHorizontalBox();
    uiLabel* kept = uiNewLabel("kept");
    uiLabel* gone = uiNewLabel("gone");
    uiBoxAppend(inner, uiControl(gone), 0);
    uiBoxAppend(inner, uiControl(uiNewButton("gone too")), 0);
    uiBoxAppend(outer, uiControl(inner), 0);
    uiBoxAppend(outer, uiControl(kept), 0);
    Show(uiControl(outer));
    EXPECT_EQ(uiControlParent(uiControl(gone)), uiControl(inner));
    EXPECT_EQ(uiControlParent(uiControl(outer)), uiControl(window_));
    EXPECT_TRUE(uiControlToplevel(uiControl(window_)));
    EXPECT_FALSE(uiControlToplevel(uiControl(outer)));
    int top = PlaceOf(uiControl(inner)).y;
    uiControlDestroy(uiControl(inner));
    Pump();
    EXPECT_EQ(PlaceOf(uiControl(kept)).y, top);
}

// A window's own first size may still be on its way to the screen when the caller asks for
// another: the later one wins. (The window stays open: see WindowFixture.)
TEST(LayoutWindowTest, SizeAskedForRightAfterShowingIsKept) {
    StartKit();
    uiWindow* window = uiNewWindow("Sized", 200, 1, 0);
    uiWindowSetChild(window, uiControl(uiNewLabel("short")));
    uiControlShow(uiControl(window));
    uiWindowSetContentSize(window, 400, 1);
    Pump();
    int w = 0, h = 0;
    uiWindowContentSize(window, &w, &h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(PlaceOf(uiControl(window)).width, Px(400));
    uiControlHide(uiControl(window));
}

}  // namespace
}  // namespace kittest
