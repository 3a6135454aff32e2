// Spinboxes over doubles: a GtkSpinButton for the field and its arrows, with the number itself
// kept by SpinValue, so bounds, places, steps and wrap follow the kit's rules rather than GTK's
// (GTK wraps only from the bound itself, ignores steps below 1e-10, and formats and parses by
// its own rules).
//
// GTK's adjustment only tells the direction: it rests at 0 within [-1, 1], every arrow press,
// key or wheel turn moves it to 1 or -1, which is taken as one step of SpinValue before the
// adjustment goes back to 0. The field always shows SpinValue's text.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "kit/core/guard.h"
#include "kit/core/spin_value.h"
#include "kit/front/backend.h"
#include "kit/gtk/control.h"

namespace kit {

class Spinbox : public Control, public SpinboxPart {
  public:
    Spinbox(double min, double max, int precision, double step, bool wrap)
        : SpinboxPart(min, max, precision, step, wrap) {
        GtkAdjustment* adjustment = gtk_adjustment_new(0.0, -1.0, 1.0, 1.0, 1.0, 0.0);
        GtkWidget* w = gtk_spin_button_new(adjustment, 1.0, 0);
        gtk_spin_button_set_numeric(GTK_SPIN_BUTTON(w), FALSE);
        gtk_spin_button_set_update_policy(GTK_SPIN_BUTTON(w), GTK_UPDATE_ALWAYS);
        gtk_entry_set_width_chars(GTK_ENTRY(w), WidestText());
        Adopt(w);
        g_signal_connect(w, "input", G_CALLBACK(OnInput), this);
        g_signal_connect(w, "output", G_CALLBACK(OnOutput), this);
        g_signal_connect(w, "value-changed", G_CALLBACK(OnValueChanged), this);
        g_signal_connect(w, "change-value", G_CALLBACK(OnChangeValue), this);
        // Typing and steps alike end in a new text, which is the value the program reads.
        g_signal_connect(w, "changed", G_CALLBACK(OnTextChanged), this);
        ShowValue();
    }

    void Commit() override { gtk_spin_button_update(GTK_SPIN_BUTTON(widget())); }

    std::string Text() const override { return gtk_entry_get_text(GTK_ENTRY(widget())); }

  protected:
    // Puts GTK's value and text in line with SpinValue's.
    void ShowValue() override {
        ++quiet_;
        gtk_spin_button_set_value(GTK_SPIN_BUTTON(widget()), 0.0);
        gtk_entry_set_text(GTK_ENTRY(widget()), value_.Text().c_str());
        --quiet_;
    }

  private:
    // The field is wide enough for both bounds.
    int WidestText() const {
        SpinValue probe = value_;
        probe.Set(-std::numeric_limits<double>::infinity());
        size_t low = probe.Text().size();
        probe.Set(std::numeric_limits<double>::infinity());
        return static_cast<int>(std::min<size_t>(std::max(low, probe.Text().size()), 40));
    }

    static gint OnInput(GtkSpinButton* w, gdouble* new_value, gpointer self) noexcept {
        // An event whose handling fails is dropped.
        return kit::Guard<gint>(FALSE, [&]() -> gint {
            auto* s = static_cast<Spinbox*>(self);
            // Text that is no number leaves the value as it was; either way the field shows it.
            s->value_.Parse(gtk_entry_get_text(GTK_ENTRY(w)));
            *new_value = gtk_spin_button_get_value(w);
            return TRUE;
        });
    }

    static gboolean OnOutput(GtkSpinButton* w, gpointer self) noexcept {
        // An event whose handling fails is dropped.
        return kit::Guard<gboolean>(FALSE, [&]() -> gboolean {
            auto* s = static_cast<Spinbox*>(self);
            gtk_entry_set_text(GTK_ENTRY(w), s->value_.Text().c_str());
            return TRUE;
        });
    }

    static void OnValueChanged(GtkSpinButton* w, gpointer self) noexcept {
        // An event whose handling fails is dropped.
        kit::Guard([&] {
            auto* s = static_cast<Spinbox*>(self);
            if (s->quiet_) return;
            double now = gtk_spin_button_get_value(w);
            if (now == 0.0) return;
            s->value_.Step(now > 0.0 ? 1 : -1);
            s->ShowValue();
        });
    }

    // Home and End go to the bounds themselves rather than one step.
    static void OnChangeValue(GtkSpinButton* w, GtkScrollType scroll, gpointer self) noexcept {
        // An event whose handling fails is dropped.
        kit::Guard([&] {
            if (scroll != GTK_SCROLL_START && scroll != GTK_SCROLL_END) return;
            g_signal_stop_emission_by_name(w, "change-value");
            auto* s = static_cast<Spinbox*>(self);
            double inf = std::numeric_limits<double>::infinity();
            s->value_.Set(scroll == GTK_SCROLL_END ? inf : -inf);
            s->ShowValue();
        });
    }

    static void OnTextChanged(GtkEditable*, gpointer self) noexcept {
        // An event whose handling fails is dropped.
        kit::Guard([&] { static_cast<Spinbox*>(self)->Changed(); });
    }

    int quiet_ = 0;
};

Node* backend::NewSpinbox(double min, double max, int precision, double step, bool wrap) {
    return new Spinbox(min, max, precision, step, wrap);
}

}  // namespace kit
