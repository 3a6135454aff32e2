// What the kit's GTK tests add to the shared fixture: reaching the widgets behind the kit's
// handles.
#pragma once

#include <gtk/gtk.h>

#include <vector>

#include "kit/ui.h"

namespace kittest {

template <class T>
GtkWidget* G(T* control) {
    return reinterpret_cast<GtkWidget*>(uiControlHandle(uiControl(control)));
}

// The direct children of a GTK container, in its order.
inline std::vector<GtkWidget*> ChildrenOf(GtkWidget* w) {
    std::vector<GtkWidget*> out;
    GList* kids = gtk_container_get_children(GTK_CONTAINER(w));
    for (GList* k = kids; k; k = k->next) out.push_back(GTK_WIDGET(k->data));
    g_list_free(kids);
    return out;
}

// A key event as the keyboard sends it (its hardware code found for the key, from the seat's
// keyboard) to `window`; the caller hands it on and frees it.
inline GdkEvent* NewKeyEvent(GdkEventType type, GtkWidget* window, guint keyval, guint state = 0) {
    GdkEvent* event = gdk_event_new(type);
    event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
    event->key.send_event = TRUE;
    event->key.keyval = keyval;
    event->key.state = state;
    event->key.time = GDK_CURRENT_TIME;
    GdkDisplay* display = gtk_widget_get_display(window);
    GdkKeymapKey* keys = nullptr;
    gint n = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &n) &&
        n > 0)
        event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
    g_free(keys);
    gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
    return event;
}

// A click of the first mouse button at (x, y) in `window`, pressed and released.
inline void ClickIn(GdkWindow* window, double x, double y) {
    for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        event->button.window = GDK_WINDOW(g_object_ref(window));
        event->button.send_event = TRUE;
        event->button.button = 1;
        event->button.x = x;
        event->button.y = y;
        event->button.time = GDK_CURRENT_TIME;
        gdk_event_set_device(
            event,
            gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(window))));
        gtk_main_do_event(event);
        gdk_event_free(event);
    }
}

}  // namespace kittest
