#include "kit/gtk/button.h"

#include "kit/core/guard.h"
#include "kit/gtk/window.h"

namespace kit {

Node* backend::NewButton(const std::string& text) { return new Button(text); }

Button::Button(const std::string& text) {
    Adopt(gtk_button_new_with_label(text.c_str()));
    g_signal_connect(widget(), "clicked", G_CALLBACK(OnGtkClicked), this);
}

Button::~Button() {
    for (guint source : pending_) g_source_remove(source);
}

// The handler runs from the loop, after the click has returned: a click by assistive
// technology (AT-SPI's action) is a request the program answers only once the handler is
// done, and a handler that opens a box would keep the box unreadable until it closes.
void Button::OnGtkClicked(GtkButton*, gpointer self) noexcept {
    kit::Guard([&] {
        auto* button = static_cast<Button*>(self);
        button->pending_.push_back(g_idle_add_full(G_PRIORITY_DEFAULT, RunClick, self, nullptr));
    });
}

gboolean Button::RunClick(gpointer self) noexcept {
    // An event whose handling fails is dropped.
    kit::Guard([&] {
        auto* button = static_cast<Button*>(self);
        auto& pending = button->pending_;
        if (!pending.empty()) pending.erase(pending.begin());
        button->Click();
    });
    return G_SOURCE_REMOVE;
}

std::string Button::Text() const {
    const char* label = gtk_button_get_label(GTK_BUTTON(widget()));
    return label ? label : "";
}

void Button::SetText(const std::string& text) {
    gtk_button_set_label(GTK_BUTTON(widget()), text.c_str());
    // The caller may now run a long task without handling events; show the caption first.
    PaintNow(widget());
}

void Button::SetMinSize(int width, int height) {
    // GTK never makes a widget smaller than its size request, nor its natural size.
    gtk_widget_set_size_request(widget(), width, height);
}

void Button::SetDefaultLook(bool is_default) {
    GtkStyleContext* style = gtk_widget_get_style_context(widget());
    if (is_default)
        gtk_style_context_add_class(style, GTK_STYLE_CLASS_DEFAULT);
    else
        gtk_style_context_remove_class(style, GTK_STYLE_CLASS_DEFAULT);
}

}  // namespace kit
