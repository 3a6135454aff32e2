// Modal message boxes with an OK button, kept above their owner and closed with it.
#include "kit/core/guard.h"
#include "kit/gtk/window.h"

namespace kit {

namespace {

void Box(uiWindow* parent, const char* title, const char* description, GtkMessageType type) {
    Window* owner = From<Window>(parent);
    GtkWindow* transient = owner ? GTK_WINDOW(owner->widget()) : nullptr;
    GtkWidget* dialog = gtk_message_dialog_new(
        transient, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        type, GTK_BUTTONS_OK, "%s", description ? description : "");
    gtk_window_set_title(GTK_WINDOW(dialog), title ? title : "");
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER_ON_PARENT);
    // Held across the run: destroying the owner destroys the box inside it.
    g_object_ref(dialog);
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    g_object_unref(dialog);
}

}  // namespace

}  // namespace kit

extern "C" {

UI_API void uiMsgBox(uiWindow* parent, const char* title, const char* description) noexcept {
    kit::Guard([&] { kit::Box(parent, title, description, GTK_MESSAGE_INFO); });
}

UI_API void uiMsgBoxError(uiWindow* parent, const char* title, const char* description) noexcept {
    kit::Guard([&] { kit::Box(parent, title, description, GTK_MESSAGE_ERROR); });
}

}  // extern "C"
