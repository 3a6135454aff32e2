// Spreading a box's children along its axis.
#include "kit/core/box_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace kit {
namespace {

// Runs a table of boxes through two functions: BoxNaturalLength adds up what the children need,
// and SpreadBox places them in a given room. The room affects the spans but not the natural
// length. Spans come back in child order, with an empty one for a hidden child.
struct Case {
    const char* name;
    std::vector<BoxItem> items;
    int room, gap;
    int natural;
    std::vector<Span> spans;
};

const BoxItem kFixed10{10, false, true};
const BoxItem kFixed20{20, false, true};
const BoxItem kStretchy10{10, true, true};
const BoxItem kHidden30{30, true, false};

// With 51 of room and a fixed child of 10, 41 is left for two stretchy ones: 41 / 2 gives 20, and
// the last gets 21, so no pixel is lost to rounding.
const std::vector<Case> kCases = {
    {"nothing", {}, 100, 5, 0, {}},
    {"one fixed keeps its length", {kFixed10}, 100, 5, 10, {{0, 10}}},
    {"gaps between neighbours only",
     {kFixed10, kFixed20, kFixed10},
     0,
     5,
     50,
     {{0, 10}, {15, 20}, {40, 10}}},
    {"stretchy takes the room left", {kFixed10, kStretchy10}, 100, 5, 25, {{0, 10}, {15, 85}}},
    {"equal shares, the last takes the rest",
     {kStretchy10, kFixed10, kStretchy10},
     51,
     0,
     30,
     {{0, 20}, {20, 10}, {30, 21}}},
    {"hidden take no room and no gap",
     {kFixed10, kHidden30, kFixed20},
     30,
     4,
     34,
     {{0, 10}, {0, 0}, {14, 20}}},
    {"too little room shrinks nothing", {kStretchy10, kFixed20}, 5, 2, 32, {{0, 10}, {12, 20}}},
    {"all hidden", {kHidden30, kHidden30}, 50, 5, 0, {{0, 0}, {0, 0}}},
};

TEST(BoxLayoutTest, SpreadsAsDescribed) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BoxNaturalLength(c.items, c.gap), c.natural);
        std::vector<Span> spans = SpreadBox(c.items, c.room, c.gap);
        // Stops here on a wrong count, since the loop indexes both vectors.
        ASSERT_EQ(spans.size(), c.spans.size());
        for (size_t i = 0; i < spans.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(spans[i].start, c.spans[i].start);
            EXPECT_EQ(spans[i].length, c.spans[i].length);
        }
    }
}

}  // namespace
}  // namespace kit
