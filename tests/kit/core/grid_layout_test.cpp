// A grid's tracks: sizes from the children, spans, expansion, alignment and empty tracks.
#include "kit/core/grid_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace kit {
namespace {

// Checks grid layout from a table: the natural size is computed from the children and gaps alone,
// then the same children are placed in a given width and height. The helpers take an item by value
// and return a changed copy, so they can be nested around At to describe a child in one
// expression. Rectangles are compared by index, so they must come back in the order of the items.
GridItem At(int left, int top, int width, int height) {
    GridItem item;
    item.cell.left = left;
    item.cell.top = top;
    item.width = width;
    item.height = height;
    return item;
}

GridItem Span(GridItem item, int xspan, int yspan) {
    item.cell.xspan = xspan;
    item.cell.yspan = yspan;
    return item;
}

GridItem Expand(GridItem item, bool h, bool v) {
    item.cell.hexpand = h;
    item.cell.vexpand = v;
    return item;
}

// An item without this fills its cell: in the table a child of 30 by 10 in a cell of 40 by 15 gets
// the whole 40 by 15.
GridItem Align(GridItem item, uiAlign h, uiAlign v) {
    item.cell.halign = h;
    item.cell.valign = v;
    return item;
}

// A hidden item still has its place in the result, as a rectangle of zeros, so the indices of the
// items after it don't shift.
GridItem Hidden(GridItem item) {
    item.shown = false;
    return item;
}

struct Case {
    const char* name;
    std::vector<GridItem> items;
    // Many cases pass 0 for the room. With no expanding track there is nothing to shrink, so the
    // tracks keep their natural sizes.
    int width, height, hgap, vgap;
    GridSize natural;
    std::vector<GridRect> rects;
};

// Spanning child: it needs 60 over columns of 30 and 20 with a gap of 4, so 6 is lacking and each
// column grows by 3, to 33 and 23. Extra room: 61 - 30 leaves 31 for two columns, 15 for the first
// and 16 for the last. Too little room: 370 is needed and 200 given, so 170 comes out of the row
// of 300, which stays the largest expanding one until it reaches 130; the row of 50 is untouched.
const std::vector<Case> kCases = {
    {"nothing", {}, 100, 100, 5, 5, {0, 0}, {}},
    {"columns as wide as the widest, rows as tall as the tallest",
     {At(0, 0, 30, 10), At(1, 0, 20, 15), At(0, 1, 40, 5)},
     0,
     0,
     2,
     3,
     {62, 23},
     {{0, 0, 40, 15}, {42, 0, 20, 15}, {0, 18, 40, 5}}},
    {"a span shares what its tracks lack",
     {At(0, 0, 30, 10), At(1, 0, 20, 10), Span(At(0, 1, 60, 10), 2, 1)},
     0,
     0,
     4,
     0,
     {60, 20},
     {{0, 0, 33, 10}, {37, 0, 23, 10}, {0, 10, 60, 10}}},
    {"a span over wide enough tracks widens nothing, and fills them",
     {At(0, 0, 30, 10), At(1, 0, 20, 10), Span(At(0, 1, 40, 10), 2, 1)},
     0,
     0,
     4,
     0,
     {54, 20},
     {{0, 0, 30, 10}, {34, 0, 20, 10}, {0, 10, 54, 10}}},
    {"extra room goes to expanding tracks, the last takes the rest",
     {Expand(At(0, 0, 10, 10), true, false), At(1, 0, 10, 10),
      Expand(At(2, 0, 10, 10), true, true)},
     61,
     30,
     0,
     0,
     {30, 10},
     {{0, 0, 25, 30}, {25, 0, 10, 30}, {35, 0, 26, 30}}},
    // A window no taller than the screen gives its panel less than it needs; a scroll view
    // in the expanding row takes the difference and the row below keeps its size.
    {"less room than needed comes out of the expanding tracks, the largest first",
     {Expand(At(0, 0, 10, 300), false, true), At(0, 1, 10, 20),
      Expand(At(0, 2, 10, 50), false, true)},
     10,
     200,
     0,
     0,
     {10, 370},
     {{0, 0, 10, 130}, {0, 130, 10, 20}, {0, 150, 10, 50}}},
    {"no expanding track leaves the room unused",
     {At(0, 0, 10, 10)},
     100,
     100,
     0,
     0,
     {10, 10},
     {{0, 0, 10, 10}}},
    {"alignment in a larger cell",
     {At(0, 0, 40, 40), Align(At(1, 0, 10, 10), uiAlignCenter, uiAlignEnd),
      Align(At(0, 1, 10, 10), uiAlignEnd, uiAlignStart),
      Align(At(1, 1, 10, 10), uiAlignStart, uiAlignCenter), At(2, 1, 20, 20), At(1, 2, 30, 10)},
     0,
     0,
     0,
     0,
     {90, 70},
     {{0, 0, 40, 40},
      {50, 30, 10, 10},
      {30, 40, 10, 10},
      {40, 45, 10, 10},
      {70, 40, 20, 20},
      {40, 60, 30, 10}}},
    {"empty tracks collapse with their gap",
     {At(0, 0, 10, 10), At(2, 2, 10, 10)},
     0,
     0,
     5,
     7,
     {25, 27},
     {{0, 0, 10, 10}, {15, 17, 10, 10}}},
    {"hidden children take no room",
     {At(0, 0, 10, 10), Hidden(At(1, 0, 50, 50)), At(2, 0, 10, 10)},
     0,
     0,
     5,
     0,
     {25, 10},
     {{0, 0, 10, 10}, {0, 0, 0, 0}, {15, 0, 10, 10}}},
    {"a tall span shares its height between its rows",
     {Span(At(0, 0, 10, 41), 1, 2), At(1, 0, 10, 10), At(1, 1, 10, 10)},
     0,
     0,
     0,
     1,
     {20, 41},
     {{0, 0, 10, 41}, {10, 0, 10, 20}, {10, 21, 10, 20}}},
};

TEST(GridLayoutTest, PlacesAsDescribed) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GridSize natural = GridNaturalSize(c.items, c.hgap, c.vgap);
        EXPECT_EQ(natural.width, c.natural.width);
        EXPECT_EQ(natural.height, c.natural.height);
        std::vector<GridRect> rects = PlaceGrid(c.items, c.width, c.height, c.hgap, c.vgap);
        // The loop below indexes both vectors, so a wrong count has to end the test here.
        ASSERT_EQ(rects.size(), c.rects.size());
        for (size_t i = 0; i < rects.size(); ++i) {
            SCOPED_TRACE(i);
            const GridRect& r = rects[i];
            const GridRect& e = c.rects[i];
            EXPECT_EQ(r.x, e.x);
            EXPECT_EQ(r.y, e.y);
            EXPECT_EQ(r.width, e.width);
            EXPECT_EQ(r.height, e.height);
        }
    }
}

}  // namespace
}  // namespace kit
