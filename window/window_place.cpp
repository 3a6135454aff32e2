#include "window/window_place.h"

#include <string>

#include "base/json_member.h"

namespace nuvex {

namespace {

const char* const kFields[] = {"x", "y", "width", "height"};

int* FieldOf(WindowPlace& place, size_t index) {
    int* fields[] = {&place.x, &place.y, &place.width, &place.height};
    return fields[index];
}

int FieldOf(const WindowPlace& place, size_t index) {
    const int fields[] = {place.x, place.y, place.width, place.height};
    return fields[index];
}

rapidjson::Value PlaceValue(const WindowPlace& place,
                            rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value value(rapidjson::kObjectType);
    for (size_t i = 0; i < 4; ++i) {
        value.AddMember(rapidjson::StringRef(kFields[i]), rapidjson::Value(FieldOf(place, i)),
                        allocator);
    }
    return value;
}

// SaveConfig always writes "_mode" last; a member added after it moves it back to the end, so the
// file stays in the order SaveConfig gives it.
void KeepModeLast(rapidjson::Document& config) {
    rapidjson::Value* mode = FindKey(config, "_mode");
    if (!mode) return;
    rapidjson::Value kept(*mode, config.GetAllocator());
    config.RemoveMember("_mode");
    config.AddMember("_mode", kept, config.GetAllocator());
}

}  // namespace

std::optional<WindowPlace> SavedWindowPlace(const rapidjson::Value& config, uint32_t gui_index) {
    if (!config.IsObject()) return std::nullopt;
    const rapidjson::Value* places = FindKey(config, kWindowPlaceKey);
    if (!places || !places->IsObject()) return std::nullopt;
    const rapidjson::Value* saved = FindKey(*places, std::to_string(gui_index));
    if (!saved || !saved->IsObject()) return std::nullopt;
    WindowPlace place;
    for (size_t i = 0; i < 4; ++i) {
        const rapidjson::Value* field = FindKey(*saved, kFields[i]);
        if (!field || !field->IsInt()) return std::nullopt;
        *FieldOf(place, i) = field->GetInt();
    }
    if (place.width <= 0 || place.height <= 0) return std::nullopt;
    return place;
}

bool StoreWindowPlace(rapidjson::Document& config, uint32_t gui_index, const WindowPlace& place) {
    if (!config.IsObject()) config.SetObject();
    if (SavedWindowPlace(config, gui_index) == place) return false;
    rapidjson::Document::AllocatorType& allocator = config.GetAllocator();
    rapidjson::Value* places = FindKey(config, kWindowPlaceKey);
    if (!places || !places->IsObject()) {
        config.RemoveMember(kWindowPlaceKey);
        config.AddMember(rapidjson::StringRef(kWindowPlaceKey),
                         rapidjson::Value(rapidjson::kObjectType), allocator);
        KeepModeLast(config);
        places = FindKey(config, kWindowPlaceKey);
    }
    const std::string name = std::to_string(gui_index);
    places->RemoveMember(name.c_str());
    places->AddMember(rapidjson::Value(name.c_str(), allocator), PlaceValue(place, allocator),
                      allocator);
    return true;
}

bool FitsWorkArea(const WindowPlace& place, const WindowPlace& area) {
    return place.x >= area.x && place.y >= area.y && place.x + place.width <= area.x + area.width &&
           place.y + place.height <= area.y + area.height;
}

}  // namespace nuvex
