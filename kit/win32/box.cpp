// Boxes: shown children in a row or a column, natural lengths plus an equal share of the room
// left for the stretchy ones, full breadth across.
#include <algorithm>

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
        int length = 0, breadth = 0, shown = 0;
        for (Control* child : children()) {
            if (!child->shown()) continue;
            Size s = child->Natural(m);
            length += vertical_ ? s.h : s.w;
            breadth = std::max(breadth, vertical_ ? s.w : s.h);
            ++shown;
        }
        length += shown > 1 ? (shown - 1) * m.Px(spacing_) : 0;
        return vertical_ ? Size{breadth, length} : Size{length, breadth};
    }

    void Place(int x, int y, int w, int h) override {
        Control::Place(x, y, w, h);
        const Metrics& m = MetricsOf(this);
        std::vector<int> lengths;
        int used = 0, stretchy = 0, shown = 0;
        for (size_t i = 0; i < children().size(); ++i) {
            Control* child = children()[i];
            Size s = child->shown() ? child->Natural(m) : Size{};
            lengths.push_back(vertical_ ? s.h : s.w);
            if (!child->shown()) continue;
            used += lengths.back();
            ++shown;
            if (stretchy_[i]) ++stretchy;
        }
        used += shown > 1 ? (shown - 1) * m.Px(spacing_) : 0;
        Spread(lengths, (vertical_ ? h : w) - used, stretchy);
        PlaceChildren(lengths, vertical_ ? w : h, m.Px(spacing_));
    }

  protected:
    void Forget(int index) override { stretchy_.erase(stretchy_.begin() + index); }

  private:
    void Spread(std::vector<int>& lengths, int extra, int stretchy) {
        if (extra <= 0 || stretchy == 0) return;
        int share = extra / stretchy, rest = extra % stretchy;
        for (size_t i = 0; i < lengths.size(); ++i) {
            if (!children()[i]->shown() || !stretchy_[i]) continue;
            lengths[i] += share + (--stretchy == 0 ? rest : 0);
        }
    }

    void PlaceChildren(const std::vector<int>& lengths, int breadth, int gap) {
        int at = 0;
        bool first = true;
        for (size_t i = 0; i < lengths.size(); ++i) {
            Control* child = children()[i];
            if (!child->shown()) continue;
            if (!first) at += gap;
            first = false;
            if (vertical_)
                child->Place(0, at, breadth, lengths[i]);
            else
                child->Place(at, 0, lengths[i], breadth);
            at += lengths[i];
        }
    }

    bool vertical_;
    int spacing_ = 0;
    std::vector<bool> stretchy_;
};

}  // namespace kit

using kit::Box;
using kit::From;

extern "C" {

UI_API uiBox* uiNewVerticalBox(void) noexcept { return kit::Out<uiBox>(new Box(true)); }

UI_API uiBox* uiNewHorizontalBox(void) noexcept { return kit::Out<uiBox>(new Box(false)); }

UI_API void uiBoxAppend(uiBox* b, uiControl* child, int stretchy) noexcept {
    if (Box* box = From<Box>(b)) box->Append(From<kit::Control>(child), stretchy != 0);
}

UI_API void uiBoxSetSpacing(uiBox* b, int spacing) noexcept {
    if (Box* box = From<Box>(b)) box->SetSpacing(spacing);
}

}  // extern "C"
