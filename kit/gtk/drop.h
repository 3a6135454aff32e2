// Files dropped from the desktop shell: the shell offers them as a text/uri-list.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace kit {

// The target number that data received through SetFileDropTarget carries.
constexpr guint kUriListInfo = 1;

// Makes the widget take file drops (accept) or gives it back the drops its class takes.
void SetFileDropTarget(GtkWidget* widget, bool accept);
// The local paths among the dropped URIs, UTF-8, in the order given; other URIs are left out.
std::vector<std::string> DroppedPaths(GtkSelectionData* data);

}  // namespace kit
