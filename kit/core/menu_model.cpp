/*
 * Owns menus and items through unique_ptr, so the raw pointers handed out stay valid when the
 * vectors grow.
 */
#include "kit/core/menu_model.h"

namespace kit {

Menu* MenuModel::Add(const std::string& name) {
    menus_.push_back(std::make_unique<Menu>());
    menus_.back()->name = name;
    return menus_.back().get();
}

MenuItem* MenuModel::Append(Menu* menu, MenuItemKind kind, const std::string& name) {
    // Ids run on across all menus and are not reused, which lets Find search by id alone; 9999 is
    // the last one given.
    if (!menu || next_id_ > kLastId) return nullptr;
    auto item = std::make_unique<MenuItem>();
    item->id = next_id_++;
    item->kind = kind;
    item->name = name;
    menu->items.push_back(std::move(item));
    return menu->items.back().get();
}

MenuItem* MenuModel::Find(int id) const {
    for (const auto& menu : menus_)
        for (const auto& item : menu->items)
            if (item->id == id) return item.get();
    return nullptr;
}

MenuModel& Menus() {
    static MenuModel model;
    return model;
}

}  // namespace kit
