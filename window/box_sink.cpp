/*
 * Turns each box handed over by the window into a kit dialog, with a separate call for errors.
 */
#include "window/box_sink.h"

namespace nuvex {

BoxSink KitBoxes() {
    return [](uiWindow* parent, const WindowBox& box) {
        if (box.kind == WindowBox::Kind::Error) {
            uiMsgBoxError(parent, box.title.c_str(), box.text.c_str());
        } else {
            uiMsgBox(parent, box.title.c_str(), box.text.c_str());
        }
    };
}

}  // namespace nuvex
