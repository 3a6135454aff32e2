// GTK's open dialogs for a file (with the caller's file types, in order) or a folder.
#include <string>

#include "kit/front/backend.h"
#include "kit/gtk/text.h"
#include "kit/gtk/window.h"

namespace kit {

namespace {

// The Open button's answer. Not one of GTK's own accepting answers: on those the dialog acts
// first, and a folder dialog given the name of a folder that does not exist makes it.
constexpr int kOpenResponse = 1;

// Patterns mean what they mean on Windows, where definitions are often written: "*.*" is every
// file, with or without a dot, and letters match in either case.
std::string PatternOf(const char* pattern) {
    std::string in = pattern;
    if (in == "*.*") return "*";
    std::string out;
    for (char c : in) {
        char lower = g_ascii_tolower(c), upper = g_ascii_toupper(c);
        if (lower == upper) {
            out += c;
        } else {
            out += '[';
            out += lower;
            out += upper;
            out += ']';
        }
    }
    return out;
}

void AddFilters(GtkFileChooser* chooser, const FileRequest& request) {
    for (size_t i = 0; i < request.filters.size(); ++i) {
        const FileFilter& f = request.filters[i];
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, f.name.c_str());
        for (const std::string& pattern : f.patterns)
            gtk_file_filter_add_pattern(filter, PatternOf(pattern.c_str()).c_str());
        gtk_file_chooser_add_filter(chooser, filter);  // takes the filter
        if (i == 0) gtk_file_chooser_set_filter(chooser, filter);
    }
}

void SetStart(GtkFileChooser* chooser, const FileRequest& request) {
    // Without a start folder GTK opens on its recently used files, which are rarely the
    // program's: start in the working folder instead.
    gchar* folder = !request.folder.empty() ? g_filename_from_utf8(request.folder.c_str(), -1,
                                                                   nullptr, nullptr, nullptr)
                                            : g_get_current_dir();
    if (!folder) return;
    gtk_file_chooser_set_current_folder(chooser, folder);
    if (!request.name.empty()) {
        // The open dialog has no name field: the named file is picked in the list instead.
        gchar* name = g_filename_from_utf8(request.name.c_str(), -1, nullptr, nullptr, nullptr);
        gchar* path = name ? g_build_filename(folder, name, nullptr) : nullptr;
        if (path) gtk_file_chooser_select_filename(chooser, path);
        g_free(path);
        g_free(name);
    }
    g_free(folder);
}

// An open dialog picks what is there: a folder dialog an existing folder, a file dialog an
// existing file.
bool Exists(const gchar* filename, bool folder) {
    if (!filename || !g_file_test(filename, G_FILE_TEST_EXISTS)) return false;
    return g_file_test(filename, G_FILE_TEST_IS_DIR) == (folder ? TRUE : FALSE);
}

}  // namespace

std::string backend::OpenDialog(Node* owner, const FileRequest& request) {
    bool folders = request.folders;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        folders ? "Select Folder" : "Open",
        owner ? GTK_WINDOW(static_cast<Window*>(owner)->widget()) : nullptr,
        folders ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
        GTK_RESPONSE_CANCEL, "_Open", kOpenResponse, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER_ON_PARENT);
    gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), kOpenResponse);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_file_chooser_set_create_folders(chooser, FALSE);
    if (!folders) AddFilters(chooser, request);
    SetStart(chooser, request);
    // Held across the run: destroying the owner destroys the dialog inside it.
    g_object_ref(dialog);
    std::string out;
    // A name of nothing that exists keeps the dialog open, as the Windows dialog does.
    while (out.empty() && gtk_dialog_run(GTK_DIALOG(dialog)) == kOpenResponse) {
        gchar* filename = gtk_file_chooser_get_filename(chooser);
        if (!folders && filename && g_file_test(filename, G_FILE_TEST_IS_DIR)) {
            // Open on a folder of a file dialog goes into it.
            gtk_file_chooser_set_current_folder(chooser, filename);
        } else if (Exists(filename, folders)) {
            out = FilenameToUtf8(filename);
        }
        g_free(filename);
    }
    gtk_widget_destroy(dialog);
    g_object_unref(dialog);
    return out;
}

}  // namespace kit
