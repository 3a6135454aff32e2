// Labels: static text starting at the left, in the theme's colour or the caller's.
#include <cmath>

#include "kit/core/guard.h"
#include "kit/gtk/control.h"

namespace kit {

namespace {

guint16 Channel(double v) {
    if (std::isnan(v)) v = 0.0;
    v = v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
    return static_cast<guint16>(std::lround(v * 65535.0));
}

}  // namespace

class Label : public Control {
  public:
    explicit Label(const char* text) {
        GtkWidget* w = gtk_label_new(text ? text : "");
        gtk_label_set_xalign(GTK_LABEL(w), 0.0f);
        Adopt(w);
    }

    void SetText(const char* text) { gtk_label_set_text(GTK_LABEL(widget()), text ? text : ""); }

    void SetColor(double r, double g, double b) {
        // An attribute of the text rather than a style, so no theme rule can override it.
        PangoAttrList* list = pango_attr_list_new();
        pango_attr_list_insert(list, pango_attr_foreground_new(Channel(r), Channel(g), Channel(b)));
        gtk_label_set_attributes(GTK_LABEL(widget()), list);
        pango_attr_list_unref(list);
    }
};

}  // namespace kit

using kit::From;
using kit::Label;

extern "C" {

UI_API uiLabel* uiNewLabel(const char* text) noexcept {
    return kit::Guard<uiLabel*>(nullptr,
                                [&]() -> uiLabel* { return kit::Out<uiLabel>(new Label(text)); });
}

UI_API void uiLabelSetText(uiLabel* l, const char* text) noexcept {
    kit::Guard([&] {
        if (Label* label = From<Label>(l)) label->SetText(text);
    });
}

UI_API void uiLabelSetTextColor(uiLabel* l, double r, double g, double b) noexcept {
    kit::Guard([&] {
        if (Label* label = From<Label>(l)) label->SetColor(r, g, b);
    });
}

}  // extern "C"
