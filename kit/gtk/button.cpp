#include "kit/gtk/button.h"

#include <algorithm>

#include "kit/core/guard.h"
#include "kit/gtk/text.h"
#include "kit/gtk/window.h"

namespace kit {

Button::Button(const char* text) {
    Adopt(gtk_button_new_with_label(text ? text : ""));
    g_signal_connect(widget(), "clicked", G_CALLBACK(OnGtkClicked), this);
}

Button::~Button() {
    for (guint source : pending_) g_source_remove(source);
    // A panel is often taken out of its window before it is destroyed, so ask every window.
    for (Window* w : AllWindows()) w->ForgetButton(this);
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

void Button::Click() {
    if (on_clicked_) on_clicked_(Out<uiButton>(this), data_);
}

void Button::SetText(const char* text) {
    gtk_button_set_label(GTK_BUTTON(widget()), text ? text : "");
    // The caller may now run a long task without handling events; show the caption first.
    PaintNow(widget());
}

void Button::OnClicked(void (*f)(uiButton*, void*), void* data) {
    on_clicked_ = f;
    data_ = data;
}

void Button::SetMinSize(int width, int height) {
    // GTK never makes a widget smaller than its size request, nor its natural size.
    gtk_widget_set_size_request(widget(), std::max(0, width), std::max(0, height));
}

void Button::SetDefaultLook(bool is_default) {
    GtkStyleContext* style = gtk_widget_get_style_context(widget());
    if (is_default)
        gtk_style_context_add_class(style, GTK_STYLE_CLASS_DEFAULT);
    else
        gtk_style_context_remove_class(style, GTK_STYLE_CLASS_DEFAULT);
}

}  // namespace kit

using kit::Button;
using kit::From;

extern "C" {

UI_API uiButton* uiNewButton(const char* text) noexcept {
    return kit::Guard<uiButton*>(
        nullptr, [&]() -> uiButton* { return kit::Out<uiButton>(new Button(text)); });
}

UI_API char* uiButtonText(uiButton* b) noexcept {
    return kit::Guard<char*>(nullptr, [&]() -> char* {
        Button* button = From<Button>(b);
        const char* label = button ? gtk_button_get_label(GTK_BUTTON(button->widget())) : nullptr;
        return kit::CopyOut(label ? label : "");
    });
}

UI_API void uiButtonSetText(uiButton* b, const char* text) noexcept {
    kit::Guard([&] {
        if (Button* button = From<Button>(b)) button->SetText(text);
    });
}

UI_API void uiButtonOnClicked(uiButton* b, void (*f)(uiButton*, void*), void* data) noexcept {
    kit::Guard([&] {
        if (Button* button = From<Button>(b)) button->OnClicked(f, data);
    });
}

UI_API void uiButtonSetMinSize(uiButton* b, int width, int height) noexcept {
    kit::Guard([&] {
        if (Button* button = From<Button>(b)) button->SetMinSize(width, height);
    });
}

}  // extern "C"
