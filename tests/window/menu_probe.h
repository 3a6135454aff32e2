// The block window_driver and menu_probe.dll share inside the program under test.
#pragma once

#include <cstdint>

struct MenuProbeBlock {
    uint64_t hwnd;  // the window whose menu bar is read
    uint32_t done;  // 1 when text holds the menus as JSON, 2 when they did not fit
    char text[65536];
};
