// The base of every control of the GTK backend and the plumbing they share.
//
// The C interface's handle types are never defined: a uiControl* (or uiBox*, ...) is a pointer to
// one of the classes here, converted with From<T>() and Out(). Sizes are GTK's logical pixels,
// which at scale 1 are the interface's 1/96 inch, so they go through unconverted.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "kit/ui.h"

namespace kit {

struct Size {
    int w = 0;
    int h = 0;
};

class Window;

class Control {
  public:
    virtual ~Control();

    GtkWidget* widget() const { return widget_; }
    Control* parent() const { return parent_; }
    bool shown() const { return shown_; }
    bool enabled() const { return enabled_; }

    // The size the control needs, before any stretching: GTK's natural size unless the control
    // knows better.
    virtual Size Natural();
    // Gives the control its rectangle, in the coordinates GTK allocates its parent in.
    virtual void Place(int x, int y, int w, int h);
    virtual bool IsWindow() const { return false; }
    // Finishes a pending edit before the default button acts on the control's value.
    virtual void Commit() {}

    // Containers: taking a child out without destroying it.
    virtual void Detach(Control* child) { (void)child; }

    // The widgets that show the tooltip; a radio group has one per button.
    virtual std::vector<GtkWidget*> TooltipTargets() const { return {widget_}; }
    void SetTooltip(const char* text);
    void RefreshTooltip();

    virtual void SetShown(bool shown);
    virtual void SetEnabled(bool enabled);
    // Called by a container when it takes the control in or lets it go.
    void AttachTo(Control* parent);
    void DetachFromParent();

  protected:
    Control() = default;
    // Takes the widget over: the control holds its own reference, so taking the widget out of a
    // container never destroys it. Its expansion is set, not computed from its children, so only
    // the kit's stretchy and expand flags decide who takes spare room.
    void Adopt(GtkWidget* widget);
    void SetShownFlag(bool shown) { shown_ = shown; }

  private:
    GtkWidget* widget_ = nullptr;
    Control* parent_ = nullptr;
    bool shown_ = true;
    bool enabled_ = true;
    std::string tooltip_;
};

// The control that owns a widget, or null.
Control* ControlOf(GtkWidget* widget);
// The window that shows the control, or null when it is not in one.
Window* WindowOf(Control* c);
// Lays out the window that shows the control again, after its needs changed.
void Relayout(Control* c);
// GTK's natural size of a widget.
Size NaturalOf(GtkWidget* widget);

template <class T>
T* From(void* handle) {
    return static_cast<T*>(reinterpret_cast<Control*>(handle));
}
template <class H>
H* Out(Control* c) {
    return reinterpret_cast<H*>(c);
}

}  // namespace kit
