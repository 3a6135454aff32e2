// Boxes are GtkBoxes: with fill on and expansion only for stretchy children, a GtkBox at its
// natural size gives every child its natural length and its own full breadth, shares the rest
// among the stretchy ones, and skips hidden children with their spacing, as the kit's rules say.
// The window never gets smaller than that natural size (see window.cpp).
#include "kit/front/backend.h"
#include "kit/gtk/control.h"

namespace kit {

class Box : public Control, public BoxPart {
  public:
    explicit Box(GtkOrientation orientation) { Adopt(gtk_box_new(orientation, 0)); }
    ~Box() override { DestroyChildren(); }

    void Appended(Node* child, bool stretchy) override {
        gtk_box_pack_start(GTK_BOX(widget()), static_cast<Control*>(child)->widget(), stretchy,
                           TRUE, 0);
    }

    void SetSpacing(int spacing) override { gtk_box_set_spacing(GTK_BOX(widget()), spacing); }

  protected:
    void Removed(Node* child, size_t) override {
        gtk_container_remove(GTK_CONTAINER(widget()), static_cast<Control*>(child)->widget());
    }
};

Node* backend::NewBox(bool vertical) {
    return new Box(vertical ? GTK_ORIENTATION_VERTICAL : GTK_ORIENTATION_HORIZONTAL);
}

}  // namespace kit
