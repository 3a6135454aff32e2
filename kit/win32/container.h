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
    void Children(std::vector<Control*>& out) const override;
    void Detach(Control* child) override;

  protected:
    Container();
    // Takes child in as the last one; false when it cannot be (null, a window, itself).
    bool Take(Control* child);
    // The position of child in append order, or -1.
    int IndexOf(const Control* child) const;
    virtual void Forget(int index) = 0;
    const std::vector<Control*>& children() const { return children_; }

  private:
    std::vector<Control*> children_;
};

}  // namespace kit
