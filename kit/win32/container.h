// What boxes and grids share: a native container window that owns its children.
#pragma once

#include <vector>

#include "kit/win32/control.h"

namespace kit {

class Container : public Control {
  public:
    ~Container() override;
    void Children(std::vector<Control*>& out) const override;
    void Detach(Control* child) override;
    void Made() override;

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
