/*
 * Builds native menu bars from the shared menu model and carries choices and check marks between
 * the two. An item's model id doubles as its native command id: the bar is built with it, a chosen
 * command is looked up by it, and a changed check mark finds its entry by it in each window's bar.
 */
#include "kit/win32/menu.h"

#include <string>

#include "kit/front/backend.h"
#include "kit/win32/control.h"
#include "kit/win32/text.h"
#include "kit/win32/window.h"

namespace kit {

namespace {

std::wstring NameOf(const std::string& name) { return NoMnemonic(Widen(name.c_str())); }

}  // namespace

HMENU BuildMenuBar() {
    if (Menus().menus().empty()) return nullptr;  // an empty bar would still take a line
    HMENU bar = CreateMenu();
    for (auto& menu : Menus().menus()) {
        HMENU popup = CreatePopupMenu();
        for (auto& item : menu->items) {
            UINT flags = MF_STRING | (item->checked ? MF_CHECKED : MF_UNCHECKED);
            AppendMenuW(popup, flags, static_cast<UINT_PTR>(item->id), NameOf(item->name).c_str());
        }
        // With MF_POPUP the id parameter carries the popup's handle; destroying the bar then
        // destroys its popups too.
        AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup),
                    NameOf(menu->name).c_str());
    }
    return bar;
}

bool IsMenuId(WORD id) { return id >= MenuModel::kFirstId && id <= MenuModel::kLastId; }

void MenuCommand(WORD id, Window* window) {
    // An id that matches no item is ignored.
    if (MenuItem* item = Menus().Find(id)) MenuChosen(*item, window);
}

void backend::ShowMenuCheck(const MenuItem& item) {
    UINT id = static_cast<UINT>(item.id);
    for (WindowPart* w : WindowPart::All())
        if (HMENU bar = GetMenu(static_cast<Window*>(w)->hwnd()))
            CheckMenuItem(bar, id, MF_BYCOMMAND | (item.checked ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace kit
