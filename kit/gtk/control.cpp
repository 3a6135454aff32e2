#include "kit/gtk/control.h"

#include "kit/core/guard.h"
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
    gtk_widget_show(widget);
}

Size Control::Natural() { return NaturalOf(widget_); }

void Control::Place(int x, int y, int w, int h) {
    // GTK wants to be asked for a size before it allocates one.
    gtk_widget_get_preferred_size(widget_, nullptr, nullptr);
    GtkAllocation a = {x, y, w, h};
    gtk_widget_size_allocate(widget_, &a);
}

void Control::SetShown(bool shown) {
    if (shown_ == shown) return;
    shown_ = shown;
    gtk_widget_set_visible(widget_, shown);
    Relayout(this);
}

void Control::SetEnabled(bool enabled) {
    // GTK keeps each widget's own state and greys the children of an insensitive container.
    enabled_ = enabled;
    gtk_widget_set_sensitive(widget_, enabled);
}

void Control::AttachTo(Control* parent) { parent_ = parent; }

void Control::DetachFromParent() {
    if (!parent_) return;
    Control* old = parent_;
    old->Detach(this);
    parent_ = nullptr;
    Relayout(old);
}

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

using kit::Control;
using kit::From;

extern "C" {

UI_API void uiControlDestroy(uiControl* c) noexcept {
    kit::Guard([&] {
        Control* control = From<Control>(c);
        if (!control) return;
        control->DetachFromParent();
        delete control;
    });
}

UI_API uintptr_t uiControlHandle(uiControl* c) noexcept {
    return kit::Guard<uintptr_t>(0, [&]() -> uintptr_t {
        Control* control = From<Control>(c);
        return control ? reinterpret_cast<uintptr_t>(control->widget()) : 0;
    });
}

UI_API uiControl* uiControlParent(uiControl* c) noexcept {
    return kit::Guard<uiControl*>(nullptr, [&]() -> uiControl* {
        Control* control = From<Control>(c);
        return control ? kit::Out<uiControl>(control->parent()) : nullptr;
    });
}

UI_API int uiControlToplevel(uiControl* c) noexcept {
    return kit::Guard<int>(0, [&]() -> int {
        Control* control = From<Control>(c);
        return control && control->IsWindow() ? 1 : 0;
    });
}

UI_API int uiControlVisible(uiControl* c) noexcept {
    return kit::Guard<int>(0, [&]() -> int {
        Control* control = From<Control>(c);
        return control && control->shown() ? 1 : 0;
    });
}

UI_API void uiControlShow(uiControl* c) noexcept {
    kit::Guard([&] {
        if (Control* control = From<Control>(c)) control->SetShown(true);
    });
}

UI_API void uiControlHide(uiControl* c) noexcept {
    kit::Guard([&] {
        if (Control* control = From<Control>(c)) control->SetShown(false);
    });
}

UI_API void uiControlEnable(uiControl* c) noexcept {
    kit::Guard([&] {
        if (Control* control = From<Control>(c)) control->SetEnabled(true);
    });
}

UI_API void uiControlDisable(uiControl* c) noexcept {
    kit::Guard([&] {
        if (Control* control = From<Control>(c)) control->SetEnabled(false);
    });
}

UI_API int uiControlEnabled(uiControl* c) noexcept {
    return kit::Guard<int>(0, [&]() -> int {
        Control* control = From<Control>(c);
        return control && control->enabled() ? 1 : 0;
    });
}

UI_API void uiControlRedraw(uiControl* c) noexcept {
    kit::Guard([&] {
        if (Control* control = From<Control>(c)) kit::PaintNow(control->widget());
    });
}

}  // extern "C"
