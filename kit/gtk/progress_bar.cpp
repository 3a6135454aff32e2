// Progress bars: a GtkProgressBar, pulsed by a timer while it shows activity.
#include "kit/front/backend.h"
#include "kit/gtk/control.h"

namespace kit {

namespace {

constexpr guint kPulseMs = 100;
// What a pulsing bar tells a screen reader, which would read its stale fraction otherwise.
constexpr char kBusyDescription[] = "Busy";

}  // namespace

class ProgressBar : public Control, public ProgressBarPart {
  public:
    ProgressBar() {
        Adopt(gtk_progress_bar_new());
        gtk_progress_bar_set_pulse_step(GTK_PROGRESS_BAR(widget()), 0.1);
    }

    // The timer holds a bare pointer to this object, so it must not outlive it.
    ~ProgressBar() override { StopPulse(); }

  protected:
    void ShowValue() override {
        TellBusy(value_ < 0);
        if (value_ < 0) {
            if (!pulse_) pulse_ = g_timeout_add(kPulseMs, OnPulse, this);
            gtk_progress_bar_pulse(GTK_PROGRESS_BAR(widget()));
            return;
        }
        StopPulse();
        gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(widget()), value_ / 100.0);
    }

  private:
    void TellBusy(bool busy) {
        if (AtkObject* a = gtk_widget_get_accessible(widget()))
            atk_object_set_description(a, busy ? kBusyDescription : description().c_str());
    }

    // GLib's source ids are never 0, so 0 stands for no timer and lets ShowValue start a new one.
    void StopPulse() {
        if (pulse_) g_source_remove(pulse_);
        pulse_ = 0;
    }

    static gboolean OnPulse(gpointer self) noexcept {
        gtk_progress_bar_pulse(GTK_PROGRESS_BAR(static_cast<ProgressBar*>(self)->widget()));
        return G_SOURCE_CONTINUE;
    }

    guint pulse_ = 0;
};

Node* backend::NewProgressBar() { return new ProgressBar(); }

}  // namespace kit
