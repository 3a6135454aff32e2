// Modal message boxes with an OK button, and questions with Yes and No, kept above their owner
// and closed with it.
#include "kit/front/backend.h"
#include "kit/gtk/window.h"

namespace kit {

namespace {

gint RunBox(Node* owner, const std::string& title, const std::string& text, GtkMessageType type,
            GtkButtonsType buttons) {
    GtkWindow* transient = owner ? GTK_WINDOW(static_cast<Window*>(owner)->widget()) : nullptr;
    GtkWidget* dialog = gtk_message_dialog_new(
        transient, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        type, buttons, "%s", text.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER_ON_PARENT);
    // Held across the run: destroying the owner destroys the box inside it.
    g_object_ref(dialog);
    gint response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    g_object_unref(dialog);
    return response;
}

}  // namespace

void backend::ShowMessage(Node* owner, const std::string& title, const std::string& text,
                          bool error) {
    RunBox(owner, title, text, error ? GTK_MESSAGE_ERROR : GTK_MESSAGE_INFO, GTK_BUTTONS_OK);
}

bool backend::AskQuestion(Node* owner, const std::string& title, const std::string& question) {
    return RunBox(owner, title, question, GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO) ==
           GTK_RESPONSE_YES;
}

}  // namespace kit
