// Grids: columns as wide as their widest child and rows as tall as their tallest, spans widening
// only as far as needed, extra room to the expanding columns and rows, and each child filling its
// cell or aligned in it. Empty columns and rows collapse with their spacing.
#include <algorithm>

#include "kit/win32/container.h"

namespace kit {

namespace {

struct Cell {
    int left, top, xspan, yspan;
    bool hexpand, vexpand;
    uiAlign halign, valign;
};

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
    int Start(int index, int gap) const {
        int at = 0;
        for (int i = 0; i < index; ++i)
            if (used[i]) at += size[i] + gap;
        return at;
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
        if (room <= 0 || n == 0) return;
        int share = room / n, rest = room % n;
        for (size_t i = 0; i < size.size(); ++i)
            if (expand[i]) size[i] += share + (--n == 0 ? rest : 0);
    }
};

// Where a child of natural length `natural` goes in a cell [at, at + room).
void Align(uiAlign align, int natural, int& at, int& room) {
    if (align == uiAlignFill || natural >= room) return;
    if (align == uiAlignCenter) at += (room - natural) / 2;
    if (align == uiAlignEnd) at += room - natural;
    room = natural;
}

}  // namespace

class Grid : public Container {
  public:
    void Append(Control* child, const Cell& cell) {
        if (!Take(child)) return;
        cells_.push_back(cell);
        Relayout(this);
    }

    void SetSpacing(int horizontal, int vertical) {
        hgap_ = std::max(0, horizontal);
        vgap_ = std::max(0, vertical);
        Relayout(this);
    }

    Size Natural(const Metrics& m) override {
        std::vector<Size> naturals;
        Axis cols(0), rows(0);
        Measure(m, naturals, cols, rows);
        int w = cols.Extent(0, static_cast<int>(cols.size.size()), m.Px(hgap_));
        int h = rows.Extent(0, static_cast<int>(rows.size.size()), m.Px(vgap_));
        return Size{w, h};
    }

    void Place(int x, int y, int w, int h) override {
        Control::Place(x, y, w, h);
        const Metrics& m = MetricsOf(this);
        std::vector<Size> naturals;
        Axis cols(0), rows(0);
        Measure(m, naturals, cols, rows);
        int hgap = m.Px(hgap_), vgap = m.Px(vgap_);
        cols.Grow(w - cols.Extent(0, static_cast<int>(cols.size.size()), hgap));
        rows.Grow(h - rows.Extent(0, static_cast<int>(rows.size.size()), vgap));
        for (size_t i = 0; i < cells_.size(); ++i) {
            if (!children()[i]->shown()) continue;
            const Cell& c = cells_[i];
            int cx = cols.Start(c.left, hgap), cw = cols.Extent(c.left, c.xspan, hgap);
            int cy = rows.Start(c.top, vgap), ch = rows.Extent(c.top, c.yspan, vgap);
            Align(c.halign, naturals[i].w, cx, cw);
            Align(c.valign, naturals[i].h, cy, ch);
            children()[i]->Place(cx, cy, cw, ch);
        }
    }

  protected:
    void Forget(int index) override { cells_.erase(cells_.begin() + index); }

  private:
    // Natural sizes of the children and the tracks they need, single cells before spans.
    void Measure(const Metrics& m, std::vector<Size>& naturals, Axis& cols, Axis& rows) {
        int ncols = 0, nrows = 0;
        for (const Cell& c : cells_) {
            ncols = std::max(ncols, c.left + c.xspan);
            nrows = std::max(nrows, c.top + c.yspan);
        }
        cols = Axis(ncols);
        rows = Axis(nrows);
        for (size_t i = 0; i < cells_.size(); ++i) {
            Control* child = children()[i];
            naturals.push_back(child->shown() ? child->Natural(m) : Size{});
            if (!child->shown()) continue;
            Mark(cols, cells_[i].left, cells_[i].xspan, cells_[i].hexpand);
            Mark(rows, cells_[i].top, cells_[i].yspan, cells_[i].vexpand);
        }
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < cells_.size(); ++i) {
                const Cell& c = cells_[i];
                if (!children()[i]->shown()) continue;
                if ((c.xspan > 1) == (pass == 1))
                    cols.Widen(c.left, c.xspan, naturals[i].w, m.Px(hgap_));
                if ((c.yspan > 1) == (pass == 1))
                    rows.Widen(c.top, c.yspan, naturals[i].h, m.Px(vgap_));
            }
        }
    }

    static void Mark(Axis& axis, int from, int span, bool expand) {
        for (int i = from; i < from + span; ++i) {
            axis.used[i] = true;
            if (expand) axis.expand[i] = true;
        }
    }

    std::vector<Cell> cells_;
    int hgap_ = 0;
    int vgap_ = 0;
};

}  // namespace kit

using kit::From;
using kit::Grid;

extern "C" {

UI_API uiGrid* uiNewGrid(void) noexcept { return kit::Out<uiGrid>(new Grid()); }

UI_API void uiGridAppend(uiGrid* g, uiControl* child, int left, int top, int xspan, int yspan,
                         int hexpand, uiAlign halign, int vexpand, uiAlign valign) noexcept {
    Grid* grid = From<Grid>(g);
    if (!grid) return;
    // Cells before the first row or column, or spans below one, cannot be laid out.
    kit::Cell cell{std::max(0, left),
                   std::max(0, top),
                   std::max(1, xspan),
                   std::max(1, yspan),
                   hexpand != 0,
                   vexpand != 0,
                   halign,
                   valign};
    grid->Append(From<kit::Control>(child), cell);
}

UI_API void uiGridSetSpacing(uiGrid* g, int horizontal, int vertical) noexcept {
    if (Grid* grid = From<Grid>(g)) grid->SetSpacing(horizontal, vertical);
}

}  // extern "C"
