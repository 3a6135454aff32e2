// Menus: kept by the kit for the whole program, shown in the menu bar of every window made after
// them.
#pragma once

#include <gtk/gtk.h>

namespace kit {

class Window;

// A new menu bar with every menu made so far, or null when there are none (an empty bar would
// still take a line).
GtkWidget* BuildMenuBar(Window* window);

}  // namespace kit
