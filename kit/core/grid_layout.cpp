#include "kit/core/grid_layout.h"

#include <algorithm>

namespace kit {

namespace {

// One axis of the grid: the tracks (columns or rows) and what they need.
struct Axis {
    std::vector<int> size;
    std::vector<bool> used, expand;

    explicit Axis(int n) : size(n, 0), used(n, false), expand(n, false) {}

    int UsedIn(int from, int span) const {
        int n = 0;
        for (int i = from; i < from + span; ++i) n += used[i] ? 1 : 0;
        return n;
    }
    int Extent(int from, int span, int gap) const {
        int total = 0;
        for (int i = from; i < from + span; ++i) total += size[i];
        int n = UsedIn(from, span);
        return total + (n > 1 ? (n - 1) * gap : 0);
    }
    int Whole(int gap) const { return Extent(0, static_cast<int>(size.size()), gap); }
    int Start(int index, int gap) const {
        int at = 0;
        for (int i = 0; i < index; ++i)
            if (used[i]) at += size[i] + gap;
        return at;
    }
    void Mark(int from, int span, bool expands) {
        for (int i = from; i < from + span; ++i) {
            used[i] = true;
            if (expands) expand[i] = true;
        }
    }
    void Widen(int from, int span, int need, int gap) {
        int have = Extent(from, span, gap), n = UsedIn(from, span);
        if (need <= have || n == 0) return;
        int extra = need - have, share = extra / n, rest = extra % n;
        for (int i = from; i < from + span; ++i)
            if (used[i]) size[i] += share + (--n == 0 ? rest : 0);
    }
    void Grow(int room) {
        int n = static_cast<int>(std::count(expand.begin(), expand.end(), true));
        if (room == 0 || n == 0) return;
        if (room < 0) return Shrink(-room);
        int share = room / n, rest = room % n;
        for (size_t i = 0; i < size.size(); ++i)
            if (expand[i]) size[i] += share + (--n == 0 ? rest : 0);
    }
    // Less room than the tracks need (a window capped at the screen's height) comes out of the
    // expanding tracks, the largest first, none below nothing: a scroll view there takes it.
    void Shrink(int lack) {
        while (lack > 0) {
            int largest = -1;
            for (size_t i = 0; i < size.size(); ++i)
                if (expand[i] && size[i] > 0 && (largest < 0 || size[i] > size[largest]))
                    largest = static_cast<int>(i);
            if (largest < 0) return;
            int cut = std::min(lack, size[largest]);
            size[largest] -= cut;
            lack -= cut;
        }
    }
};

struct Tracks {
    Axis cols, rows;
};

// The tracks the shown items need, single cells before spans, so that a span widens only the
// part its single-cell neighbours have not already made wide enough.
Tracks Measure(const std::vector<GridItem>& items, int hgap, int vgap) {
    int ncols = 0, nrows = 0;
    for (const GridItem& item : items) {
        ncols = std::max(ncols, item.cell.left + item.cell.xspan);
        nrows = std::max(nrows, item.cell.top + item.cell.yspan);
    }
    Tracks t{Axis(ncols), Axis(nrows)};
    for (const GridItem& item : items) {
        if (!item.shown) continue;
        t.cols.Mark(item.cell.left, item.cell.xspan, item.cell.hexpand);
        t.rows.Mark(item.cell.top, item.cell.yspan, item.cell.vexpand);
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (const GridItem& item : items) {
            const GridCell& c = item.cell;
            if (!item.shown) continue;
            if ((c.xspan > 1) == (pass == 1)) t.cols.Widen(c.left, c.xspan, item.width, hgap);
            if ((c.yspan > 1) == (pass == 1)) t.rows.Widen(c.top, c.yspan, item.height, vgap);
        }
    }
    return t;
}

// Where a child of natural length `natural` goes in a cell [at, at + room).
void Align(uiAlign align, int natural, int& at, int& room) {
    if (align == uiAlignFill || natural >= room) return;
    if (align == uiAlignCenter) at += (room - natural) / 2;
    if (align == uiAlignEnd) at += room - natural;
    room = natural;
}

}  // namespace

GridSize GridNaturalSize(const std::vector<GridItem>& items, int hgap, int vgap) {
    const Tracks t = Measure(items, hgap, vgap);
    return GridSize{t.cols.Whole(hgap), t.rows.Whole(vgap)};
}

std::vector<GridRect> PlaceGrid(const std::vector<GridItem>& items, int width, int height, int hgap,
                                int vgap) {
    Tracks t = Measure(items, hgap, vgap);
    t.cols.Grow(width - t.cols.Whole(hgap));
    t.rows.Grow(height - t.rows.Whole(vgap));
    std::vector<GridRect> rects(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].shown) continue;
        const GridCell& c = items[i].cell;
        GridRect& r = rects[i];
        r.x = t.cols.Start(c.left, hgap);
        r.width = t.cols.Extent(c.left, c.xspan, hgap);
        r.y = t.rows.Start(c.top, vgap);
        r.height = t.rows.Extent(c.top, c.yspan, vgap);
        Align(c.halign, items[i].width, r.x, r.width);
        Align(c.valign, items[i].height, r.y, r.height);
    }
    return rects;
}

}  // namespace kit
