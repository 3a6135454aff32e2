// Tooltips: GTK shows a widget's tooltip text itself; a control may have several widgets that
// show the same text (every button of a radio group).
#include "kit/core/guard.h"
#include "kit/gtk/control.h"

namespace kit {

void Control::SetTooltip(const char* text) {
    tooltip_ = text ? text : "";
    RefreshTooltip();
}

void Control::RefreshTooltip() {
    for (GtkWidget* target : TooltipTargets())
        gtk_widget_set_tooltip_text(target, tooltip_.empty() ? nullptr : tooltip_.c_str());
}

}  // namespace kit

extern "C" UI_API void uiControlSetTooltip(uiControl* c, const char* tooltip) noexcept {
    kit::Guard([&] {
        if (kit::Control* control = kit::From<kit::Control>(c)) control->SetTooltip(tooltip);
    });
}
