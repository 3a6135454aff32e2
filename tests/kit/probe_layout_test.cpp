// Box and grid layout and the window's content size, seen through the probe: the rules every
// backend follows.
#include <cstdlib>

#include "tests/kit/probe_fixture.h"

namespace kitprobe {
namespace {

class ProbeLayoutTest : public ProbeWindowTest {
  protected:
    // The void pointer lets a label, an entry or a box be passed without a cast at each call.
    Rect R(void* c) { return PlaceOf(uiControl(c)); }
};

TEST_F(ProbeLayoutTest, VerticalBoxStacksWithSpacingAndStretchesOnlyStretchyChildren) {
    uiBox* box = uiNewVerticalBox();
    uiBoxSetSpacing(box, 6);
    uiLabel* first = uiNewLabel("First");
    uiEntry* middle = uiNewEntry();
    uiLabel* last = uiNewLabel("Last");
    uiBoxAppend(box, uiControl(first), 0);
    uiBoxAppend(box, uiControl(middle), 1);
    uiBoxAppend(box, uiControl(last), 0);
    Show(uiControl(box));

    // Show has asked for a content size of 1 x 1, so the window stands at the smallest size its
    // content allows. Only there is the room right of and below the children exactly the margin.
    Rect a = R(first), b = R(middle), c = R(last), rc = Content();
    EXPECT_EQ(b.y - Bottom(a), Px(6));
    EXPECT_EQ(c.y - Bottom(b), Px(6));
    EXPECT_GT(a.height, 0);
    EXPECT_EQ(a.height, c.height);  // one line of text each
    // Full breadth, and the smallest content leaves equal margins all round.
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.width, c.width);
    EXPECT_GT(a.x, 0);
    EXPECT_EQ(rc.width - Right(a), a.x);
    EXPECT_EQ(rc.height - Bottom(c), a.y);

    // Only the middle child was appended as stretchy, so it must take all of the added height,
    // while the last label keeps its own and just moves down.
    Rect grown = GrowContent(0, 50);
    Rect b2 = R(middle), c2 = R(last);
    EXPECT_EQ(b2.height - b.height, grown.height);
    EXPECT_EQ(c2.height, c.height);
    EXPECT_EQ(c2.y - Bottom(b2), Px(6));
}

TEST_F(ProbeLayoutTest, HiddenChildTakesNoRoomAndNoSpacing) {
    uiBox* box = uiNewVerticalBox();
    uiBoxSetSpacing(box, 6);
    uiLabel* labels[3] = {uiNewLabel("one"), uiNewLabel("two"), uiNewLabel("three")};
    for (uiLabel* l : labels) uiBoxAppend(box, uiControl(l), 0);
    Show(uiControl(box));
    Rect before = Content();
    // Read while the label is still laid out: the height it gives up is needed after it is hidden.
    int hidden_height = R(labels[1]).height;

    uiControlHide(uiControl(labels[1]));
    Pump();
    EXPECT_FALSE(uiControlVisible(uiControl(labels[1])));
    EXPECT_EQ(R(labels[2]).y - Bottom(R(labels[0])), Px(6));
    // Hiding a child does not by itself make the window smaller, so the smallest size has to be
    // asked for again before the heights can be compared.
    uiWindowSetContentSize(window_, 1, 1);
    Pump();
    // Three labels have two gaps and two labels have one, so the content loses the hidden label's
    // height and a single spacing.
    EXPECT_EQ(before.height - Content().height, hidden_height + Px(6));

    uiControlShow(uiControl(labels[1]));
    Pump();
    EXPECT_TRUE(uiControlVisible(uiControl(labels[1])));
    EXPECT_EQ(R(labels[1]).y - Bottom(R(labels[0])), Px(6));
    EXPECT_EQ(Content().height, before.height);  // raised again to fit
}

TEST_F(ProbeLayoutTest, HorizontalBoxKeepsNaturalWidthsAndFillsTheHeight) {
    uiBox* box = uiNewHorizontalBox();
    uiBoxSetSpacing(box, 4);
    uiLabel* label = uiNewLabel("Name");
    uiEntry* entry = uiNewEntry();
    uiButton* button = uiNewButton("Go");
    uiBoxAppend(box, uiControl(label), 0);
    uiBoxAppend(box, uiControl(entry), 1);
    uiBoxAppend(box, uiControl(button), 0);
    Show(uiControl(box));
    Rect l = R(label), e = R(entry), b = R(button);
    EXPECT_EQ(e.x - Right(l), Px(4));
    EXPECT_EQ(b.x - Right(e), Px(4));
    // The labels, entries and buttons differ in natural height. Equal heights here show that the
    // box gives each child its full height across the row.
    EXPECT_EQ(l.height, b.height);
    EXPECT_EQ(l.height, e.height);

    // The mirror of the vertical case: the stretchy entry takes the whole added width, and its
    // neighbours on both sides stay at their natural widths.
    Rect grown = GrowContent(80, 0);
    EXPECT_EQ(R(entry).width - e.width, grown.width);
    EXPECT_EQ(R(button).width, b.width);
    EXPECT_EQ(R(label).width, l.width);
}

TEST_F(ProbeLayoutTest, GridColumnsTakeTheWidestChildAndSpansWidenOnlyAsNeeded) {
    uiGrid* grid = uiNewGrid();
    uiGridSetSpacing(grid, 5, 3);
    uiLabel* a = uiNewLabel("a");
    uiLabel* wide = uiNewLabel("a much wider text");
    uiLabel* b = uiNewLabel("b");
    uiLabel* span = uiNewLabel("spanning both columns and wider than both together");
    // The natural widths, each alone at the start of a cell of its own.
    uiGrid* alone = uiNewGrid();
    // Copies are needed because the originals go into the grid under test, where a column or a
    // span may make them wider than their text.
    uiLabel* copies[] = {uiNewLabel("a much wider text"), uiNewLabel("b"),
                         uiNewLabel("spanning both columns and wider than both together")};
    // One row each, aligned to the start: the shared column is as wide as the longest text, and a
    // filled label would report that width instead of its own.
    for (int i = 0; i < 3; ++i)
        uiGridAppend(alone, uiControl(copies[i]), 0, i, 1, 1, 0, uiAlignStart, 0, uiAlignStart);
    Show(uiControl(alone));
    // Kept as plain numbers because the next Show destroys this grid together with the copies.
    int natural_wide = R(copies[0]).width, natural_b = R(copies[1]).width,
        natural_span = R(copies[2]).width;

    uiGridAppend(grid, uiControl(a), 0, 0, 1, 1, 0, uiAlignFill, 0, uiAlignStart);
    uiGridAppend(grid, uiControl(b), 1, 0, 1, 1, 0, uiAlignFill, 0, uiAlignStart);
    uiGridAppend(grid, uiControl(wide), 0, 1, 1, 1, 0, uiAlignFill, 0, uiAlignStart);
    // Column 0 holds a and wide, column 1 holds only b, and this label covers both from row 2. Its
    // start alignment keeps it at its natural width, so the test can tell whether the columns grew
    // further than it needs.
    uiGridAppend(grid, uiControl(span), 0, 2, 2, 1, 0, uiAlignStart, 0, uiAlignStart);
    Show(uiControl(grid));
    Rect ra = R(a), rb = R(b), rw = R(wide), rs = R(span);
    EXPECT_EQ(ra.width, rw.width);
    EXPECT_EQ(rb.x, Right(ra) + Px(5));
    EXPECT_EQ(rw.y, Bottom(ra) + Px(3));
    EXPECT_EQ(rs.y, Bottom(rw) + Px(3));
    // The span needs more than both columns give: they widen alike until it just fits.
    EXPECT_EQ(rs.width, natural_span);
    EXPECT_EQ(rs.x, ra.x);
    EXPECT_EQ(Right(rs), Right(rb));
    // The growth is measured from each column's widest single child. If wide took 100, b 10 and
    // the spacing 5, a span of 215 would lack 100 and each column would get 50. An odd shortage
    // cannot be halved in whole pixels, hence the tolerance of 1.
    int grown0 = ra.width - natural_wide;
    int grown1 = rb.width - natural_b;
    EXPECT_GT(grown0, 0);
    EXPECT_LE(std::abs(grown0 - grown1), 1);
}

TEST_F(ProbeLayoutTest, GridGivesExtraRoomToExpandingColumnsOnly) {
    uiGrid* grid = uiNewGrid();
    uiGridSetSpacing(grid, 2, 0);
    uiEntry* entry = uiNewEntry();
    uiButton* button = uiNewButton("Browse");
    uiGridAppend(grid, uiControl(entry), 0, 0, 1, 1, 1, uiAlignFill, 0, uiAlignFill);
    uiGridAppend(grid, uiControl(button), 1, 0, 1, 1, 0, uiAlignFill, 0, uiAlignFill);
    Show(uiControl(grid));
    Rect e = R(entry), b = R(button);
    // Only the entry asks for horizontal expansion and no child asks for vertical, so of this
    // growth the width must go to column 0 alone and the height to no row.
    Rect grown = GrowContent(120, 40);
    Rect e2 = R(entry), b2 = R(button);
    EXPECT_EQ(e2.width - e.width, grown.width);
    EXPECT_EQ(b2.width, b.width);
    EXPECT_EQ(b2.x - Right(e2), Px(2));
    EXPECT_EQ(e2.height, e.height);  // no vertical expansion: the row keeps its height
}

TEST_F(ProbeLayoutTest, GridAlignsChildrenInTheirCells) {
    struct Case {
        uiAlign align;
        const char* name;
    } cases[] = {{uiAlignFill, "fill"},
                 {uiAlignStart, "start"},
                 {uiAlignCenter, "center"},
                 {uiAlignEnd, "end"}};
    // Each round builds a new grid, and Show destroys the one from the round before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uiGrid* grid = uiNewGrid();
        uiEntry* wide = uiNewEntry();                // makes column 0 wide
        uiRadioButtons* tall = uiNewRadioButtons();  // makes row 1 tall
        for (const char* item : {"1", "2", "3", "4"}) uiRadioButtonsAppend(tall, item);
        uiLabel* label = uiNewLabel("Hi");
        // The same text alone in column 2 and row 2, aligned to the start, gives the natural size
        // that the label under test is compared with.
        uiLabel* natural = uiNewLabel("Hi");
        uiGridAppend(grid, uiControl(wide), 0, 0, 1, 1, 1, uiAlignFill, 0, uiAlignFill);
        uiGridAppend(grid, uiControl(label), 0, 1, 1, 1, 0, c.align, 0, c.align);
        uiGridAppend(grid, uiControl(tall), 1, 1, 1, 1, 0, uiAlignFill, 0, uiAlignFill);
        uiGridAppend(grid, uiControl(natural), 2, 2, 1, 1, 0, uiAlignStart, 0, uiAlignStart);
        Show(uiControl(grid));
        // Column 0 is the one that expands, so the extra width makes its cell clearly wider than
        // the label and the alignments give different places.
        GrowContent(100, 0);
        // The label's cell is at column 0, row 1. Its horizontal extent is read from the entry
        // that fills column 0, and its vertical extent from the radio buttons that fill row 1.
        Rect cellx = R(wide), celly = R(tall), l = R(label), n = R(natural);
        int w = c.align == uiAlignFill ? cellx.width : n.width,
            h = c.align == uiAlignFill ? celly.height : n.height;
        int x = cellx.x, y = celly.y;
        // In a cell 101 wide, a label 20 wide leaves 81, and the division gives an offset of 40
        // where a backend may choose 41.
        if (c.align == uiAlignCenter) x += (cellx.width - w) / 2, y += (celly.height - h) / 2;
        if (c.align == uiAlignEnd) x += cellx.width - w, y += celly.height - h;
        EXPECT_EQ(l.width, w);
        EXPECT_EQ(l.height, h);
        EXPECT_LE(std::abs(l.x - x), 1);  // centring may round either way
        EXPECT_LE(std::abs(l.y - y), 1);
        if (c.align != uiAlignCenter) {
            EXPECT_EQ(l.x, x);
            EXPECT_EQ(l.y, y);
        }
    }
}

TEST_F(ProbeLayoutTest, GridColumnOfHiddenChildrenCollapsesWithItsSpacing) {
    uiGrid* grid = uiNewGrid();
    uiGridSetSpacing(grid, 8, 0);
    uiLabel* cols[3] = {uiNewLabel("left"), uiNewLabel("middle"), uiNewLabel("right")};
    for (int i = 0; i < 3; ++i)
        uiGridAppend(grid, uiControl(cols[i]), i, 0, 1, 1, 0, uiAlignStart, 0, uiAlignStart);
    Show(uiControl(grid));
    uiControlHide(uiControl(cols[1]));
    Pump();
    // A hidden column that only shrank to zero width would still leave two spacings, 16 units,
    // between its neighbours. One spacing of 8 shows that the column is left out altogether.
    EXPECT_EQ(R(cols[2]).x, Right(R(cols[0])) + Px(8));
}

TEST_F(ProbeLayoutTest, ContentSizeIsRaisedToTheContentAndHeldThere) {
    uiBox* box = uiNewVerticalBox();
    uiLabel* label = uiNewLabel("A label whose text is rather long, longer than 100 pixels");
    uiBoxAppend(box, uiControl(label), 0);
    // Put is used instead of Show, which would ask for 1 x 1. This test sets the sizes itself.
    Put(uiControl(box));
    // The width of 100 is less than the label needs, so the window must end up wider than asked,
    // with equal margins on both sides.
    uiWindowSetContentSize(window_, 100, 1);
    Pump();
    Rect l = R(label), rc = Content();
    EXPECT_GT(l.width, Px(100));
    EXPECT_EQ(rc.width - Right(l), l.x);
    EXPECT_EQ(rc.height - Bottom(l), l.y);
    int w = 0, h = 0;
    uiWindowContentSize(window_, &w, &h);
    EXPECT_EQ(w, rc.width);
    EXPECT_EQ(h, rc.height);

    // A larger size is kept, reported back in the same units.
    uiWindowSetContentSize(window_, 600, 300);
    Pump();
    uiWindowContentSize(window_, &w, &h);
    EXPECT_EQ(w, 600);
    EXPECT_EQ(h, 300);
    EXPECT_EQ(Content().width, Px(600));
    EXPECT_EQ(Content().height, Px(300));

    // Content that grows grows the window; shrinking again leaves the size as it is.
    uiLabelSetText(label,
                   "A label whose text is now so much longer that six hundred units of "
                   "width are not enough for it at all");
    Pump();
    // Taken as the size to hold: the short text set next needs far less room, yet the width must
    // stay.
    int grown_w = Content().width;
    EXPECT_GT(grown_w, Px(600));
    uiLabelSetText(label, "short");
    Pump();
    EXPECT_EQ(Content().width, grown_w);
}

TEST_F(ProbeLayoutTest, DestroyingAContainerDestroysItsChildren) {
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
    // The place of the inner box before it goes, which is where the label below it has to move up
    // to.
    int top = R(inner).y;

    // This also destroys gone and button, so neither pointer may be used from here on. The outer
    // box stays the window's content and is destroyed in TearDown.
    uiControlDestroy(uiControl(inner));
    Pump();
    EXPECT_EQ(R(kept).y, top);  // the outer box closed the gap
}

}  // namespace
}  // namespace kitprobe
