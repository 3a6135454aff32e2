#include "kit/gtk/menu.h"

#include <memory>
#include <string>
#include <vector>

#include "kit/core/guard.h"
#include "kit/gtk/loop.h"
#include "kit/gtk/window.h"
#include "kit/ui.h"

namespace kit {

namespace {

const char kWindowKey[] = "nuvex-window";

enum class ItemKind { Plain, Check, Quit };

struct MenuItem {
    ItemKind kind = ItemKind::Plain;
    std::string name;
    bool checked = false;
    void (*on_clicked)(uiMenuItem*, uiWindow*, void*) = nullptr;
    void* data = nullptr;
    // The item's widget in every window's menu bar, to show the check mark in all of them.
    std::vector<GtkWidget*> widgets;
};

struct Menu {
    std::string name;
    std::vector<std::unique_ptr<MenuItem>> items;
};

std::vector<std::unique_ptr<Menu>>& Menus() {
    static std::vector<std::unique_ptr<Menu>> menus;
    return menus;
}

MenuItem* Append(uiMenu* m, ItemKind kind, const char* name) {
    Menu* menu = reinterpret_cast<Menu*>(m);
    if (!menu) return nullptr;
    auto item = std::make_unique<MenuItem>();
    item->kind = kind;
    item->name = name ? name : "";
    menu->items.push_back(std::move(item));
    return menu->items.back().get();
}

void OnActivate(GtkMenuItem*, gpointer data) noexcept;

void ShowCheck(MenuItem& item) {
    for (GtkWidget* w : item.widgets) {
        g_signal_handlers_block_by_func(w, reinterpret_cast<gpointer>(OnActivate), &item);
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(w), item.checked);
        g_signal_handlers_unblock_by_func(w, reinterpret_cast<gpointer>(OnActivate), &item);
    }
}

void Forget(gpointer data, GObject* gone) noexcept {
    auto* item = static_cast<MenuItem*>(data);
    auto& ws = item->widgets;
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

bool IsWindowAlive(Window* window) {
    for (Window* w : AllWindows())
        if (w == window) return true;
    return false;
}

gboolean RunChoice(gpointer data) noexcept {
    std::unique_ptr<Choice> choice(static_cast<Choice*>(data));
    // An event whose handling fails is dropped.
    kit::Guard([&] {
        MenuItem* item = choice->item;
        if (item->kind == ItemKind::Quit) {
            if (AskShouldQuit()) uiQuit();
            return;
        }
        if (!IsWindowAlive(choice->window)) return;
        if (item->on_clicked)
            item->on_clicked(reinterpret_cast<uiMenuItem*>(item), Out<uiWindow>(choice->window),
                             item->data);
    });
    return G_SOURCE_REMOVE;
}

// The handler runs from the loop, after the activation has returned: an item chosen by
// assistive technology (AT-SPI's action) is a request the program answers only once the
// handler is done, and a handler that opens a box would keep the box unreadable until it closes.
void OnActivate(GtkMenuItem* widget, gpointer data) noexcept {
    kit::Guard([&] {
        auto* item = static_cast<MenuItem*>(data);
        // The kit owns the check state: GTK's own toggle is overruled by the model, at once.
        if (item->kind == ItemKind::Check) {
            item->checked = !item->checked;
            ShowCheck(*item);
        }
        auto* window = static_cast<Window*>(g_object_get_data(G_OBJECT(widget), kWindowKey));
        auto choice = std::make_unique<Choice>(Choice{item, window});
        g_idle_add_full(G_PRIORITY_DEFAULT, RunChoice, choice.release(), nullptr);
    });
}

GtkWidget* NewItemWidget(MenuItem& item, Window* window) {
    GtkWidget* w = item.kind == ItemKind::Check
                       ? gtk_check_menu_item_new_with_label(item.name.c_str())
                       : gtk_menu_item_new_with_label(item.name.c_str());
    if (item.kind == ItemKind::Check)
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(w), item.checked);
    g_object_set_data(G_OBJECT(w), kWindowKey, window);
    g_signal_connect(w, "activate", G_CALLBACK(OnActivate), &item);
    item.widgets.push_back(w);
    g_object_weak_ref(G_OBJECT(w), Forget, &item);
    return w;
}

MenuItem* ItemOf(uiMenuItem* item) { return reinterpret_cast<MenuItem*>(item); }

}  // namespace

GtkWidget* BuildMenuBar(Window* window) {
    if (Menus().empty()) return nullptr;
    GtkWidget* bar = gtk_menu_bar_new();
    for (auto& menu : Menus()) {
        GtkWidget* top = gtk_menu_item_new_with_label(menu->name.c_str());
        GtkWidget* popup = gtk_menu_new();
        for (auto& item : menu->items)
            gtk_menu_shell_append(GTK_MENU_SHELL(popup), NewItemWidget(*item, window));
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), popup);
        gtk_menu_shell_append(GTK_MENU_SHELL(bar), top);
    }
    return bar;
}

}  // namespace kit

using kit::ItemKind;

extern "C" {

UI_API uiMenu* uiNewMenu(const char* name) noexcept {
    return kit::Guard<uiMenu*>(nullptr, [&]() -> uiMenu* {
        kit::Menus().push_back(std::make_unique<kit::Menu>());
        kit::Menus().back()->name = name ? name : "";
        return reinterpret_cast<uiMenu*>(kit::Menus().back().get());
    });
}

UI_API uiMenuItem* uiMenuAppendItem(uiMenu* m, const char* name) noexcept {
    return kit::Guard<uiMenuItem*>(nullptr, [&]() -> uiMenuItem* {
        return reinterpret_cast<uiMenuItem*>(kit::Append(m, ItemKind::Plain, name));
    });
}

UI_API uiMenuItem* uiMenuAppendCheckItem(uiMenu* m, const char* name) noexcept {
    return kit::Guard<uiMenuItem*>(nullptr, [&]() -> uiMenuItem* {
        return reinterpret_cast<uiMenuItem*>(kit::Append(m, ItemKind::Check, name));
    });
}

UI_API uiMenuItem* uiMenuAppendQuitItem(uiMenu* m) noexcept {
    return kit::Guard<uiMenuItem*>(nullptr, [&]() -> uiMenuItem* {
        return reinterpret_cast<uiMenuItem*>(kit::Append(m, ItemKind::Quit, "Quit"));
    });
}

UI_API void uiMenuItemOnClicked(uiMenuItem* item, void (*f)(uiMenuItem*, uiWindow*, void*),
                                void* data) noexcept {
    kit::Guard([&] {
        if (kit::MenuItem* it = kit::ItemOf(item)) {
            it->on_clicked = f;
            it->data = data;
        }
    });
}

UI_API int uiMenuItemChecked(uiMenuItem* item) noexcept {
    return kit::Guard<int>(0, [&]() -> int {
        kit::MenuItem* it = kit::ItemOf(item);
        return it && it->checked ? 1 : 0;
    });
}

}  // extern "C"
