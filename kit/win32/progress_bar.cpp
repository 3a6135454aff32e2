// Progress bars: the common controls' bar, with its marquee style while it shows activity.
#include <windows.h>
// The Windows headers below need the types that windows.h declares.
#include <commctrl.h>

#include "kit/front/backend.h"
#include "kit/win32/control.h"

namespace kit {

namespace {

constexpr UINT kMarqueeMs = 30;

}  // namespace

class ProgressBar : public Control, public ProgressBarPart {
  public:
    ProgressBar() { CreateNativeLater(PROGRESS_CLASSW, L"", 0); }

    void Made() override { ShowValue(); }

    Size Natural(const Metrics& m) override { return Size{m.Px(200), m.DluY(8)}; }

  protected:
    void ShowValue() override {
        if (!made()) return;
        HWND h = hwnd();
        const LONG_PTR style = GetWindowLongPtrW(h, GWL_STYLE);
        const bool marquee = value_ < 0;
        if (marquee != ((style & PBS_MARQUEE) != 0)) {
            SetWindowLongPtrW(h, GWL_STYLE, marquee ? style | PBS_MARQUEE : style & ~PBS_MARQUEE);
        }
        SendMessageW(h, PBM_SETMARQUEE, marquee ? TRUE : FALSE, kMarqueeMs);
        if (!marquee) {
            SendMessageW(h, PBM_SETRANGE32, 0, 100);
            SendMessageW(h, PBM_SETPOS, value_, 0);
        }
    }
};

Node* backend::NewProgressBar() { return new ProgressBar(); }

}  // namespace kit
