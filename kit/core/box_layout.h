// Boxes along their own axis: the shown children at their natural lengths, one gap between
// neighbours, and the room left shared equally by the stretchy ones (the last takes what does
// not divide). Across the axis every child gets the box's full breadth, so only lengths are here.
#pragma once

#include <vector>

namespace kit {

struct BoxItem {
    int length = 0;  // natural length along the box
    bool stretchy = false;
    bool shown = true;
};

// A stretch of the box's axis, from its start.
struct Span {
    int start = 0;
    int length = 0;
};

// The length the shown items need: their natural lengths and the gaps between them.
int BoxNaturalLength(const std::vector<BoxItem>& items, int gap);

// Where each item goes in a box `room` long, in item order; hidden items get an empty span.
// Less room than needed shrinks nothing: the items keep their natural lengths.
std::vector<Span> SpreadBox(const std::vector<BoxItem>& items, int room, int gap);

}  // namespace kit
