#include "kit/gtk/loop.h"

#include <gtk/gtk.h>

#include <clocale>
#include <string>

#include "kit/core/guard.h"
#include "kit/gtk/gtk_loader.h"
#include "kit/gtk/text.h"
#include "kit/ui.h"

namespace kit {

namespace {

// What uiInit returns when even its error text cannot be made; uiFreeInitError knows it.
const char kInitFailed[] = "not enough memory to start the GUI kit";

bool g_started = false;
bool g_quit = false;
int (*g_should_quit)(void*) = nullptr;
void* g_should_quit_data = nullptr;

const char* Start() {
    if (nuvexLoadGtk) {
        if (const char* error = nuvexLoadGtk()) return CopyOut(error);
    }
    if (!gtk_init_check(nullptr, nullptr)) return CopyOut("cannot open the display");
    // GTK takes the user's locale; numbers the kit shows and reads keep "." as their separator.
    std::setlocale(LC_NUMERIC, "C");
    g_started = true;
    return nullptr;
}

}  // namespace

bool AskShouldQuit() { return !g_should_quit || g_should_quit(g_should_quit_data) != 0; }

}  // namespace kit

extern "C" {

UI_API const char* uiInit(uiInitOptions* options) noexcept {
    return kit::Guard<const char*>(kit::kInitFailed, [&]() -> const char* {
        (void)options;
        if (kit::g_started) return nullptr;
        return kit::Start();
    });
}

UI_API void uiFreeInitError(const char* err) noexcept {
    kit::Guard([&] {
        if (err != kit::kInitFailed) uiFreeText(const_cast<char*>(err));
    });
}

UI_API int uiMainStep(int wait) noexcept {
    return kit::Guard<int>(1, [&]() -> int {
        if (kit::g_quit) return 0;
        gtk_main_iteration_do(wait ? TRUE : FALSE);
        return kit::g_quit ? 0 : 1;
    });
}

UI_API void uiQuit(void) noexcept {
    kit::Guard([&] {
        if (kit::g_quit) return;
        kit::g_quit = true;
        // A step blocked in its wait returns now.
        g_main_context_wakeup(nullptr);
    });
}

UI_API void uiOnShouldQuit(int (*f)(void*), void* data) noexcept {
    kit::Guard([&] {
        kit::g_should_quit = f;
        kit::g_should_quit_data = data;
    });
}

}  // extern "C"
