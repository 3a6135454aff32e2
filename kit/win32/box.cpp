// Boxes of the Win32 backend: a container placing its children where kit/core/box_layout puts
// them.
#include <algorithm>

#include "kit/core/box_layout.h"
#include "kit/core/guard.h"
#include "kit/win32/container.h"

namespace kit {

class Box : public Container {
  public:
    explicit Box(bool vertical) : vertical_(vertical) {}

    void Append(Control* child, bool stretchy) {
        if (!Take(child)) return;
        stretchy_.push_back(stretchy);
        Relayout(this);
    }

    void SetSpacing(int spacing) {
        spacing_ = std::max(0, spacing);
        Relayout(this);
    }

    Size Natural(const Metrics& m) override {
        int breadth = 0;
        int length = BoxNaturalLength(Items(m, &breadth), m.Px(spacing_));
        return vertical_ ? Size{breadth, length} : Size{length, breadth};
    }

    void Place(int x, int y, int w, int h) override {
        SetPlaced(RECT{x, y, x + w, y + h});
        const Metrics& m = MetricsOf(this);
        std::vector<Span> spans = SpreadBox(Items(m), vertical_ ? h : w, m.Px(spacing_));
        for (size_t i = 0; i < spans.size(); ++i) {
            Control* child = children()[i];
            if (!child->shown()) continue;
            if (vertical_)
                child->Place(x, y + spans[i].start, w, spans[i].length);
            else
                child->Place(x + spans[i].start, y, spans[i].length, h);
        }
    }

  protected:
    void Forget(int index) override { stretchy_.erase(stretchy_.begin() + index); }

  private:
    // The children as the spreading sees them; `breadth` gets the largest natural breadth.
    std::vector<BoxItem> Items(const Metrics& m, int* breadth = nullptr) {
        std::vector<BoxItem> items;
        for (size_t i = 0; i < children().size(); ++i) {
            Control* child = children()[i];
            BoxItem item;
            item.shown = child->shown();
            item.stretchy = stretchy_[i];
            if (item.shown) {
                Size s = child->Natural(m);
                item.length = vertical_ ? s.h : s.w;
                if (breadth) *breadth = std::max(*breadth, vertical_ ? s.w : s.h);
            }
            items.push_back(item);
        }
        return items;
    }

    bool vertical_;
    int spacing_ = 0;
    std::vector<bool> stretchy_;
};

}  // namespace kit

using kit::Box;
using kit::From;

extern "C" {

UI_API uiBox* uiNewVerticalBox(void) noexcept {
    return kit::Guard<uiBox*>(nullptr, [&]() -> uiBox* { return kit::Out<uiBox>(new Box(true)); });
}

UI_API uiBox* uiNewHorizontalBox(void) noexcept {
    return kit::Guard<uiBox*>(nullptr, [&]() -> uiBox* { return kit::Out<uiBox>(new Box(false)); });
}

UI_API void uiBoxAppend(uiBox* b, uiControl* child, int stretchy) noexcept {
    kit::Guard([&] {
        if (Box* box = From<Box>(b)) box->Append(From<kit::Control>(child), stretchy != 0);
    });
}

UI_API void uiBoxSetSpacing(uiBox* b, int spacing) noexcept {
    kit::Guard([&] {
        if (Box* box = From<Box>(b)) box->SetSpacing(spacing);
    });
}

}  // extern "C"
