// Scroll views: a GtkScrolledWindow that asks for its child's natural size and scrolls it up and
// down when it gets less.
#include "kit/core/guard.h"
#include "kit/gtk/control.h"

namespace kit {

class ScrollView : public Control {
  public:
    ScrollView() {
        GtkWidget* w = gtk_scrolled_window_new(nullptr, nullptr);
        GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(w);
        gtk_scrolled_window_set_policy(scrolled, GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
        gtk_scrolled_window_set_propagate_natural_width(scrolled, TRUE);
        gtk_scrolled_window_set_propagate_natural_height(scrolled, TRUE);
        gtk_scrolled_window_set_shadow_type(scrolled, GTK_SHADOW_NONE);
        Adopt(w);
    }

    ~ScrollView() override {
        Control* doomed = child_;
        child_ = nullptr;
        delete doomed;
    }

    void SetChild(Control* child) {
        if (child && (child == this || child->IsWindow() || child == child_)) return;
        if (Control* old = child_) {
            old->DetachFromParent();
            delete old;
        }
        if (!child) return;
        child->DetachFromParent();
        child_ = child;
        // A child that cannot scroll itself gets a viewport around it.
        gtk_container_add(GTK_CONTAINER(widget()), child->widget());
        if (GtkWidget* viewport = gtk_bin_get_child(GTK_BIN(widget()))) {
            if (GTK_IS_VIEWPORT(viewport))
                gtk_viewport_set_shadow_type(GTK_VIEWPORT(viewport), GTK_SHADOW_NONE);
            gtk_widget_show(viewport);
        }
        child->AttachTo(this);
    }

    void Detach(Control* child) override {
        if (child != child_) return;
        child_ = nullptr;
        GtkWidget* inner = gtk_bin_get_child(GTK_BIN(widget()));
        if (inner && inner != child->widget() && GTK_IS_VIEWPORT(inner)) {
            gtk_container_remove(GTK_CONTAINER(inner), child->widget());
            gtk_container_remove(GTK_CONTAINER(widget()), inner);
        } else if (inner) {
            gtk_container_remove(GTK_CONTAINER(widget()), inner);
        }
    }

  private:
    Control* child_ = nullptr;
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
