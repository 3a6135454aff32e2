// Scroll views of the Win32 backend. They do not scroll yet: every native window of this backend
// is a child of the top-level window, and scrolling a part of them needs a native window of their
// own to clip them to. Until then a view lays its child out as a box of one child does.
#include "kit/core/guard.h"
#include "kit/win32/container.h"

namespace kit {

class ScrollView : public Container {
  public:
    void SetChild(Control* child) {
        if (child && child == (children().empty() ? nullptr : children().front())) return;
        if (!children().empty()) {
            Control* old = children().front();
            old->DetachFromParent();
            delete old;
        }
        if (child) Take(child);
        Relayout(this);
    }

    Size Natural(const Metrics& m) override {
        if (children().empty() || !children().front()->shown()) return Size{};
        return children().front()->Natural(m);
    }

    void Place(int x, int y, int w, int h) override {
        SetPlaced(RECT{x, y, x + w, y + h});
        if (!children().empty() && children().front()->shown())
            children().front()->Place(x, y, w, h);
    }

  protected:
    void Forget(int) override {}
};

}  // namespace kit

using kit::From;
using kit::ScrollView;

extern "C" {

UI_API uiScrollView* uiNewScrollView(void) noexcept {
    return kit::Guard<uiScrollView*>(
        nullptr, [&]() -> uiScrollView* { return kit::Out<uiScrollView>(new ScrollView()); });
}

UI_API void uiScrollViewSetChild(uiScrollView* s, uiControl* child) noexcept {
    kit::Guard([&] {
        if (ScrollView* view = From<ScrollView>(s)) view->SetChild(From<kit::Control>(child));
    });
}

}  // extern "C"
