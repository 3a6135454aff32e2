// Panels: the GTK container behind boxes, grids and a window's content. GTK asks it for its size
// and gives it its rectangle; it hands both questions to the control that owns it, so the kit's
// own layout rules decide where the children go.
#pragma once

#include <gtk/gtk.h>

#include "kit/gtk/control.h"

namespace kit {

class Arranger {
  public:
    virtual ~Arranger() = default;
    // The size the panel needs; it is both GTK's minimum and natural size, so a window never
    // becomes smaller than its content.
    virtual Size Needed() = 0;
    // Places the children in the panel's rectangle, given in its parent's allocation space.
    virtual void Arrange(int x, int y, int w, int h) = 0;
};

GtkWidget* NewPanel(Arranger* owner);
// The owner is going away: the panel asks nobody any more.
void PanelDisown(GtkWidget* panel);
void PanelAdd(GtkWidget* panel, GtkWidget* child);
void PanelRemove(GtkWidget* panel, GtkWidget* child);

}  // namespace kit
