// Progress bars: the front keeps the value, clamped, or -1 for activity.
#include "kit/core/guard.h"
#include "kit/front/backend.h"
#include "kit/front/handle.h"

using kit::PartOf;
using kit::ProgressBarPart;

extern "C" {

// Creates progress bars for C callers and sets or reads their value. A handle is resolved through
// PartOf on every use; when that yields no bar, setting does nothing and reading gives 0.
UI_API uiProgressBar* uiNewProgressBar(void) noexcept {
    return kit::Guard<uiProgressBar*>(nullptr, [&]() -> uiProgressBar* {
        return kit::HandleOf<uiProgressBar>(kit::backend::NewProgressBar());
    });
}

UI_API void uiProgressBarSetValue(uiProgressBar* p, int value) noexcept {
    kit::Guard([&] {
        ProgressBarPart* bar = PartOf<ProgressBarPart>(p);
        if (!bar) return;
        // -1 must skip the clamp, which would turn it into 0. So -1 stays -1, -2 becomes 0 and 140
        // becomes 100.
        if (value != -1) value = value < 0 ? 0 : (value > 100 ? 100 : value);
        // Compared after clamping: 140 on a bar already at 100 sets nothing.
        if (value != bar->value()) bar->SetValue(value);
    });
}

UI_API int uiProgressBarValue(uiProgressBar* p) noexcept {
    return kit::Guard<int>(0, [&]() -> int {
        ProgressBarPart* bar = PartOf<ProgressBarPart>(p);
        return bar ? bar->value() : 0;
    });
}

}  // extern "C"
