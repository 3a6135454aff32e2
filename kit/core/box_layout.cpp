/*
 * Lays items out in two passes: the first sums the natural lengths to find the spare room, the
 * second walks the items in order and hands that room out.
 */
#include "kit/core/box_layout.h"

#include <algorithm>

namespace kit {

int BoxNaturalLength(const std::vector<BoxItem>& items, int gap) {
    int length = 0, shown = 0;
    for (const BoxItem& item : items) {
        if (!item.shown) continue;
        length += item.length;
        ++shown;
    }
    return length + (shown > 1 ? (shown - 1) * gap : 0);
}

std::vector<Span> SpreadBox(const std::vector<BoxItem>& items, int room, int gap) {
    int stretchy = 0;
    for (const BoxItem& item : items) stretchy += item.shown && item.stretchy ? 1 : 0;
    const int extra = std::max(0, room - BoxNaturalLength(items, gap));
    const int share = stretchy > 0 ? extra / stretchy : 0;
    const int rest = stretchy > 0 ? extra % stretchy : 0;
    std::vector<Span> spans(items.size());
    int at = 0;
    bool first = true;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].shown) continue;
        if (!first) at += gap;
        first = false;
        int length = items[i].length;
        // The countdown reaches zero at the last shown stretchy item, which also takes the
        // remainder: 11 spare units among three items add 3, 3 and 5.
        if (items[i].stretchy) length += share + (--stretchy == 0 ? rest : 0);
        spans[i] = Span{at, length};
        at += length;
    }
    return spans;
}

}  // namespace kit
