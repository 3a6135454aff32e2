#pragma once

#include <functional>
#include <string>

#include "kit/ui.h"

namespace nuvex {

// One message box of the window: a notice or an error, with its title and text.
struct WindowBox {
    enum class Kind { Message, Error };
    Kind kind;
    std::string title;
    std::string text;
};

// Where the window's boxes go, given the shown window they belong to. The program shows them
// as the kit's modal boxes; a test keeps them, so what the window would say can be checked
// without a dialog to close.
using BoxSink = std::function<void(uiWindow* parent, const WindowBox& box)>;

// The kit's boxes: uiMsgBox for a message, uiMsgBoxError for an error.
BoxSink KitBoxes();

}  // namespace nuvex
