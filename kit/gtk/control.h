// The base of every control of the GTK backend and the plumbing they share.
//
// A handle of the C interface is the Node of one of the classes here (see From() in
// kit/core/node.h); the calls reach them through kit/front/. Sizes are GTK's logical pixels,
// which at scale 1 are the interface's 1/96 inch, so they go through unconverted.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "kit/core/node.h"
#include "kit/ui.h"

namespace kit {

struct Size {
    int w = 0;
    int h = 0;
};

class Window;

class Control : public Node {
  public:
    ~Control() override;

    GtkWidget* widget() const { return widget_; }
    Control* parent() const { return static_cast<Control*>(Node::parent()); }
    uintptr_t NativeHandle() override { return reinterpret_cast<uintptr_t>(widget_); }
    void Redraw() override;
    void TakeFocus() override;
    // The widget that takes the keyboard focus for the control: the control's own unless it
    // wraps the one that does.
    virtual GtkWidget* FocusWidget() const { return widget_; }

    // The size the control needs, before any stretching: GTK's natural size unless the control
    // knows better.
    virtual Size Natural();
    // Gives the control its rectangle, in the coordinates GTK allocates its parent in.
    virtual void Place(int x, int y, int w, int h);
    // Finishes a pending edit before the default button acts on the control's value.
    virtual void Commit() {}

    // The widgets that show the tooltip; a radio group has one per button.
    virtual std::vector<GtkWidget*> TooltipTargets() const { return {widget_}; }
    void RefreshTooltip();

  protected:
    explicit Control(bool shown = true) : Node(shown) {}
    void ShownChanged() override;
    void EnabledChanged(bool was_enabled) override;
    void TooltipChanged() override { RefreshTooltip(); }
    void DescriptionChanged() override;
    void Detached(Node* old_parent) override;
    // Takes the widget over: the control holds its own reference, so taking the widget out of a
    // container never destroys it. Its expansion is set, not computed from its children, so only
    // the kit's stretchy and expand flags decide who takes spare room.
    void Adopt(GtkWidget* widget);

  private:
    GtkWidget* widget_ = nullptr;
};

// The control that owns a widget, or null.
Control* ControlOf(GtkWidget* widget);
// The window that shows the control, or null when it is not in one.
Window* WindowOf(Control* c);
// Lays out the window that shows the control again, after its needs changed.
void Relayout(Control* c);
// GTK's natural size of a widget.
Size NaturalOf(GtkWidget* widget);

}  // namespace kit
