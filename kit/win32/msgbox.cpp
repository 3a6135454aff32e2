// Message boxes and Yes/No questions, modal to the window that owns them.
#include "kit/front/backend.h"
#include "kit/win32/text.h"
#include "kit/win32/window.h"

namespace kit {

void backend::ShowMessage(Node* owner, const std::string& title, const std::string& text,
                          bool error) {
    // The cast is unchecked, so a non-null owner must be a Window; a null owner gives a box that
    // blocks no window.
    HWND parent = owner ? static_cast<Window*>(owner)->hwnd() : nullptr;
    MessageBoxW(parent, Widen(text.c_str()).c_str(), Widen(title.c_str()).c_str(),
                MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

bool backend::AskQuestion(Node* owner, const std::string& title, const std::string& question) {
    HWND parent = owner ? static_cast<Window*>(owner)->hwnd() : nullptr;
    // The call returns once the box is closed. Only Yes gives true: No gives false, and so does a
    // box that could not be shown, which returns 0.
    return MessageBoxW(parent, Widen(question.c_str()).c_str(), Widen(title.c_str()).c_str(),
                       MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace kit
