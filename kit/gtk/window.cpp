#include "kit/gtk/window.h"

#include <algorithm>
#include <limits>

#include "kit/core/guard.h"
#include "kit/gtk/button.h"
#include "kit/gtk/menu.h"

namespace kit {

Window::Window(const std::string& title, int width, int height, bool menubar) : Control(false) {
    GtkWidget* w = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(w), title.c_str());
    Adopt(w);
    column_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    if (menubar) menubar_ = BuildMenuBar(this);
    if (menubar_) gtk_box_pack_start(GTK_BOX(column_), menubar_, FALSE, FALSE, 0);
    content_ = NewPanel(this);
    gtk_box_pack_start(GTK_BOX(column_), content_, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(w), column_);
    gtk_widget_show_all(column_);
    g_signal_connect(w, "delete-event", G_CALLBACK(OnDelete), this);
    g_signal_connect(w, "key-press-event", G_CALLBACK(OnKey), this);
    g_signal_connect(w, "configure-event", G_CALLBACK(OnConfigure), this);
    g_signal_connect(gtk_widget_get_screen(w), "monitors-changed", G_CALLBACK(OnMonitorsChanged),
                     this);
    SetContentSize(width, height);
}

Window::~Window() {
    g_signal_handlers_disconnect_by_data(widget(), this);
    g_signal_handlers_disconnect_by_data(gtk_widget_get_screen(widget()), this);
    ForgetFocus();
    PanelDisown(content_);
    DestroyChildren();
}

Node* backend::NewWindow(const std::string& title, int width, int height, bool menubar) {
    return new Window(title, width, height, menubar);
}

Control* Window::child() const {
    return children().empty() ? nullptr : static_cast<Control*>(children().front());
}

void Window::SetTitle(const std::string& title) {
    gtk_window_set_title(GTK_WINDOW(widget()), title.c_str());
}

void Window::ShownChanged() { gtk_widget_set_visible(widget(), shown()); }

void Window::EnabledChanged(bool was_enabled) {
    GtkWindow* self = GTK_WINDOW(widget());
    bool enabled = this->enabled();
    if (!enabled && was_enabled) {
        ForgetFocus();
        focus_before_disabled_ = gtk_window_get_focus(self);
        if (focus_before_disabled_)
            g_object_add_weak_pointer(G_OBJECT(focus_before_disabled_),
                                      reinterpret_cast<gpointer*>(&focus_before_disabled_));
    }
    Control::EnabledChanged(was_enabled);
    if (enabled && focus_before_disabled_) {
        if (gtk_widget_get_toplevel(focus_before_disabled_) == widget() &&
            gtk_widget_is_sensitive(focus_before_disabled_))
            gtk_widget_grab_focus(focus_before_disabled_);
        ForgetFocus();
    }
}

void Window::ForgetFocus() {
    if (!focus_before_disabled_) return;
    g_object_remove_weak_pointer(G_OBJECT(focus_before_disabled_),
                                 reinterpret_cast<gpointer*>(&focus_before_disabled_));
    focus_before_disabled_ = nullptr;
}

void Window::Removed(Node* child, size_t) {
    PanelRemove(content_, static_cast<Control*>(child)->widget());
}

Button* Window::DefaultButton() const { return static_cast<Button*>(default_button()); }

void Window::ContentChanged() {
    Control* c = child();
    if (c && gtk_widget_get_parent(c->widget()) != content_) PanelAdd(content_, c->widget());
    gtk_widget_queue_resize(content_);
}

Size Window::Needed() {
    Size s;
    if (child() && child()->shown()) s = child()->Natural();
    return Size{s.w + 2 * margin(), std::min(s.h + 2 * margin(), MaxContentHeight())};
}

// The work area of the screen the window is on (or will open on), less the menu bar and the
// frame the window manager puts around it: content taller than that would run off the screen,
// so it gets that much and its scroll views take the difference.
int Window::MaxContentHeight() const { return std::max(1, ScreenRoom() - MenuHeight()); }

// The monitor the window is on, or the one it will open on; null on a display without one.
GdkMonitor* Window::Monitor() const {
    GdkDisplay* display = gtk_widget_get_display(widget());
    GdkWindow* own = gtk_widget_get_window(widget());
    GdkMonitor* monitor = own ? gdk_display_get_monitor_at_window(display, own) : nullptr;
    if (!monitor) monitor = gdk_display_get_primary_monitor(display);
    if (!monitor && gdk_display_get_n_monitors(display) > 0)
        monitor = gdk_display_get_monitor(display, 0);
    return monitor;
}

int Window::ScreenRoom() const {
    if (screen_room_ > 0) return screen_room_;
    GdkWindow* own = gtk_widget_get_window(widget());
    GdkMonitor* monitor = Monitor();
    if (!monitor) return screen_room_ = std::numeric_limits<int>::max();
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    int frame = 0;
    if (own) {
        GdkRectangle outer;
        gdk_window_get_frame_extents(own, &outer);
        frame = std::max(0, outer.height - gdk_window_get_height(own));
    }
    return screen_room_ = std::max(1, area.height - frame);
}

void Window::Arrange(int x, int y, int w, int h) {
    size_ = Size{w, h};
    Control* c = child();
    if (!c || !c->shown()) return;
    int m = margin();
    c->Place(x + m, y + m, std::max(0, w - 2 * m), std::max(0, h - 2 * m));
}

int Window::MenuHeight() const {
    if (!menubar_) return 0;
    int minimum = 0, natural = 0;
    gtk_widget_get_preferred_height(menubar_, &minimum, &natural);
    return natural;
}

void Window::ContentSize(int* width, int* height) {
    *width = size_.w;
    *height = size_.h;
}

void Window::SetContentSize(int width, int height) {
    Size need = Needed();
    size_ = Size{std::max(width, need.w), std::max(height, need.h)};
    Ask(Size{size_.w, size_.h + MenuHeight()});
}

// GTK's coordinates are already in units of the screen's scale, which is what the kit's 1/96
// inch are on GTK.
void Window::Position(int* x, int* y) { gtk_window_get_position(GTK_WINDOW(widget()), x, y); }

void Window::SetPosition(int x, int y) {
    moving_ = placed_.x != std::numeric_limits<int>::min();
    gtk_window_move(GTK_WINDOW(widget()), x, y);
}

// The size GTK gives the window by itself: the one asked for, raised to what the content needs.
Size Window::Grown() {
    Size need = Needed();
    return Size{std::max(asked_.w, need.w), std::max(asked_.h, need.h + MenuHeight())};
}

void Window::WorkArea(int* x, int* y, int* width, int* height) {
    GdkRectangle area = {0, 0, 0, 0};
    if (GdkMonitor* monitor = Monitor()) gdk_monitor_get_workarea(monitor, &area);
    *x = area.x;
    *y = area.y;
    *width = area.width;
    *height = area.height;
}

void Window::Ask(Size size) {
    if (size.w != asked_.w || size.h != asked_.h) superseded_.push_back(asked_);
    // A window manager that never grants a size exactly never clears the list: keep it short.
    if (superseded_.size() > 8) superseded_.erase(superseded_.begin());
    asked_ = size;
    gtk_window_resize(GTK_WINDOW(widget()), size.w, size.h);
}

bool Window::PressDefault() {
    // A button whose panel was taken out of the window is no longer this window's to press.
    Button* button = DefaultButton();
    if (!button || WindowOf(button) != this) return false;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(widget()));
    // A push button with the focus is the one Enter presses, as in every dialog.
    if (focus && GTK_IS_BUTTON(focus) && !GTK_IS_TOGGLE_BUTTON(focus)) return false;
    // Enter does not move the focus, so a spinbox being typed in has not taken its text yet.
    for (GtkWidget* w = focus; w; w = gtk_widget_get_parent(w))
        if (Control* c = ControlOf(w)) {
            c->Commit();
            break;
        }
    if (gtk_widget_is_sensitive(button->widget())) button->Click();
    return true;
}

gboolean Window::OnDelete(GtkWidget*, GdkEvent*, gpointer self) noexcept {
    // An event whose handling fails is dropped.
    return kit::Guard<gboolean>(TRUE, [&]() -> gboolean {
        // Asked even while the window is disabled, as on Windows: a busy window's owner may
        // want to ask whether to end what keeps it busy.
        static_cast<Window*>(self)->Closing();  // may destroy it
        return TRUE;                            // the kit, not GTK, destroys windows
    });
}

gboolean Window::OnKey(GtkWidget* w, GdkEventKey* event, gpointer self) noexcept {
    // An event whose handling fails is dropped.
    return kit::Guard<gboolean>(FALSE, [&]() -> gboolean {
        bool enter = event->keyval == GDK_KEY_Return || event->keyval == GDK_KEY_KP_Enter ||
                     event->keyval == GDK_KEY_ISO_Enter;
        guint mods = event->state & gtk_accelerator_get_default_mod_mask();
        if (!enter || mods != 0 || !gtk_widget_is_sensitive(w)) return FALSE;
        return static_cast<Window*>(self)->PressDefault() ? TRUE : FALSE;
    });
}

gboolean Window::OnConfigure(GtkWidget*, GdkEventConfigure* event, gpointer self) noexcept {
    // An event whose handling fails is dropped.
    return kit::Guard<gboolean>(FALSE, [&]() -> gboolean {
        // GTK sizes a window by what it was last asked for, raised to what the content needs: when
        // the window got larger than that (content that grew, or the user), that size becomes the
        // one asked for, so content that shrinks again leaves the window as it is. Events for sizes
        // asked for before the latest one are old news.
        auto* win = static_cast<Window*>(self);
        if (event->x != win->placed_.x || event->y != win->placed_.y) {
            // The first place is the window manager's (or the program's) choice.
            bool first = win->placed_.x == std::numeric_limits<int>::min();
            if (!first && !win->moving_) win->UserPlaced();
            win->moving_ = false;
            win->placed_ = GdkPoint{event->x, event->y};
            win->ForgetScreenRoom();
        }
        Size now{event->width, event->height};
        auto same = [&](const Size& s) { return s.w == now.w && s.h == now.h; };
        if (!same(win->asked_) && !same(win->Grown()) &&
            std::none_of(win->superseded_.begin(), win->superseded_.end(), same)) {
            win->UserPlaced();
        }
        if (same(win->asked_)) {
            win->superseded_.clear();
        } else if (std::none_of(win->superseded_.begin(), win->superseded_.end(), same)) {
            Size larger{std::max(now.w, win->asked_.w), std::max(now.h, win->asked_.h)};
            if (larger.w != win->asked_.w || larger.h != win->asked_.h) win->Ask(larger);
        }
        return FALSE;
    });
}

void Window::OnMonitorsChanged(GdkScreen*, gpointer self) noexcept {
    auto* win = static_cast<Window*>(self);
    win->ForgetScreenRoom();
    gtk_widget_queue_resize(win->widget());
}

void PaintNow(GtkWidget* widget) {
    if (!widget) return;
    gtk_widget_queue_draw(widget);
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    GdkWindow* native = gtk_widget_get_window(top);
    if (!gtk_widget_is_toplevel(top) || !gtk_widget_get_mapped(top) || !native) return;
    // New captions may need new sizes: lay out first, in the size the window has now (or the
    // least it needs), then draw the whole window into its surface as the frame clock would on
    // its next tick.
    GtkRequisition minimum;
    gtk_widget_get_preferred_size(top, &minimum, nullptr);
    GtkAllocation now;
    gtk_widget_get_allocation(top, &now);
    now.width = std::max(now.width, minimum.width);
    now.height = std::max(now.height, minimum.height);
    gtk_widget_size_allocate(top, &now);
    cairo_rectangle_int_t all = {0, 0, gdk_window_get_width(native), gdk_window_get_height(native)};
    cairo_region_t* region = cairo_region_create_rectangle(&all);
    GdkDrawingContext* context = gdk_window_begin_draw_frame(native, region);
    gtk_widget_draw(top, gdk_drawing_context_get_cairo_context(context));
    gdk_window_end_draw_frame(native, context);
    cairo_region_destroy(region);
    gdk_display_flush(gtk_widget_get_display(top));
}

}  // namespace kit
