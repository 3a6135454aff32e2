// Scroll views: a GtkScrolledWindow that asks for its child's natural size and scrolls it up and
// down when it gets less.
#include "kit/front/backend.h"
#include "kit/gtk/control.h"

namespace kit {

class ScrollView : public Control, public ScrollPart {
  public:
    ScrollView() {
        GtkWidget* w = gtk_scrolled_window_new(nullptr, nullptr);
        GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(w);
        gtk_scrolled_window_set_policy(scrolled, GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
        gtk_scrolled_window_set_propagate_natural_width(scrolled, TRUE);
        gtk_scrolled_window_set_propagate_natural_height(scrolled, TRUE);
        gtk_scrolled_window_set_shadow_type(scrolled, GTK_SHADOW_NONE);
        // A bar that stays tells at once that the form goes on below, as on Windows; GTK's
        // overlay indicators show only while the pointer moves, and their fading out at the
        // first show lays the window out again on every frame for half a second.
        gtk_scrolled_window_set_overlay_scrolling(scrolled, FALSE);
        // GTK's scrolled window takes the focus itself when nothing in it can (a panel whose
        // fields are disabled during a run): a Tab stop that shows nothing, where Windows has
        // none. The focus scrolls the view to the control that has it instead.
        gtk_widget_set_can_focus(w, FALSE);
        Adopt(w);
    }
    ~ScrollView() override { DestroyChildren(); }

    void ChildChanged() override {
        if (children().empty()) return;
        // A child that cannot scroll itself gets a viewport around it.
        gtk_container_add(GTK_CONTAINER(widget()), static_cast<Control*>(children()[0])->widget());
        if (GtkWidget* viewport = gtk_bin_get_child(GTK_BIN(widget()))) {
            if (GTK_IS_VIEWPORT(viewport))
                gtk_viewport_set_shadow_type(GTK_VIEWPORT(viewport), GTK_SHADOW_NONE);
            gtk_widget_show(viewport);
        }
    }

  protected:
    void Removed(Node* node, size_t) override {
        GtkWidget* child = static_cast<Control*>(node)->widget();
        GtkWidget* inner = gtk_bin_get_child(GTK_BIN(widget()));
        if (inner && inner != child && GTK_IS_VIEWPORT(inner)) {
            gtk_container_remove(GTK_CONTAINER(inner), child);
            gtk_container_remove(GTK_CONTAINER(widget()), inner);
        } else if (inner) {
            gtk_container_remove(GTK_CONTAINER(widget()), inner);
        }
    }
};

Node* backend::NewScrollView() { return new ScrollView(); }

}  // namespace kit
