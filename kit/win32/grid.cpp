// Grids of the Win32 backend: a container placing its children where kit/core/grid_layout puts
// them.
#include <algorithm>

#include "kit/core/grid_layout.h"
#include "kit/core/guard.h"
#include "kit/win32/container.h"

namespace kit {

class Grid : public Container {
  public:
    void Append(Control* child, const GridCell& cell) {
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
        GridSize size = GridNaturalSize(Items(m), m.Px(hgap_), m.Px(vgap_));
        return Size{size.width, size.height};
    }

    void Place(int x, int y, int w, int h) override {
        SetPlaced(RECT{x, y, x + w, y + h});
        const Metrics& m = MetricsOf(this);
        std::vector<GridRect> rects = PlaceGrid(Items(m), w, h, m.Px(hgap_), m.Px(vgap_));
        for (size_t i = 0; i < rects.size(); ++i) {
            if (!children()[i]->shown()) continue;
            const GridRect& r = rects[i];
            children()[i]->Place(x + r.x, y + r.y, r.width, r.height);
        }
    }

  protected:
    void Forget(int index) override { cells_.erase(cells_.begin() + index); }

  private:
    std::vector<GridItem> Items(const Metrics& m) {
        std::vector<GridItem> items;
        for (size_t i = 0; i < cells_.size(); ++i) {
            Control* child = children()[i];
            GridItem item;
            item.cell = cells_[i];
            item.shown = child->shown();
            if (item.shown) {
                Size s = child->Natural(m);
                item.width = s.w;
                item.height = s.h;
            }
            items.push_back(item);
        }
        return items;
    }

    std::vector<GridCell> cells_;
    int hgap_ = 0;
    int vgap_ = 0;
};

}  // namespace kit

using kit::From;
using kit::Grid;

extern "C" {

UI_API uiGrid* uiNewGrid(void) noexcept {
    return kit::Guard<uiGrid*>(nullptr, [&]() -> uiGrid* { return kit::Out<uiGrid>(new Grid()); });
}

UI_API void uiGridAppend(uiGrid* g, uiControl* child, int left, int top, int xspan, int yspan,
                         int hexpand, uiAlign halign, int vexpand, uiAlign valign) noexcept {
    kit::Guard([&] {
        Grid* grid = From<Grid>(g);
        if (!grid) return;
        // Cells before the first row or column, or spans below one, cannot be laid out.
        kit::GridCell cell;
        cell.left = std::max(0, left);
        cell.top = std::max(0, top);
        cell.xspan = std::max(1, xspan);
        cell.yspan = std::max(1, yspan);
        cell.hexpand = hexpand != 0;
        cell.vexpand = vexpand != 0;
        cell.halign = halign;
        cell.valign = valign;
        grid->Append(From<kit::Control>(child), cell);
    });
}

UI_API void uiGridSetSpacing(uiGrid* g, int horizontal, int vertical) noexcept {
    kit::Guard([&] {
        if (Grid* grid = From<Grid>(g)) grid->SetSpacing(horizontal, vertical);
    });
}

}  // extern "C"
