// Menus as the kit keeps them for the whole program: each window made afterwards shows all of
// them, in the order they were made. Backends build their menu bars from this model and report
// the item chosen by its id.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui.h"

namespace kit {

enum class MenuItemKind { Plain, Check, Quit };

struct MenuItem {
    int id = 0;
    MenuItemKind kind = MenuItemKind::Plain;
    std::string name;
    bool checked = false;
    void (*on_clicked)(uiMenuItem*, uiWindow*, void*) = nullptr;
    void* data = nullptr;
};

struct Menu {
    std::string name;
    std::vector<std::unique_ptr<MenuItem>> items;
};

class MenuModel {
  public:
    // Item ids: Win32 keeps its native controls' ids above this range.
    static constexpr int kFirstId = 100;
    static constexpr int kLastId = 9999;

    Menu* Add(const std::string& name);
    // Null when the ids have run out.
    MenuItem* Append(Menu* menu, MenuItemKind kind, const std::string& name);
    MenuItem* Find(int id) const;
    const std::vector<std::unique_ptr<Menu>>& menus() const { return menus_; }

  private:
    std::vector<std::unique_ptr<Menu>> menus_;
    int next_id_ = kFirstId;
};

// The program's menus; they live as long as it does.
MenuModel& Menus();

}  // namespace kit
