// Grids of the Win32 backend: a container placing its children where kit/core/grid_layout puts
// them.
#include "kit/core/grid_layout.h"
#include "kit/front/backend.h"
#include "kit/win32/container.h"

namespace kit {

class Grid : public Container, public GridPart {
  public:
    // Cells run parallel to the container's children: cells_[i] belongs to child(i), so each
    // appended child needs exactly one cell, in the same order.
    void Appended(Node*, const GridCell& cell) override {
        cells_.push_back(cell);
        Relayout(this);
    }

    void SetSpacing(int horizontal, int vertical) override {
        hgap_ = horizontal;
        vgap_ = vertical;
        Relayout(this);
    }

    Size Natural(const Metrics& m) override {
        // Gaps are stored in device-independent pixels and scaled at each use, so they follow the
        // DPI: a gap of 8 becomes 12 pixels at 144 DPI.
        GridSize size = GridNaturalSize(Items(m), m.Px(hgap_), m.Px(vgap_));
        return Size{size.width, size.height};
    }

    void Place(int x, int y, int w, int h) override {
        SetPlaced(RECT{x, y, x + w, y + h});
        const Metrics& m = MetricsOf(this);
        std::vector<GridRect> rects = PlaceGrid(Items(m), w, h, m.Px(hgap_), m.Px(vgap_));
        // The rectangles are relative to the grid's own corner, hence the added x and y. Hidden
        // children keep their index but are not placed.
        for (size_t i = 0; i < rects.size(); ++i) {
            if (!child(i)->shown()) continue;
            const GridRect& r = rects[i];
            child(i)->Place(x + r.x, y + r.y, r.width, r.height);
        }
    }

  protected:
    // Erasing shifts the later cells down by one, which keeps them matched to the remaining
    // children.
    void Forget(size_t index) override {
        cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(index));
    }

  private:
    std::vector<GridItem> Items(const Metrics& m) {
        std::vector<GridItem> items;
        for (size_t i = 0; i < cells_.size(); ++i) {
            GridItem item;
            item.cell = cells_[i];
            item.shown = child(i)->shown();
            // A hidden child is not measured, but its item stays in the list so that indices still
            // match.
            if (item.shown) {
                Size s = child(i)->Natural(m);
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

Node* backend::NewGrid() { return new Grid(); }

}  // namespace kit
