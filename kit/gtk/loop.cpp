// GTK's start and one turn of its main loop.
#include <gtk/gtk.h>

#include <clocale>
#include <string>

#include "kit/front/backend.h"
#include "kit/gtk/gtk_loader.h"

namespace kit {

namespace {

// GDK looks for OpenGL on every X display it opens, loading the driver and asking it about every
// visual: a good part of the start, for GL contexts the kit never makes. Unless the user chose
// otherwise, GDK is told to leave GL alone, for its own start only: the commands the window runs
// get the environment as it was.
class WithoutGl {
  public:
    WithoutGl() : chosen_(g_getenv(kGlVariable) != nullptr) {
        if (!chosen_) g_setenv(kGlVariable, "disable", TRUE);
    }
    ~WithoutGl() {
        if (!chosen_) g_unsetenv(kGlVariable);
    }
    WithoutGl(const WithoutGl&) = delete;
    WithoutGl& operator=(const WithoutGl&) = delete;

  private:
    static constexpr const char* kGlVariable = "GDK_GL";
    bool chosen_;
};

}  // namespace

namespace backend {

bool Start(std::string* error) {
    if (nuvexLoadGtk) {
        if (const char* failure = nuvexLoadGtk()) {
            *error = failure;
            return false;
        }
    }
    bool opened = false;
    {
        WithoutGl without_gl;
        opened = gtk_init_check(nullptr, nullptr);
    }
    if (!opened) {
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
