#include "kit/gtk/control.h"

#include "kit/gtk/window.h"

namespace kit {

namespace {

const char kOwnerKey[] = "nuvex-control";

}  // namespace

Control::~Control() {
    if (!widget_) return;
    g_object_set_data(G_OBJECT(widget_), kOwnerKey, nullptr);
    gtk_widget_destroy(widget_);
    g_object_unref(widget_);
}

void Control::Adopt(GtkWidget* widget) {
    widget_ = widget;
    g_object_ref_sink(widget);
    g_object_set_data(G_OBJECT(widget), kOwnerKey, this);
    gtk_widget_set_hexpand(widget, FALSE);
    gtk_widget_set_vexpand(widget, FALSE);
    // Showing a top-level window puts it on the screen at once, so a window shows only when
    // asked to, with its content built.
    if (shown()) gtk_widget_show(widget);
}

Size Control::Natural() { return NaturalOf(widget_); }

void Control::Place(int x, int y, int w, int h) {
    // GTK wants to be asked for a size before it allocates one.
    gtk_widget_get_preferred_size(widget_, nullptr, nullptr);
    GtkAllocation a = {x, y, w, h};
    gtk_widget_size_allocate(widget_, &a);
}

void Control::ShownChanged() {
    gtk_widget_set_visible(widget_, shown());
    Relayout(this);
}

void Control::EnabledChanged(bool) {
    // GTK keeps each widget's own state and greys the children of an insensitive container.
    gtk_widget_set_sensitive(widget_, enabled());
}

void Control::Detached(Node* old_parent) { Relayout(static_cast<Control*>(old_parent)); }

// GTK gives the focus to a widget that cannot take it without a word, and to one in a hidden or
// insensitive place too; the kit's rules are checked first.
void Control::TakeFocus() {
    GtkWidget* target = FocusWidget();
    if (!WindowOf(this) || !gtk_widget_is_visible(target) || !gtk_widget_is_sensitive(target) ||
        !gtk_widget_get_can_focus(target))
        return;
    gtk_widget_grab_focus(target);
}

void Control::Redraw() { PaintNow(widget_); }

Control* ControlOf(GtkWidget* widget) {
    return widget ? static_cast<Control*>(g_object_get_data(G_OBJECT(widget), kOwnerKey)) : nullptr;
}

Window* WindowOf(Control* c) {
    while (c && !c->IsWindow()) c = c->parent();
    return static_cast<Window*>(c);
}

void Relayout(Control* c) {
    if (c && c->widget()) gtk_widget_queue_resize(c->widget());
}

Size NaturalOf(GtkWidget* widget) {
    GtkRequisition natural = {0, 0};
    gtk_widget_get_preferred_size(widget, nullptr, &natural);
    return Size{natural.width, natural.height};
}

}  // namespace kit
