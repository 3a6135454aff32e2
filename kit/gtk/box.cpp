// Boxes are GtkBoxes: with fill on and expansion only for stretchy children, a GtkBox at its
// natural size gives every child its natural length and its own full breadth, shares the rest
// among the stretchy ones, and skips hidden children with their spacing, as the kit's rules say.
// The window never gets smaller than that natural size (see window.cpp).
#include <algorithm>
#include <vector>

#include "kit/core/guard.h"
#include "kit/gtk/control.h"

namespace kit {

class Box : public Control {
  public:
    explicit Box(GtkOrientation orientation) { Adopt(gtk_box_new(orientation, 0)); }

    ~Box() override {
        for (Control* c : children_) delete c;
    }

    void Append(Control* child, bool stretchy) {
        if (!child || child == this || child->IsWindow()) return;
        child->DetachFromParent();
        children_.push_back(child);
        gtk_box_pack_start(GTK_BOX(widget()), child->widget(), stretchy, TRUE, 0);
        child->AttachTo(this);
    }

    void SetSpacing(int spacing) { gtk_box_set_spacing(GTK_BOX(widget()), std::max(0, spacing)); }

    void Detach(Control* child) override {
        auto it = std::find(children_.begin(), children_.end(), child);
        if (it == children_.end()) return;
        children_.erase(it);
        gtk_container_remove(GTK_CONTAINER(widget()), child->widget());
    }

  private:
    std::vector<Control*> children_;
};

}  // namespace kit

using kit::Box;
using kit::From;

extern "C" {

UI_API uiBox* uiNewVerticalBox(void) noexcept {
    return kit::Guard<uiBox*>(
        nullptr, [&]() -> uiBox* { return kit::Out<uiBox>(new Box(GTK_ORIENTATION_VERTICAL)); });
}

UI_API uiBox* uiNewHorizontalBox(void) noexcept {
    return kit::Guard<uiBox*>(
        nullptr, [&]() -> uiBox* { return kit::Out<uiBox>(new Box(GTK_ORIENTATION_HORIZONTAL)); });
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
