// GtkComboBox drops down a menu with an item for every row, and measuring that menu costs time
// with the square of the list's length (seconds at a few thousand items). Its other style, a
// list view, makes a native window as tall as every row together, which X refuses above 32,767
// pixels (about 1,500 items), and numbers its accessible rows after the view's header. So a
// long list drops down here: a list view in fixed-height mode, which measures one row and draws
// only the rows shown, in a popup window of the screen's height at most. The box's own menu
// stays, unopened, for what assistive technology reads and selects through the box.
#include "kit/gtk/list_popup.h"

#include <algorithm>

namespace kit {

namespace {

void FindToggle(GtkWidget* w, gpointer found) {
    auto* button = static_cast<GtkToggleButton**>(found);
    if (*button) return;
    if (GTK_IS_TOGGLE_BUTTON(w)) {
        *button = GTK_TOGGLE_BUTTON(w);
    } else if (GTK_IS_CONTAINER(w)) {
        gtk_container_forall(GTK_CONTAINER(w), FindToggle, found);
    }
}

// The button the box opens its drop-down with, among its internal children.
GtkToggleButton* ToggleOf(GtkComboBox* box) {
    GtkToggleButton* button = nullptr;
    gtk_container_forall(GTK_CONTAINER(box), FindToggle, &button);
    return button;
}

GdkRectangle ScreenRectOf(GtkWidget* w) {
    GtkAllocation a;
    gtk_widget_get_allocation(w, &a);
    int x = 0, y = 0;
    if (GdkWindow* window = gtk_widget_get_window(w)) gdk_window_get_origin(window, &x, &y);
    if (!gtk_widget_get_has_window(w)) {
        x += a.x;
        y += a.y;
    }
    return GdkRectangle{x, y, a.width, a.height};
}

bool IsEnter(guint key) {
    return key == GDK_KEY_Return || key == GDK_KEY_KP_Enter || key == GDK_KEY_ISO_Enter ||
           key == GDK_KEY_space || key == GDK_KEY_KP_Space;
}

}  // namespace

ListPopup::ListPopup(GtkComboBox* box) : box_(box), button_(ToggleOf(box)) {
    popup_handler_ = g_signal_connect(box_, "popup", G_CALLBACK(OnPopupSignal), this);
    g_signal_connect(box_, "unmap", G_CALLBACK(OnBoxUnmapped), this);
    g_signal_connect(box_, "destroy", G_CALLBACK(OnBoxDestroyed), this);
    if (button_) {
        toggle_handler_ = g_signal_connect(button_, "toggled", G_CALLBACK(OnToggled), this);
        g_signal_handler_block(button_, toggle_handler_);
    }
}

ListPopup::~ListPopup() {
    OnBoxDestroyed(nullptr, this);
    g_signal_handlers_disconnect_by_data(box_, this);
    if (button_) g_signal_handlers_disconnect_by_data(button_, this);
}

void ListPopup::SetOn(bool on) {
    if (on == on_ || !button_) return;
    on_ = on;
    // The box's own handlers on its button open its menu.
    if (on) {
        g_signal_handlers_block_matched(button_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, box_);
        g_signal_handler_unblock(button_, toggle_handler_);
    } else {
        Close(false);
        g_signal_handler_block(button_, toggle_handler_);
        g_signal_handlers_unblock_matched(button_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                          box_);
    }
}

void ListPopup::Build() {
    window_ = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_set_type_hint(GTK_WINDOW(window_), GDK_WINDOW_TYPE_HINT_COMBO);
    gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
    scroller_ = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller_), GTK_POLICY_NEVER,
                                   GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroller_), GTK_SHADOW_IN);
    // A scroll bar that always shows, as a long list wants; the fading one animates.
    gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(scroller_), FALSE);
    // As tall as all the rows, for the placing to cut down to the room there is.
    gtk_scrolled_window_set_propagate_natural_height(GTK_SCROLLED_WINDOW(scroller_), TRUE);
    view_ = gtk_tree_view_new();
    GtkTreeView* view = GTK_TREE_VIEW(view_);
    gtk_tree_view_set_headers_visible(view, FALSE);
    gtk_tree_view_set_enable_search(view, FALSE);
    // No highlight that follows the pointer: a list that opens under a resting pointer would
    // lose the pick's highlight to the row beneath it.
    text_ = gtk_cell_renderer_text_new();
    GtkTreeViewColumn* column =
        gtk_tree_view_column_new_with_attributes("", text_, "text", 0, nullptr);
    gtk_tree_view_column_set_sizing(column, GTK_TREE_VIEW_COLUMN_FIXED);
    gtk_tree_view_column_set_fixed_width(column, 1);
    gtk_tree_view_column_set_expand(column, TRUE);
    gtk_tree_view_append_column(view, column);
    gtk_container_add(GTK_CONTAINER(scroller_), view_);
    gtk_container_add(GTK_CONTAINER(window_), scroller_);
    g_signal_connect(view_, "button-release-event", G_CALLBACK(OnRelease), this);
    g_signal_connect(window_, "key-press-event", G_CALLBACK(OnKey), this);
    g_signal_connect(window_, "button-press-event", G_CALLBACK(OnPress), this);
    g_signal_connect_swapped(window_, "grab-broken-event", G_CALLBACK(+[](ListPopup* self) {
                                 self->Close(false);
                                 return FALSE;
                             }),
                             this);
    gtk_widget_show_all(scroller_);
}

// Under the box, or over it when there is more room there, as wide as the box and no taller
// than the room.
void ListPopup::PlaceUnderBox() {
    GtkWidget* box = GTK_WIDGET(box_);
    const GdkRectangle at = ScreenRectOf(box);
    GdkRectangle area{at.x, 0, at.width, at.y + at.height};
    GdkDisplay* display = gtk_widget_get_display(box);
    if (GdkMonitor* monitor =
            gdk_display_get_monitor_at_window(display, gtk_widget_get_window(box)))
        gdk_monitor_get_workarea(monitor, &area);
    gtk_widget_set_size_request(scroller_, at.width, -1);
    ApplyWrap(at.width);
    int wanted = 0;
    gtk_widget_get_preferred_height(scroller_, nullptr, &wanted);
    const int below = area.y + area.height - (at.y + at.height);
    const int above = at.y - area.y;
    const bool under = wanted <= below || below >= above;
    const int height = std::max(1, std::min(wanted, under ? below : above));
    gtk_widget_set_size_request(scroller_, at.width, height);
    const int x = std::max(area.x, std::min(at.x, area.x + area.width - at.width));
    gtk_window_move(GTK_WINDOW(window_), x, under ? at.y + at.height : at.y - height);
}

void ListPopup::SetWrap(bool wrap) { wrap_ = wrap; }

void ListPopup::ApplyWrap(int width) {
    GtkTreeView* view = GTK_TREE_VIEW(view_);
    if (!wrap_) {
        g_object_set(text_, "ellipsize", PANGO_ELLIPSIZE_END, "wrap-width", -1, nullptr);
        gtk_tree_view_set_fixed_height_mode(view, TRUE);
        return;
    }
    // The frame, the scroll bar and the cell's padding take the rest of the list's width.
    gint xpad = 0;
    gtk_cell_renderer_get_padding(text_, &xpad, nullptr);
    int bar = 0;
    if (GtkWidget* scroll_bar = gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(scroller_)))
        gtk_widget_get_preferred_width(scroll_bar, nullptr, &bar);
    bar += 4;  // the frame, on both sides
    g_object_set(text_, "ellipsize", PANGO_ELLIPSIZE_NONE, "wrap-mode", PANGO_WRAP_WORD_CHAR,
                 "wrap-width", std::max(1, width - 2 * xpad - bar), nullptr);
    gtk_tree_view_set_fixed_height_mode(view, FALSE);
}

// The box's pick highlighted and in the middle of the list.
void ListPopup::ShowPick() {
    GtkTreeView* view = GTK_TREE_VIEW(view_);
    const int picked = gtk_combo_box_get_active(box_);
    if (picked < 0) {
        gtk_tree_selection_unselect_all(gtk_tree_view_get_selection(view));
        return;
    }
    GtkTreePath* path = gtk_tree_path_new_from_indices(picked, -1);
    gtk_tree_view_set_cursor(view, path, nullptr, FALSE);
    gtk_tree_view_scroll_to_cell(view, path, nullptr, TRUE, 0.5f, 0.0f);
    gtk_tree_path_free(path);
}

void ListPopup::Open() {
    if (shown() || !gtk_widget_get_mapped(GTK_WIDGET(box_))) return;
    if (!window_) Build();
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(box_));
    if (GTK_IS_WINDOW(top)) {
        gtk_window_set_transient_for(GTK_WINDOW(window_), GTK_WINDOW(top));
        gtk_window_group_add_window(gtk_window_get_group(GTK_WINDOW(top)), GTK_WINDOW(window_));
    }
    gtk_window_set_attached_to(GTK_WINDOW(window_), GTK_WIDGET(box_));
    // The box may have taken a new model since the list last showed.
    GtkTreeModel* model = gtk_combo_box_get_model(box_);
    if (gtk_tree_view_get_model(GTK_TREE_VIEW(view_)) != model)
        gtk_tree_view_set_model(GTK_TREE_VIEW(view_), model);
    PlaceUnderBox();
    ShowPick();
    gtk_widget_show(window_);
    gtk_widget_grab_focus(view_);
    Grab();
    SetButtonActive(true);
}

void ListPopup::Close(bool pick) {
    if (!shown()) return;
    Ungrab();
    gtk_widget_hide(window_);
    SetButtonActive(false);
    if (pick) {
        GtkTreePath* path = nullptr;
        gtk_tree_view_get_cursor(GTK_TREE_VIEW(view_), &path, nullptr);
        if (path) {
            gtk_combo_box_set_active(box_, gtk_tree_path_get_indices(path)[0]);
            gtk_tree_path_free(path);
        }
    }
    if (button_) gtk_widget_grab_focus(GTK_WIDGET(button_));
}

// Every click and key goes to the list while it shows; a click outside it closes it.
void ListPopup::Grab() {
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(window_));
    gdk_seat_grab(seat, gtk_widget_get_window(window_), GDK_SEAT_CAPABILITY_ALL, TRUE, nullptr,
                  nullptr, nullptr, nullptr);
    gtk_grab_add(window_);
}

void ListPopup::Ungrab() {
    gtk_grab_remove(window_);
    gdk_seat_ungrab(gdk_display_get_default_seat(gtk_widget_get_display(window_)));
}

void ListPopup::SetButtonActive(bool active) {
    if (!button_ || gtk_toggle_button_get_active(button_) == active) return;
    toggling_ = true;
    gtk_toggle_button_set_active(button_, active);
    toggling_ = false;
}

void ListPopup::OnToggled(GtkToggleButton* button, gpointer self) noexcept {
    auto* p = static_cast<ListPopup*>(self);
    if (p->toggling_) return;
    if (gtk_toggle_button_get_active(button)) {
        p->Open();
        if (!p->shown()) p->SetButtonActive(false);
    } else {
        p->Close(false);
    }
}

void ListPopup::OnPopupSignal(GtkComboBox* box, gpointer self) noexcept {
    auto* p = static_cast<ListPopup*>(self);
    if (!p->on_) return;
    g_signal_stop_emission_by_name(box, "popup");
    p->Open();
}

// A click picks the row it pressed, which the press highlighted and may have scrolled fully
// into view.
gboolean ListPopup::OnRelease(GtkWidget* view, GdkEventButton* event, gpointer self) noexcept {
    if (event->button != 1 || event->window != gtk_tree_view_get_bin_window(GTK_TREE_VIEW(view)))
        return FALSE;
    static_cast<ListPopup*>(self)->Close(true);
    return TRUE;
}

gboolean ListPopup::OnKey(GtkWidget*, GdkEventKey* event, gpointer self) noexcept {
    auto* p = static_cast<ListPopup*>(self);
    const bool alt = (event->state & GDK_MOD1_MASK) != 0;
    if (event->keyval == GDK_KEY_Escape || (alt && event->keyval == GDK_KEY_Up)) {
        p->Close(false);
        return TRUE;
    }
    if (IsEnter(event->keyval) || event->keyval == GDK_KEY_Tab) {
        p->Close(true);
        return event->keyval != GDK_KEY_Tab;
    }
    return FALSE;
}

gboolean ListPopup::OnPress(GtkWidget* window, GdkEventButton* event, gpointer self) noexcept {
    const GdkRectangle at = ScreenRectOf(window);
    const bool inside = event->x_root >= at.x && event->x_root < at.x + at.width &&
                        event->y_root >= at.y && event->y_root < at.y + at.height;
    if (inside) return FALSE;
    static_cast<ListPopup*>(self)->Close(false);
    return TRUE;
}

void ListPopup::OnBoxUnmapped(GtkWidget*, gpointer self) noexcept {
    static_cast<ListPopup*>(self)->Close(false);
}

// The list goes with the box, not with the control, which may outlive it.
void ListPopup::OnBoxDestroyed(GtkWidget*, gpointer self) noexcept {
    auto* p = static_cast<ListPopup*>(self);
    if (!p->window_) return;
    if (p->shown()) p->Ungrab();
    gtk_widget_destroy(p->window_);
    p->window_ = p->scroller_ = p->view_ = nullptr;
    p->text_ = nullptr;
}

}  // namespace kit
