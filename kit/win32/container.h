// What boxes and grids share: they own their children and place them, and have no native window
// of their own. Their children's native windows are children of the top-level window, so a panel
// costs no window per box, and Tab walks them in the order they were appended.
#pragma once

#include <vector>

#include "kit/win32/control.h"

namespace kit {

class Container : public Control {
  public:
    ~Container() override;

  protected:
    Container();
    void Removed(Node* child, size_t index) override;
    // The child that stood at index was taken out.
    virtual void Forget(size_t index) = 0;
    Control* child(size_t index) const { return static_cast<Control*>(children()[index]); }
};

}  // namespace kit
