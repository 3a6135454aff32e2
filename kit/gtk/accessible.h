// What assistive technology reads of a control beyond what GTK gives it by itself.
#pragma once

#include "kit/gtk/control.h"

namespace kit {

// The label is the caption of field: it names it and each is related to the other.
void NameBy(Control* label, Control* field);
// The label explains the other control's state, for as long as both exist.
void DescribeBy(Control* label, Control* other);

}  // namespace kit
