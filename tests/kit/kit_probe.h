// What the kit's behaviour tests see of a control, the same on every backend: where it is, what
// it shows, its state, and a click as the user gives it. One implementation per backend.
#pragma once

#include <string>

#include "kit/ui.h"

namespace kitprobe {

// A place in the device pixels of the window's content area, from its top left corner. At
// 96 DPI a pixel is one unit of the kit (1/96 inch); elsewhere compare with Px(), so that no
// rounding back to units blurs an exact check.
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
};

// Handles every event that is waiting, through the kit's own loop.
void Pump();
// Where the control is in its window's content area; for a window, its whole content area.
Rect PlaceOf(uiControl* c);
// The size the control asks for before any stretching (x and y are 0).
Rect NaturalOf(uiControl* c);
// The text the control shows, as the user reads it, in UTF-8.
std::string TextOf(uiControl* c);
bool IsEnabled(uiControl* c);
// Whether the native control is on screen, as opposed to what the kit remembers.
bool IsShown(uiControl* c);
// A check box's or a radio button's mark.
bool IsChecked(uiControl* c);
// Presses a button or a check box as a mouse click would, then handles what follows.
void Click(uiControl* c);
// Gives a field the keyboard focus, with its window in front.
void Focus(uiControl* c);
// Presses Tab (Shift+Tab when back) in the window, as the keyboard would, then handles what
// follows.
void PressTab(uiWindow* w, bool back);
// Where the native control that has the keyboard focus in the window is (for a radio group or a
// spinbox, the part that has it); all zero when none has it. Read after PlaceOf, which lets
// the layout finish.
Rect FocusedPlace(uiWindow* w);
// Device pixels for kit units at the windows' DPI.
int Px(int units);

}  // namespace kitprobe
