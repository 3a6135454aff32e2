// The control tree as kit/ui.h describes it: which container holds which control, and each
// control's own shown and enabled state, tooltip and accessible description. A backend's controls
// derive from Node and follow each change through the hooks below; the kit's C functions
// (kit/front/) check their arguments before they change anything here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

class Node {
  public:
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Node* parent() const { return parent_; }
    const std::vector<Node*>& children() const { return children_; }
    bool shown() const { return shown_; }
    bool enabled() const { return enabled_; }
    const std::string& tooltip() const { return tooltip_; }
    const std::string& description() const { return description_; }
    virtual bool IsWindow() const { return false; }

    // A container takes any control but a window, itself and the containers that hold it.
    bool CanTake(const Node* child) const;
    // Takes child in as the last one, out of its old container first; false when CanTake says no.
    bool Take(Node* child);
    // Out of its container (the control is not destroyed); nothing when it is in none.
    void DetachFromParent();

    void SetShown(bool shown);
    void SetEnabled(bool enabled);
    void SetTooltip(const std::string& text);
    // What assistive technology says of the control after its name; nothing when unchanged.
    void SetDescription(const std::string& text);

    // The backend's own handle of the control (a widget or a native window), 0 when it has none.
    virtual uintptr_t NativeHandle() { return 0; }
    // Paints the control and everything in it at once.
    virtual void Redraw() {}
    // Gives the control the keyboard focus (see uiControlFocus); nothing for controls that take
    // none.
    virtual void TakeFocus() {}

  protected:
    explicit Node(bool shown = true) : shown_(shown) {}
    // Destroys the children; a container calls it while its own native parts still exist.
    void DestroyChildren();

    // Called after the flag changed; a window hears every call to SetShown, as showing a shown
    // window brings it up to date.
    virtual void ShownChanged() {}
    virtual void EnabledChanged(bool was_enabled) { (void)was_enabled; }
    virtual void TooltipChanged() {}
    virtual void DescriptionChanged() {}
    // The control went into parent().
    virtual void Attached() {}
    // The control left old_parent.
    virtual void Detached(Node* old_parent) { (void)old_parent; }
    // A child that stood at index left this container.
    virtual void Removed(Node* child, size_t index) {
        (void)child;
        (void)index;
    }

  private:
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool shown_;
    bool enabled_ = true;
    std::string tooltip_;
    std::string description_;
};

// The node behind a handle of kit/ui.h, as the class the caller knows it to be.
template <class T = Node>
T* From(void* handle) {
    return static_cast<T*>(static_cast<Node*>(handle));
}

}  // namespace kit
