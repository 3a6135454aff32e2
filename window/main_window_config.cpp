#include "base/json_file.h"
#include "base/log_sink.h"
#include "window/main_window.h"

namespace nuvex {

void MainWindow::SaveConfig() {
    rapidjson::Document::AllocatorType& allocator = config_.GetAllocator();
    for (const std::unique_ptr<Component>& component : components_) {
        component->StoreSaved(config_, allocator);
    }
    // Removed and appended again, so "_mode" is always the last member.
    config_.RemoveMember("_mode");
    config_.AddMember("_mode", rapidjson::Value(gui_index_), allocator);
    WriteConfig();
}

void MainWindow::WriteConfig() {
    const OpResult saved = SaveJson(config_, "gui_config.json");
    if (saved.ok) {
        WriteLog("[SaveConfig] Saved gui_config.json\n");
    } else {
        WriteLog("[SaveConfig] Error: " + saved.msg + "\n");
    }
}

WindowPlace MainWindow::CurrentPlace() const {
    WindowPlace place;
    uiWindowPosition(window_, &place.x, &place.y);
    uiWindowContentSize(window_, &place.width, &place.height);
    return place;
}

bool MainWindow::UserPlacedWindow() const {
    return user_placed_ || uiWindowUserPlacements(window_) != placements_at_show_;
}

void MainWindow::ForgetUserPlace() {
    placements_at_show_ = uiWindowUserPlacements(window_);
    user_placed_ = false;
}

// A window the user never moved or sized keeps the program's own sizing at every start, and its
// configuration is not written for it.
void MainWindow::KeepWindowPlace() {
    if (!window_) return;
    if (UserPlacedWindow() && StoreWindowPlace(config_, gui_index_, CurrentPlace())) WriteConfig();
    ForgetUserPlace();
}

void MainWindow::RestoreWindowPlace() {
    const std::optional<WindowPlace> saved = SavedWindowPlace(config_, gui_index_);
    if (!saved) return;
    WindowPlace area;
    uiWindowWorkArea(window_, &area.x, &area.y, &area.width, &area.height);
    if (!FitsWorkArea(*saved, area)) return;
    uiWindowSetContentSize(window_, saved->width, saved->height);
    uiWindowSetPosition(window_, saved->x, saved->y);
    user_placed_ = true;
}

}  // namespace nuvex
