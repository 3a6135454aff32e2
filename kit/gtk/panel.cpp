/*
 * Defines a GTK container that keeps its children in its own list and leaves all sizing and
 * placing to an Arranger. GTK's size requests end in the owner's Needed and its allocations in
 * Arrange. The owner is null while the object is being created and again after PanelDisown; the
 * panel then asks for 0 by 0 and places nothing.
 */
#include "kit/gtk/panel.h"

#include <algorithm>
#include <vector>

namespace {

// The parent struct must come first, because GObject casts between the types by address. The list
// is a pointer because GObject runs no C++ constructors or destructors on the instance.
struct NuvexPanel {
    GtkContainer parent_instance;
    kit::Arranger* owner;
    std::vector<GtkWidget*>* children;
};

struct NuvexPanelClass {
    GtkContainerClass parent_class;
};

}  // namespace

// G_DEFINE_TYPE's expansion casts function types the way GObject always does.
G_DEFINE_TYPE(NuvexPanel, nuvex_panel, GTK_TYPE_CONTAINER)

namespace {

NuvexPanel* PanelOf(gpointer p) {
    return G_TYPE_CHECK_INSTANCE_CAST(p, nuvex_panel_get_type(), NuvexPanel);
}

// Width and height are asked for separately, with neither depending on the other.
GtkSizeRequestMode RequestMode(GtkWidget*) noexcept { return GTK_SIZE_REQUEST_CONSTANT_SIZE; }

void PreferredWidth(GtkWidget* w, gint* minimum, gint* natural) noexcept {
    NuvexPanel* p = PanelOf(w);
    *minimum = *natural = p->owner ? p->owner->Needed().w : 0;
}

void PreferredHeight(GtkWidget* w, gint* minimum, gint* natural) noexcept {
    NuvexPanel* p = PanelOf(w);
    *minimum = *natural = p->owner ? p->owner->Needed().h : 0;
}

void Allocate(GtkWidget* w, GtkAllocation* a) noexcept {
    gtk_widget_set_allocation(w, a);
    NuvexPanel* p = PanelOf(w);
    if (p->owner) p->owner->Arrange(a->x, a->y, a->width, a->height);
}

void Add(GtkContainer* c, GtkWidget* child) noexcept {
    NuvexPanel* p = PanelOf(c);
    // The list holds plain pointers; the reference to the child is taken by gtk_widget_set_parent.
    p->children->push_back(child);
    gtk_widget_set_parent(child, GTK_WIDGET(c));
}

void Remove(GtkContainer* c, GtkWidget* child) noexcept {
    NuvexPanel* p = PanelOf(c);
    auto& kids = *p->children;
    auto it = std::find(kids.begin(), kids.end(), child);
    if (it == kids.end()) return;
    kids.erase(it);
    // Read before unparenting, which may drop the last reference and free the child.
    bool was_visible = gtk_widget_get_visible(child);
    gtk_widget_unparent(child);
    if (was_visible) gtk_widget_queue_resize(GTK_WIDGET(c));
}

void Forall(GtkContainer* c, gboolean, GtkCallback callback, gpointer data) noexcept {
    // The callback may take children out (destroying does), so walk a copy.
    std::vector<GtkWidget*> kids = *PanelOf(c)->children;
    for (GtkWidget* child : kids) callback(child, data);
}

GType ChildType(GtkContainer*) noexcept { return GTK_TYPE_WIDGET; }

void Finalize(GObject* o) noexcept {
    // The list has to last until here: disposal, which comes first, still takes the children out
    // through Forall and Remove.
    delete PanelOf(o)->children;
    G_OBJECT_CLASS(nuvex_panel_parent_class)->finalize(o);
}

}  // namespace

static void nuvex_panel_class_init(NuvexPanelClass* klass) {
    GObjectClass* object = G_OBJECT_CLASS(klass);
    object->finalize = Finalize;
    GtkWidgetClass* widget = GTK_WIDGET_CLASS(klass);
    widget->get_request_mode = RequestMode;
    widget->get_preferred_width = PreferredWidth;
    widget->get_preferred_height = PreferredHeight;
    widget->size_allocate = Allocate;
    GtkContainerClass* container = GTK_CONTAINER_CLASS(klass);
    container->add = Add;
    container->remove = Remove;
    container->forall = Forall;
    container->child_type = ChildType;
    // GTK adds the border width to the requests and takes it off the allocation, so the methods
    // above never deal with it.
    gtk_container_class_handle_border_width(container);
}

static void nuvex_panel_init(NuvexPanel* p) {
    p->owner = nullptr;
    p->children = new std::vector<GtkWidget*>();
    // Without a GdkWindow of its own, the panel's children are placed in its parent's coordinates,
    // which is why Allocate passes on a->x and a->y.
    gtk_widget_set_has_window(GTK_WIDGET(p), FALSE);
}

namespace kit {

GtkWidget* NewPanel(Arranger* owner) {
    GtkWidget* w = GTK_WIDGET(g_object_new(nuvex_panel_get_type(), nullptr));
    PanelOf(w)->owner = owner;
    return w;
}

void PanelDisown(GtkWidget* panel) {
    if (panel) PanelOf(panel)->owner = nullptr;
}

void PanelAdd(GtkWidget* panel, GtkWidget* child) {
    gtk_container_add(GTK_CONTAINER(panel), child);
}

void PanelRemove(GtkWidget* panel, GtkWidget* child) {
    gtk_container_remove(GTK_CONTAINER(panel), child);
}

}  // namespace kit
