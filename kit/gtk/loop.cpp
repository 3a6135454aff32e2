// GTK's start and one turn of its main loop.
#include <dlfcn.h>
#include <gtk/gtk.h>

#include <clocale>
#include <string>
#include <system_error>
#include <thread>

#include "kit/core/guard.h"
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

// Pango reads the font configuration on a thread of its own, started only when GTK first asks it
// for a font; the first label measured then waits for it, a good part of a small window's start.
// Reading it here, beside the loading of GTK and the opening of the display, leaves Pango nothing
// to wait for: the configuration is made once per process, by whichever thread comes first.
class FontConfigurationReading {
  public:
    FontConfigurationReading() {
        try {
            reader_ = std::thread(Read);
        } catch (const std::system_error&) {
            // No thread to spare: Pango reads it as it always does.
        }
    }
    ~FontConfigurationReading() {
        if (reader_.joinable()) reader_.join();
    }
    FontConfigurationReading(const FontConfigurationReading&) = delete;
    FontConfigurationReading& operator=(const FontConfigurationReading&) = delete;

  private:
    static void Read() noexcept {
        // Loaded with GTK in any case: the handle stays open for the process.
        void* fontconfig = dlopen("libfontconfig.so.1", RTLD_LAZY);
        if (!fontconfig) return;
        using Init = int (*)();
        if (auto init = reinterpret_cast<Init>(dlsym(fontconfig, "FcInit"))) init();
    }

    std::thread reader_;
};

gboolean OnTimer(gpointer id) noexcept {
    // A tick whose handling fails is dropped; the timer goes on.
    return Guard<gboolean>(G_SOURCE_CONTINUE, [&]() -> gboolean {
        return TimerTick(GPOINTER_TO_INT(id)) ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
    });
}

}  // namespace

namespace backend {

bool Start(std::string* error) {
    FontConfigurationReading fonts;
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

bool Pending() { return gtk_events_pending() != FALSE; }

void WakeUp() { g_main_context_wakeup(nullptr); }

uintptr_t StartTimer(int id, int ms) {
    return g_timeout_add(static_cast<guint>(ms), OnTimer, GINT_TO_POINTER(id));
}

void StopTimer(uintptr_t handle) {
    // A timer that ended by itself has left the context already.
    if (GSource* source = g_main_context_find_source_by_id(nullptr, static_cast<guint>(handle)))
        g_source_destroy(source);
}

}  // namespace backend

}  // namespace kit
