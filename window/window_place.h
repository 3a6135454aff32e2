#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>

namespace nuvex {

// Where and how large a GUI's window was when the user last changed it: the frame's top-left
// corner and the content size, in 1/96 inch. Kept in gui_config.json under "_window", one member
// per GUI named by its index, so that the saved values and "_mode" read as before.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const WindowPlace& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
    bool operator!=(const WindowPlace& other) const { return !(*this == other); }
};

constexpr char kWindowPlaceKey[] = "_window";

// The place kept for the GUI at `gui_index`; none when it is absent or not four integers with a
// positive size.
std::optional<WindowPlace> SavedWindowPlace(const rapidjson::Value& config, uint32_t gui_index);

// Keeps `place` for the GUI at `gui_index`; "_mode", when present, stays the last member. False
// when the configuration already held exactly that place.
bool StoreWindowPlace(rapidjson::Document& config, uint32_t gui_index, const WindowPlace& place);

// Whether a window of that place lies wholly inside the work area `area`.
bool FitsWorkArea(const WindowPlace& place, const WindowPlace& area);

}  // namespace nuvex
