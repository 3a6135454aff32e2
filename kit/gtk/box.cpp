// Boxes are GtkBoxes: with fill on and expansion only for stretchy children, a GtkBox at its
// natural size gives every child its natural length and its own full breadth, shares the rest
// among the stretchy ones, and skips hidden children with their spacing, as the kit's rules say.
// The window never gets smaller than that natural size (see window.cpp).
#include "kit/front/backend.h"
#include "kit/gtk/control.h"

namespace kit {

namespace {

// GtkBox describes each child to the style machinery with all its siblings, for selectors such
// as :nth-child, a walk of every child. A style property read of any widget inside (an entry
// reads some whenever its state changes) describes every box around it so, and greying a panel
// of n fields would cost n * n. The kit's boxes describe a child as any container does: CSS
// nodes, which the theme matches, keep their sibling order all the same.
struct KitBox {
    GtkBox parent;
};
struct KitBoxClass {
    GtkBoxClass parent_class;
};

G_DEFINE_TYPE(KitBox, kit_box, GTK_TYPE_BOX)

void kit_box_init(KitBox*) {}

void kit_box_class_init(KitBoxClass* klass) {
    auto* plain = static_cast<GtkContainerClass*>(g_type_class_peek(GTK_TYPE_CONTAINER));
    GTK_CONTAINER_CLASS(klass)->get_path_for_child = plain->get_path_for_child;
}

GtkWidget* NewKitBox(GtkOrientation orientation) {
    return GTK_WIDGET(g_object_new(kit_box_get_type(), "orientation", orientation, nullptr));
}

}  // namespace

class Box : public Control, public BoxPart {
  public:
    explicit Box(GtkOrientation orientation) { Adopt(NewKitBox(orientation)); }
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
