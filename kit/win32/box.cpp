// Boxes of the Win32 backend: a container placing its children where kit/core/box_layout puts
// them.
#include <algorithm>

#include "kit/core/box_layout.h"
#include "kit/front/backend.h"
#include "kit/win32/container.h"

namespace kit {

class Box : public Container, public BoxPart {
  public:
    explicit Box(bool vertical) : vertical_(vertical) {}

    // The child's native windows enter the window, in tab order, at the layout that follows.
    void Appended(Node*, bool stretchy) override {
        stretchy_.push_back(stretchy);
        Relayout(this);
    }

    void SetSpacing(int spacing) override {
        spacing_ = spacing;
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
            Control* c = child(i);
            if (!c->shown()) continue;
            if (vertical_)
                c->Place(x, y + spans[i].start, w, spans[i].length);
            else
                c->Place(x + spans[i].start, y, spans[i].length, h);
        }
    }

  protected:
    void Forget(size_t index) override {
        stretchy_.erase(stretchy_.begin() + static_cast<std::ptrdiff_t>(index));
    }

  private:
    // The children as the spreading sees them; `breadth` gets the largest natural breadth.
    std::vector<BoxItem> Items(const Metrics& m, int* breadth = nullptr) {
        std::vector<BoxItem> items;
        for (size_t i = 0; i < children().size(); ++i) {
            BoxItem item;
            item.shown = child(i)->shown();
            item.stretchy = stretchy_[i];
            if (item.shown) {
                Size s = child(i)->Natural(m);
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

Node* backend::NewBox(bool vertical) { return new Box(vertical); }

}  // namespace kit
