// Tooltips: GTK shows a widget's tooltip text itself; a control may have several widgets that
// show the same text (every button of a radio group).
#include "kit/gtk/control.h"

namespace kit {

void Control::RefreshTooltip() {
    for (GtkWidget* target : TooltipTargets())
        gtk_widget_set_tooltip_text(target, tooltip().empty() ? nullptr : tooltip().c_str());
}

}  // namespace kit
