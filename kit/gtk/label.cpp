// Labels: static text starting at the left, in the theme's colour or the caller's.
#include <cmath>

#include "kit/front/backend.h"
#include "kit/gtk/accessible.h"
#include "kit/gtk/control.h"

namespace kit {

namespace {

guint16 Channel(double v) {
    if (std::isnan(v)) v = 0.0;
    v = v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
    return static_cast<guint16>(std::lround(v * 65535.0));
}

}  // namespace

class Label : public Control, public LabelPart {
  public:
    explicit Label(const std::string& text) {
        GtkWidget* w = gtk_label_new(text.c_str());
        gtk_label_set_xalign(GTK_LABEL(w), 0.0f);
        Adopt(w);
    }

    void SetText(const std::string& text) override {
        gtk_label_set_text(GTK_LABEL(widget()), text.c_str());
    }

    void SetTextColor(double r, double g, double b) override {
        // An attribute of the text rather than a style, so no theme rule can override it.
        PangoAttrList* list = pango_attr_list_new();
        pango_attr_list_insert(list, pango_attr_foreground_new(Channel(r), Channel(g), Channel(b)));
        gtk_label_set_attributes(GTK_LABEL(widget()), list);
        pango_attr_list_unref(list);
    }

    void Names(Node* control) override { NameBy(this, static_cast<Control*>(control)); }
    void Describes(Node* control) override { DescribeBy(this, static_cast<Control*>(control)); }
};

Node* backend::NewLabel(const std::string& text) { return new Label(text); }

}  // namespace kit
