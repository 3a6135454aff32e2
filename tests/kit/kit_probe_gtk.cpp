// The probe on GTK: controls are read through their widgets, places through GTK's allocations,
// which are in logical pixels (the kit's units) that GTK draws at its scale factor.
#include <gtk/gtk.h>

#include <chrono>
#include <string>
#include <thread>

#include "kit/gtk/control.h"
#include "kit/gtk/window.h"
#include "tests/kit/kit_probe.h"

namespace kitprobe {

namespace {

GtkWidget* W(uiControl* c) { return reinterpret_cast<GtkWidget*>(uiControlHandle(c)); }

bool Drain() {
    bool any = false;
    while (gtk_events_pending()) {
        uiMainStep(0);
        any = true;
    }
    return any;
}

// The widget whose allocation is the content area of the window that shows w.
GtkWidget* ContentOf(GtkWidget* w) {
    GtkWidget* top = gtk_widget_get_toplevel(w);
    auto* window = dynamic_cast<kit::Window*>(kit::ControlOf(top));
    return window ? window->content() : nullptr;
}

// The input window a button keeps over its area, which receives the mouse's events.
GdkWindow* InputWindowOf(GtkWidget* w) {
    GdkWindow* found = nullptr;
    GList* windows = gdk_window_get_children(gtk_widget_get_window(w));
    for (GList* l = windows; l && !found; l = l->next) {
        gpointer owner = nullptr;
        gdk_window_get_user_data(GDK_WINDOW(l->data), &owner);
        if (owner == w && gdk_window_is_input_only(GDK_WINDOW(l->data)))
            found = GDK_WINDOW(l->data);
    }
    g_list_free(windows);
    return found;
}

int Scale() {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = display ? gdk_display_get_monitor(display, 0) : nullptr;
    return monitor ? gdk_monitor_get_scale_factor(monitor) : 1;
}

}  // namespace

void Pump() {
    // Layout and drawing run on the frame clock, a few milliseconds after the change, and the X
    // server answers resizes in events of its own: wait until a while has passed quietly.
    GdkDisplay* display = gdk_display_get_default();
    for (int quiet = 0; quiet < 3;) {
        if (display) gdk_display_sync(display);
        quiet = Drain() ? 0 : quiet + 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

Rect PlaceOf(uiControl* c) {
    // GTK lays out on its next frame, not at once as Win32 does: let it finish first.
    Pump();
    GtkWidget* w = W(c);
    if (!w) return Rect{0, 0, 0, 0};
    if (GtkWidget* content = uiControlToplevel(c) ? ContentOf(w) : nullptr) w = content;
    GtkWidget* content = ContentOf(w);
    GtkAllocation a;
    gtk_widget_get_allocation(w, &a);
    int x = 0, y = 0;
    if (content && w != content) gtk_widget_translate_coordinates(w, content, 0, 0, &x, &y);
    return Rect{Px(x), Px(y), Px(a.width), Px(a.height)};
}

Rect NaturalOf(uiControl* c) {
    kit::Control* control = kit::From<kit::Control>(c);
    kit::Size s = control ? control->Natural() : kit::Size{};
    return Rect{0, 0, Px(s.w), Px(s.h)};
}

std::string TextOf(uiControl* c) {
    GtkWidget* w = W(c);
    const char* text = nullptr;
    std::string joined;
    if (!w) {
    } else if (GTK_IS_WINDOW(w)) {
        text = gtk_window_get_title(GTK_WINDOW(w));
    } else if (GTK_IS_LABEL(w)) {
        text = gtk_label_get_text(GTK_LABEL(w));
    } else if (GTK_IS_ENTRY(w)) {
        text = gtk_entry_get_text(GTK_ENTRY(w));
    } else if (GTK_IS_BUTTON(w)) {
        text = gtk_button_get_label(GTK_BUTTON(w));
    } else if (GTK_IS_SCROLLED_WINDOW(w) && GTK_IS_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(w)))) {
        GtkTextBuffer* buffer =
            gtk_text_view_get_buffer(GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(w))));
        GtkTextIter start, end;
        gtk_text_buffer_get_bounds(buffer, &start, &end);
        gchar* all = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
        joined = all;
        g_free(all);
    } else if (GTK_IS_PROGRESS_BAR(w)) {
        // Its value as a percentage, or "activity" once it has pulsed.
        const double fraction = gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(w));
        joined = uiProgressBarValue(uiProgressBar(c)) < 0
                     ? "activity"
                     : std::to_string(static_cast<int>(fraction * 100.0 + 0.5));
    } else if (GTK_IS_COMBO_BOX_TEXT(w)) {
        gchar* active = gtk_combo_box_text_get_active_text(GTK_COMBO_BOX_TEXT(w));
        joined = active ? active : "";
        g_free(active);
    } else if (GTK_IS_BOX(w)) {
        // A radio group: its buttons' captions, one a line.
        GList* kids = gtk_container_get_children(GTK_CONTAINER(w));
        for (GList* k = kids; k; k = k->next)
            if (GTK_IS_RADIO_BUTTON(k->data)) {
                if (!joined.empty()) joined += '\n';
                joined += gtk_button_get_label(GTK_BUTTON(k->data));
            }
        g_list_free(kids);
    }
    return text ? text : joined;
}

bool IsEnabled(uiControl* c) {
    GtkWidget* w = W(c);
    return w && gtk_widget_is_sensitive(w);
}

bool IsShown(uiControl* c) {
    Pump();
    GtkWidget* w = W(c);
    return w && gtk_widget_get_mapped(w);
}

bool IsChecked(uiControl* c) {
    GtkWidget* w = W(c);
    return w && GTK_IS_TOGGLE_BUTTON(w) && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(w));
}

void Click(uiControl* c) {
    GtkWidget* w = W(c);
    GdkWindow* target = w && gtk_widget_get_realized(w) ? InputWindowOf(w) : nullptr;
    if (!target) return;  // nothing to click: the test sees no effect
    // A press and a release of the left button in the middle of the control, as the X server
    // delivers them; GTK drops them itself when the control is disabled.
    GtkAllocation a;
    gtk_widget_get_allocation(w, &a);
    for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        event->button.window = GDK_WINDOW(g_object_ref(target));
        event->button.send_event = TRUE;
        event->button.button = 1;
        event->button.x = a.width / 2.0;
        event->button.y = a.height / 2.0;
        event->button.time = GDK_CURRENT_TIME;
        if (type == GDK_BUTTON_RELEASE) event->button.state = GDK_BUTTON1_MASK;
        gdk_event_set_device(
            event, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
        gtk_main_do_event(event);
        gdk_event_free(event);
    }
    Pump();
}

void Focus(uiControl* c) {
    GtkWidget* w = W(c);
    if (!w) return;
    gtk_window_present(GTK_WINDOW(gtk_widget_get_toplevel(w)));
    gtk_widget_grab_focus(w);
    Pump();
}

void PressTab(uiWindow* w, bool back) {
    GtkWidget* top = W(uiControl(w));
    GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
    event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(top)));
    event->key.send_event = TRUE;
    event->key.keyval = back ? GDK_KEY_ISO_Left_Tab : GDK_KEY_Tab;
    event->key.state = back ? GDK_SHIFT_MASK : 0;
    event->key.time = GDK_CURRENT_TIME;
    GdkKeymapKey* keys = nullptr;
    gint n = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()),
                                          event->key.keyval, &keys, &n) &&
        n > 0)
        event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
    g_free(keys);
    gdk_event_set_device(
        event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_widget_event(top, event);
    gdk_event_free(event);
    Pump();
}

Rect FocusedPlace(uiWindow* w) {
    GtkWidget* top = W(uiControl(w));
    GtkWidget* focus = top ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
    GtkWidget* content = focus ? ContentOf(focus) : nullptr;
    if (!content) return Rect{};
    GtkAllocation a;
    gtk_widget_get_allocation(focus, &a);
    int x = 0, y = 0;
    gtk_widget_translate_coordinates(focus, content, 0, 0, &x, &y);
    return Rect{Px(x), Px(y), Px(a.width), Px(a.height)};
}

int Px(int units) { return units * Scale(); }

}  // namespace kitprobe
