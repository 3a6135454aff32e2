#include "kit/gtk/menu.h"

#include <map>
#include <memory>
#include <vector>

#include "kit/core/guard.h"
#include "kit/front/backend.h"
#include "kit/gtk/window.h"

namespace kit {

namespace {

const char kWindowKey[] = "nuvex-window";

// Each item's widget in every window's menu bar, to show the check mark in all of them.
std::map<const MenuItem*, std::vector<GtkWidget*>>& WidgetsOf() {
    static std::map<const MenuItem*, std::vector<GtkWidget*>> widgets;
    return widgets;
}

void OnActivate(GtkMenuItem*, gpointer data) noexcept;

void Forget(gpointer data, GObject* gone) noexcept {
    auto& ws = WidgetsOf()[static_cast<const MenuItem*>(data)];
    for (auto it = ws.begin(); it != ws.end(); ++it)
        if (G_OBJECT(*it) == gone) {
            ws.erase(it);
            break;
        }
}

// A choice waiting for the loop. Menus live as long as the program; the window may not.
struct Choice {
    MenuItem* item;
    Window* window;
};

bool IsWindowAlive(const Window* window) {
    for (WindowPart* w : WindowPart::All())
        if (static_cast<Window*>(w) == window) return true;
    return false;
}

gboolean RunChoice(gpointer data) noexcept {
    std::unique_ptr<Choice> choice(static_cast<Choice*>(data));
    // An event whose handling fails is dropped.
    kit::Guard([&] {
        MenuItem& item = *choice->item;
        if (item.kind != MenuItemKind::Quit && !IsWindowAlive(choice->window)) return;
        RunMenuItem(item, choice->window);
    });
    return G_SOURCE_REMOVE;
}

// The handler runs from the loop, after the activation has returned: an item chosen by
// assistive technology (AT-SPI's action) is a request the program answers only once the
// handler is done, and a handler that opens a box would keep the box unreadable until it closes.
void OnActivate(GtkMenuItem* widget, gpointer data) noexcept {
    kit::Guard([&] {
        auto* item = static_cast<MenuItem*>(data);
        // GTK's own toggle is overruled by the model, at once.
        ToggleMenuCheck(*item);
        auto* window = static_cast<Window*>(g_object_get_data(G_OBJECT(widget), kWindowKey));
        auto choice = std::make_unique<Choice>(Choice{item, window});
        g_idle_add_full(G_PRIORITY_DEFAULT, RunChoice, choice.release(), nullptr);
    });
}

GtkWidget* NewItemWidget(MenuItem& item, Window* window) {
    bool check = item.kind == MenuItemKind::Check;
    GtkWidget* w = check ? gtk_check_menu_item_new_with_label(item.name.c_str())
                         : gtk_menu_item_new_with_label(item.name.c_str());
    if (check) gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(w), item.checked);
    g_object_set_data(G_OBJECT(w), kWindowKey, window);
    g_signal_connect(w, "activate", G_CALLBACK(OnActivate), &item);
    WidgetsOf()[&item].push_back(w);
    g_object_weak_ref(G_OBJECT(w), Forget, &item);
    return w;
}

}  // namespace

GtkWidget* BuildMenuBar(Window* window) {
    if (Menus().menus().empty()) return nullptr;
    GtkWidget* bar = gtk_menu_bar_new();
    for (auto& menu : Menus().menus()) {
        GtkWidget* top = gtk_menu_item_new_with_label(menu->name.c_str());
        GtkWidget* popup = gtk_menu_new();
        for (auto& item : menu->items)
            gtk_menu_shell_append(GTK_MENU_SHELL(popup), NewItemWidget(*item, window));
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), popup);
        gtk_menu_shell_append(GTK_MENU_SHELL(bar), top);
    }
    return bar;
}

// The kit owns the check state: GTK's own toggle is overruled by the model.
void backend::ShowMenuCheck(const MenuItem& item) {
    for (GtkWidget* w : WidgetsOf()[&item]) {
        gpointer data = const_cast<MenuItem*>(&item);
        g_signal_handlers_block_by_func(w, reinterpret_cast<gpointer>(OnActivate), data);
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(w), item.checked);
        g_signal_handlers_unblock_by_func(w, reinterpret_cast<gpointer>(OnActivate), data);
    }
}

}  // namespace kit
