// The natural size of a check box or radio button with its caption.
#pragma once

#include <string>

#include "kit/win32/metrics.h"

namespace kit {

Size ChoiceSize(const Metrics& m, const std::wstring& caption);

}  // namespace kit
