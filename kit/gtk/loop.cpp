// GTK's start and one turn of its main loop.
#include <gtk/gtk.h>

#include <clocale>
#include <string>

#include "kit/front/backend.h"
#include "kit/gtk/gtk_loader.h"

namespace kit {

namespace backend {

bool Start(std::string* error) {
    if (nuvexLoadGtk) {
        if (const char* failure = nuvexLoadGtk()) {
            *error = failure;
            return false;
        }
    }
    if (!gtk_init_check(nullptr, nullptr)) {
        *error = "cannot open the display";
        return false;
    }
    // GTK takes the user's locale; numbers the kit shows and reads keep "." as their separator.
    std::setlocale(LC_NUMERIC, "C");
    return true;
}

bool Step(bool wait) {
    gtk_main_iteration_do(wait ? TRUE : FALSE);
    return true;
}

void WakeUp() { g_main_context_wakeup(nullptr); }

}  // namespace backend

}  // namespace kit
