// Starting the kit, its event loop and quitting.
#include <cstdlib>
#include <cstring>
#include <string>

#include "kit/core/guard.h"
#include "kit/core/loop_state.h"
#include "kit/front/backend.h"
#include "kit/front/handle.h"

namespace kit {

namespace {

// What uiInit answers when even its error text cannot be made; it is not on the heap.
const char kInitFailed[] = "not enough memory to start the GUI kit";

}  // namespace

// Uses malloc because uiFreeText and uiFreeInitError release with free. The extra byte holds the
// closing zero: "abc" takes 4 bytes.
char* CopyOut(const std::string& utf8) {
    char* out = static_cast<char*>(std::malloc(utf8.size() + 1));
    if (out) std::memcpy(out, utf8.c_str(), utf8.size() + 1);
    return out;
}

}  // namespace kit

using kit::Loop;

extern "C" {

UI_API const char* uiInit(uiInitOptions* options) noexcept {
    return kit::Guard<const char*>(kit::kInitFailed, [&]() -> const char* {
        (void)options;
        // Starting again after a success does nothing and reports success.
        if (Loop().started()) return nullptr;
        std::string error;
        if (!kit::backend::Start(&error)) {
            char* out = kit::CopyOut(error);
            return out ? out : kit::kInitFailed;
        }
        // Marked only once the backend has started, so a failed uiInit can be tried again.
        Loop().MarkStarted();
        return nullptr;
    });
}

UI_API void uiFreeInitError(const char* err) noexcept {
    kit::Guard([&] {
        // The fixed text was never allocated and must not reach free.
        if (err != kit::kInitFailed) std::free(const_cast<char*>(err));
    });
}

UI_API int uiMainStep(int wait) noexcept {
    return kit::Guard<int>(1, [&]() -> int {
        // Once quitting, no further event is handled.
        if (Loop().quitting()) return 0;
        if (!kit::backend::Step(wait != 0)) Loop().Quit();
        // Asked again after the step, because a handler run by it may have called uiQuit.
        return Loop().quitting() ? 0 : 1;
    });
}

UI_API int uiMainPending(void) noexcept {
    return kit::Guard<int>(
        0, [&]() -> int { return !Loop().quitting() && kit::backend::Pending() ? 1 : 0; });
}

UI_API void uiQuit(void) noexcept {
    kit::Guard([&] {
        // A step may be waiting for an event and would otherwise not notice the quit.
        if (Loop().Quit()) kit::backend::WakeUp();
    });
}

UI_API void uiOnShouldQuit(int (*f)(void*), void* data) noexcept {
    kit::Guard([&] { Loop().OnShouldQuit(f, data); });
}

UI_API void uiFreeText(char* text) noexcept {
    kit::Guard([&] { std::free(text); });
}

}  // extern "C"
