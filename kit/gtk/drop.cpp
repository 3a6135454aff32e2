/*
 * Switches a widget between accepting dropped files and dragged text, and turns a file drop into
 * UTF-8 paths. Each switch replaces the widget's former drop setup.
 */
#include "kit/gtk/drop.h"

#include "kit/gtk/text.h"

namespace kit {

void SetFileDropTarget(GtkWidget* widget, bool accept) {
    if (accept) {
        static const GtkTargetEntry uri_list[] = {
            {const_cast<gchar*>("text/uri-list"), 0, kUriListInfo}};
        gtk_drag_dest_set(widget, GTK_DEST_DEFAULT_ALL, uri_list, 1, GDK_ACTION_COPY);
        return;
    }
    // What a text field takes on its own: dragged text.
    gtk_drag_dest_set(widget, GTK_DEST_DEFAULT_HIGHLIGHT, nullptr, 0,
                      static_cast<GdkDragAction>(GDK_ACTION_COPY | GDK_ACTION_MOVE));
    gtk_drag_dest_add_text_targets(widget);
}

std::vector<std::string> DroppedPaths(GtkSelectionData* data) {
    std::vector<std::string> paths;
    gchar** uris = data ? gtk_selection_data_get_uris(data) : nullptr;
    // A null selection or one without URIs skips the loop and gives an empty list.
    for (gchar** u = uris; u && *u; ++u) {
        gchar* filename = g_filename_from_uri(*u, nullptr, nullptr);
        // URIs that name no local file, such as a web address, convert to null and are passed
        // over; the rest still count.
        if (!filename) continue;
        std::string utf8 = FilenameToUtf8(filename);
        g_free(filename);
        if (!utf8.empty()) paths.push_back(utf8);
    }
    g_strfreev(uris);
    return paths;
}

}  // namespace kit
