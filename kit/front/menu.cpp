// Menus: the model in kit/core/menu_model.h, what choosing an item does, and the C functions.
#include "kit/core/guard.h"
#include "kit/core/loop_state.h"
#include "kit/front/backend.h"
#include "kit/front/handle.h"

namespace kit {

namespace {

// Builds menus for C callers and carries out what a click on an item means. A C handle is the
// model's own Menu or MenuItem pointer, only cast, so no lookup stands between the two. The append
// functions differ in the kind they store, and that kind later decides the click: MenuChosen
// passes every item through ToggleMenuCheck and then RunMenuItem.
Menu* MenuOf(uiMenu* m) { return reinterpret_cast<Menu*>(m); }
MenuItem* ItemOf(uiMenuItem* item) { return reinterpret_cast<MenuItem*>(item); }
uiMenuItem* HandleOfItem(MenuItem* item) { return reinterpret_cast<uiMenuItem*>(item); }

}  // namespace

void MenuChosen(MenuItem& item, Node* window) {
    ToggleMenuCheck(item);
    RunMenuItem(item, window);
}

// The kit owns the check mark: it changes before the handler hears of the click.
void ToggleMenuCheck(MenuItem& item) {
    // Plain and Quit items pass through unchanged, which lets MenuChosen call this for every kind.
    if (item.kind != MenuItemKind::Check) return;
    item.checked = !item.checked;
    // Runs after the flip, so the backend is handed the item with its new state.
    backend::ShowMenuCheck(item);
}

void RunMenuItem(MenuItem& item, Node* window) {
    if (item.kind == MenuItemKind::Quit) {
        // A Quit item ends here, even if uiMenuItemOnClicked gave it a handler. A refusal from
        // AskShouldQuit leaves the program running.
        if (Loop().AskShouldQuit()) uiQuit();
        return;
    }
    // An item without a handler is fine: a check item still toggles, a plain one does nothing.
    if (item.on_clicked)
        item.on_clicked(HandleOfItem(&item), HandleOf<uiWindow>(window), item.data);
}

}  // namespace kit

using kit::MenuItemKind;
using kit::Menus;

extern "C" {

UI_API uiMenu* uiNewMenu(const char* name) noexcept {
    return kit::Guard<uiMenu*>(nullptr, [&]() -> uiMenu* {
        return reinterpret_cast<uiMenu*>(Menus().Add(kit::TextOf(name)));
    });
}

UI_API uiMenuItem* uiMenuAppendItem(uiMenu* m, const char* name) noexcept {
    return kit::Guard<uiMenuItem*>(nullptr, [&]() -> uiMenuItem* {
        return kit::HandleOfItem(
            Menus().Append(kit::MenuOf(m), MenuItemKind::Plain, kit::TextOf(name)));
    });
}

UI_API uiMenuItem* uiMenuAppendCheckItem(uiMenu* m, const char* name) noexcept {
    return kit::Guard<uiMenuItem*>(nullptr, [&]() -> uiMenuItem* {
        return kit::HandleOfItem(
            Menus().Append(kit::MenuOf(m), MenuItemKind::Check, kit::TextOf(name)));
    });
}

UI_API uiMenuItem* uiMenuAppendQuitItem(uiMenu* m) noexcept {
    return kit::Guard<uiMenuItem*>(nullptr, [&]() -> uiMenuItem* {
        return kit::HandleOfItem(Menus().Append(kit::MenuOf(m), MenuItemKind::Quit, "Quit"));
    });
}

UI_API void uiMenuItemOnClicked(uiMenuItem* item, void (*f)(uiMenuItem*, uiWindow*, void*),
                                void* data) noexcept {
    kit::Guard([&] {
        if (kit::MenuItem* it = kit::ItemOf(item)) {
            // Handler and data are replaced as a pair; a null f takes the handler away again.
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
