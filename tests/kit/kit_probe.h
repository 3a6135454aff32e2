// What the kit's tests may ask of a backend beyond kit/ui.h: where a control sits, what it
// shows, and a click, so that one table of cases checks every backend. One implementation per
// backend: kit_probe_win32.cpp, kit_probe_gtk.cpp.
#pragma once

#include <string>

#include "kit/ui.h"

namespace kitprobe {

// In 1/96 inch, relative to the top left corner of the window's content area.
struct Rect {
    int x, y, width, height;
};

// Handles every event that is waiting, through the kit's own loop, until the windows are laid
// out and drawn.
void Pump();
Rect PlaceOf(uiControl* c);
// What the control shows: a caption, the text of a field, the picked item of a combo box.
std::string TextOf(uiControl* c);
// Whether the control takes input now, its parents' state included.
bool IsEnabled(uiControl* c);
bool IsChecked(uiControl* c);
// A click of the mouse on the control, as the user makes it.
void Click(uiControl* c);
// Device pixels for 1/96 inch at the window's scale.
int Px(int units);

}  // namespace kitprobe
