#include "kit/win32/menu.h"

#include <memory>
#include <string>
#include <vector>

#include "kit/core/guard.h"
#include "kit/ui.h"
#include "kit/win32/control.h"
#include "kit/win32/loop.h"
#include "kit/win32/text.h"
#include "kit/win32/window.h"

namespace kit {

namespace {

const WORD kFirstId = 100;
const WORD kLastId = 9999;

enum class ItemKind { Plain, Check, Quit };

struct MenuItem {
    WORD id;
    ItemKind kind;
    std::wstring name;
    bool checked = false;
    void (*on_clicked)(uiMenuItem*, uiWindow*, void*) = nullptr;
    void* data = nullptr;
};

struct Menu {
    std::wstring name;
    std::vector<std::unique_ptr<MenuItem>> items;
};

// Menus and their items live as long as the program.
std::vector<std::unique_ptr<Menu>>& Menus() {
    static std::vector<std::unique_ptr<Menu>> menus;
    return menus;
}

MenuItem* FindItem(WORD id) {
    for (auto& menu : Menus())
        for (auto& item : menu->items)
            if (item->id == id) return item.get();
    return nullptr;
}

MenuItem* Append(uiMenu* m, ItemKind kind, const std::wstring& name) {
    static WORD next = kFirstId;
    Menu* menu = reinterpret_cast<Menu*>(m);
    if (!menu || next > kLastId) return nullptr;
    menu->items.push_back(std::make_unique<MenuItem>(MenuItem{next++, kind, NoMnemonic(name)}));
    return menu->items.back().get();
}

void ShowCheck(const MenuItem& item) {
    for (Window* w : AllWindows())
        if (HMENU bar = GetMenu(w->hwnd()))
            CheckMenuItem(bar, item.id, MF_BYCOMMAND | (item.checked ? MF_CHECKED : MF_UNCHECKED));
}

MenuItem* ItemOf(uiMenuItem* item) { return reinterpret_cast<MenuItem*>(item); }

}  // namespace

HMENU BuildMenuBar() {
    if (Menus().empty()) return nullptr;  // an empty bar would still take a line
    HMENU bar = CreateMenu();
    for (auto& menu : Menus()) {
        HMENU popup = CreatePopupMenu();
        for (auto& item : menu->items) {
            UINT flags = MF_STRING | (item->checked ? MF_CHECKED : MF_UNCHECKED);
            AppendMenuW(popup, flags, item->id, item->name.c_str());
        }
        AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup),
                    menu->name.c_str());
    }
    return bar;
}

bool IsMenuId(WORD id) { return id >= kFirstId && id <= kLastId; }

void MenuCommand(WORD id, Window* window) {
    MenuItem* item = FindItem(id);
    if (!item) return;
    if (item->kind == ItemKind::Quit) {
        if (AskShouldQuit()) uiQuit();
        return;
    }
    if (item->kind == ItemKind::Check) {
        item->checked = !item->checked;
        ShowCheck(*item);
    }
    if (item->on_clicked)
        item->on_clicked(reinterpret_cast<uiMenuItem*>(item), Out<uiWindow>(window), item->data);
}

}  // namespace kit

using kit::ItemKind;

extern "C" {

UI_API uiMenu* uiNewMenu(const char* name) noexcept {
    return kit::Guard<uiMenu*>(nullptr, [&]() -> uiMenu* {
        kit::Menus().push_back(std::make_unique<kit::Menu>());
        kit::Menus().back()->name = kit::NoMnemonic(kit::Widen(name));
        return reinterpret_cast<uiMenu*>(kit::Menus().back().get());
    });
}

UI_API uiMenuItem* uiMenuAppendItem(uiMenu* m, const char* name) noexcept {
    return kit::Guard<uiMenuItem*>(nullptr, [&]() -> uiMenuItem* {
        return reinterpret_cast<uiMenuItem*>(kit::Append(m, ItemKind::Plain, kit::Widen(name)));
    });
}

UI_API uiMenuItem* uiMenuAppendCheckItem(uiMenu* m, const char* name) noexcept {
    return kit::Guard<uiMenuItem*>(nullptr, [&]() -> uiMenuItem* {
        return reinterpret_cast<uiMenuItem*>(kit::Append(m, ItemKind::Check, kit::Widen(name)));
    });
}

UI_API uiMenuItem* uiMenuAppendQuitItem(uiMenu* m) noexcept {
    return kit::Guard<uiMenuItem*>(nullptr, [&]() -> uiMenuItem* {
        return reinterpret_cast<uiMenuItem*>(kit::Append(m, ItemKind::Quit, L"Quit"));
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
