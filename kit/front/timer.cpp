// Timers: the handlers and their ids are kept here, the platform's timers in the backend.
#include <algorithm>
#include <limits>
#include <map>

#include "kit/core/guard.h"
#include "kit/front/backend.h"

namespace kit {

namespace {

struct Timer {
    int (*f)(void*);
    void* data;
    uintptr_t handle;
};

std::map<int, Timer>& Timers() {
    static std::map<int, Timer> timers;
    return timers;
}

int NextId() {
    static int last = 0;
    // Ids are never reused while a timer holds one, even after the count wraps.
    do {
        last = last == std::numeric_limits<int>::max() ? 1 : last + 1;
    } while (Timers().count(last) != 0);
    return last;
}

}  // namespace

bool TimerTick(int id) {
    auto found = Timers().find(id);
    if (found == Timers().end()) return false;
    const Timer timer = found->second;
    // The handler may stop this timer or others, and start new ones.
    const bool again = timer.f(timer.data) != 0;
    found = Timers().find(id);
    if (found == Timers().end()) return false;
    if (!again) Timers().erase(found);
    return again;
}

}  // namespace kit

extern "C" {

UI_API int uiTimer(int milliseconds, int (*f)(void* data), void* data) noexcept {
    return kit::Guard<int>(0, [&]() -> int {
        if (!f) return 0;
        const int id = kit::NextId();
        kit::Timers()[id] = kit::Timer{f, data, 0};
        const uintptr_t handle = kit::backend::StartTimer(id, std::max(1, milliseconds));
        if (handle == 0) {
            kit::Timers().erase(id);
            return 0;
        }
        kit::Timers()[id].handle = handle;
        return id;
    });
}

UI_API void uiTimerStop(int id) noexcept {
    kit::Guard([&] {
        auto found = kit::Timers().find(id);
        if (found == kit::Timers().end()) return;
        const uintptr_t handle = found->second.handle;
        kit::Timers().erase(found);
        kit::backend::StopTimer(handle);
    });
}

}  // extern "C"
