/*
 * Collects the shown components' values and the shown entry's index into one document and writes
 * it out; a failed write is only logged, so the caller carries on.
 */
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
    // The key is a literal, which rapidjson refers to without copying.
    config_.AddMember("_mode", rapidjson::Value(gui_index_), allocator);
    const OpResult saved = SaveJson(config_, "gui_config.json");
    if (saved.ok) {
        WriteLog("[SaveConfig] Saved gui_config.json\n");
    } else {
        WriteLog("[SaveConfig] Error: " + saved.msg + "\n");
    }
}

}  // namespace nuvex
