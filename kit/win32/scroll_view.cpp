// Scroll views of the Win32 backend: the one container with a native window of its own. Its
// child's native windows are children of a canvas inside that window, which clips them to the
// view; the view scrolls by moving the canvas alone. Moving every child (ScrollWindowEx with
// SW_SCROLLCHILDREN) and laying the window out again cost a round trip to Wine's server per
// control, at every Tab press that scrolled. Everything else about the children stays as
// elsewhere (laid out in the top-level window's client coordinates, unscrolled, made in place,
// in tab order).
#include <algorithm>

#include "kit/front/backend.h"
#include "kit/win32/container.h"

namespace kit {

class ScrollView : public Container, public ScrollPart {
  public:
    ScrollView() {
        // Made at once, so the child's native windows always have it to go into.
        CreateNative(kContainerClass, L"", WS_VSCROLL | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
        if (!made()) return;
        Intercept(hwnd());
        // Owned by no control: the children's rectangles go into it as they are, in the
        // top-level window's client coordinates, so the canvas sits where that origin is.
        canvas_ = CreateWindowExW(WS_EX_CONTROLPARENT, kContainerClass, L"",
                                  WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0,
                                  0, 0, hwnd(), nullptr, Instance(), nullptr);
    }

    HWND ChildHost() const override { return canvas_; }

    void ChildChanged() override { Relayout(this); }

    Size Natural(const Metrics& m) override {
        Control* child = Child();
        return child && child->shown() ? child->Natural(m) : Size{};
    }

    void Place(int x, int y, int w, int h) override {
        PutNatives({RECT{x, y, x + w, y + h}});
        Control* child = Child();
        if (!child || !child->shown()) return;
        const Metrics& m = MetricsOf(this);
        const int content = child->Natural(m).h;
        const bool scrolls = content > h;
        view_ = h;
        range_ = scrolls ? content - h : 0;
        offset_ = std::clamp(offset_, 0, range_);
        SCROLLINFO info = {sizeof info,
                           SIF_RANGE | SIF_PAGE | SIF_POS,
                           0,
                           scrolls ? content - 1 : 0,
                           static_cast<UINT>(scrolls ? h : 0),
                           offset_,
                           0};
        SetScrollInfo(hwnd(), SB_VERT, &info, TRUE);
        const int bar = scrolls ? m.SystemMetric(SM_CXVSCROLL) : 0;
        const int inner = std::max(0, w - bar);
        const int tall = std::max(h, content);
        canvas_size_ = Size{x + inner, y + tall};
        MoveCanvas();
        child->Place(x, y, inner, tall);
    }

    // The whole control when it fits (a radio group with all its choices), else the part that
    // has the focus; its top when even that is taller than the view.
    void Reveal(const Control* owner, HWND native) override {
        if (!made() || range_ == 0) return;
        RECT part;
        if (!GetWindowRect(native, &part)) return;
        MapWindowPoints(HWND_DESKTOP, hwnd(), reinterpret_cast<POINT*>(&part), 2);
        // Laid out unscrolled, in the top-level window's client coordinates.
        RECT whole = owner->placed();
        OffsetRect(&whole, -placed().left, -placed().top - offset_);
        const RECT& shown = whole.bottom - whole.top <= view_ ? whole : part;
        if (shown.top < 0 || shown.bottom - shown.top > view_) {
            ScrollTo(offset_ + shown.top);
        } else if (shown.bottom > view_) {
            ScrollTo(offset_ + shown.bottom - view_);
        }
    }

    bool Filter(HWND, UINT msg, WPARAM wp, LPARAM, LRESULT* result) override {
        if (msg == WM_VSCROLL) {
            ScrollTo(Target(LOWORD(wp)));
        } else if (msg == WM_MOUSEWHEEL) {
            ScrollTo(offset_ - GET_WHEEL_DELTA_WPARAM(wp) * 3 * Line() / WHEEL_DELTA);
        } else {
            return false;
        }
        *result = 0;
        return true;
    }

  protected:
    void Forget(size_t) override {}

  private:
    Control* Child() const { return children().empty() ? nullptr : child(0); }
    int Line() const { return MetricsOf(const_cast<ScrollView*>(this)).Px(20); }

    int Target(WORD request) const {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        switch (request) {
            case SB_LINEUP:
                return offset_ - Line();
            case SB_LINEDOWN:
                return offset_ + Line();
            case SB_PAGEUP:
                return offset_ - view_;
            case SB_PAGEDOWN:
                return offset_ + view_;
            case SB_TOP:
                return 0;
            case SB_BOTTOM:
                return range_;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION:
                GetScrollInfo(hwnd(), SB_VERT, &info);
                return info.nTrackPos;
            default:
                return offset_;
        }
    }

    // The children keep their places in the canvas, which alone moves.
    void ScrollTo(int offset) {
        offset = std::clamp(offset, 0, range_);
        if (offset == offset_) return;
        offset_ = offset;
        SetScrollPos(hwnd(), SB_VERT, offset_, TRUE);
        MoveCanvas();
    }

    // The top-level window's client origin, as seen from the view, less the scrolled part.
    void MoveCanvas() {
        if (!canvas_) return;
        const RECT& at = placed();
        SetWindowPos(canvas_, nullptr, -at.left, -at.top - offset_, canvas_size_.w, canvas_size_.h,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }

    HWND canvas_ = nullptr;
    Size canvas_size_;
    int offset_ = 0;
    int range_ = 0;
    int view_ = 0;
};

// Inner views first: an outer one then sees the control where the inner one put it.
void ScrollIntoView(HWND focus) {
    const Control* owner = ControlOf(focus);
    if (!owner) return;
    for (Control* up = owner->parent(); up && !up->IsWindow(); up = up->parent())
        up->Reveal(owner, focus);
}

Node* backend::NewScrollView() { return new ScrollView(); }

}  // namespace kit
