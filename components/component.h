#pragma once

#include <rapidjson/document.h>

#include <string>

#include "kit/ui.h"
#include "validation/validator.h"

namespace nuvex {

// One element of a GuiEntry's "components": the facts every kind shares, and the three
// operations through which the window reads its command-line text and restores and stores its
// saved value. The plain Component is what static text and excluded or unknown kinds are: it
// contributes the empty text and saves nothing.
//
// Controls belong to the kit's control tree, which the window destroys as a whole; a component
// never destroys its controls.
class Component {
  public:
    // The common construction from a checked definition entry: label, id (the generated one when
    // the entry has none), add_quotes and the validator. Makes no control.
    explicit Component(const rapidjson::Value& entry);
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The component's contribution to the command, before quoting.
    virtual std::string ArgumentText() const;
    // Applies the value saved under id() in the saved-values object, when it has the kind's type.
    virtual void RestoreSaved(const rapidjson::Value& saved);
    // Writes the current value under id(), as the last member of the saved-values object.
    virtual void StoreSaved(rapidjson::Value& saved,
                            rapidjson::Document::AllocatorType& allocator) const;

    // Runs the validator on ArgumentText() and, with add_quotes, asks whether the interpreter
    // can carry it; shows or hides the error label to match. Sets `layout_changed` when the
    // label appeared or went away; never clears it. An off component passes, and its label goes.
    bool RunValidation(bool& layout_changed);

    // Calls f(data) after each change of the value: by the user, a Browse or a drop. A null f
    // stops the calls; the controls must still exist.
    void OnChanged(void (*f)(void* data), void* data);

    // What the component's conditions decided: greyed (not enabled) or taking no room (not
    // shown). Either makes it off: it gives the command and the conditions no text and is not
    // validated, while its value stays and is saved as it stands. Returns true when it was
    // shown or hidden, or its error label went.
    bool SetState(bool enabled, bool shown);
    bool off() const { return !enabled_ || !shown_; }

    // The box that shows the component, where its red error label appears, as the box's last
    // control, while its value fails validation. A component that shows nothing (one excluded
    // on this platform) has none: it takes no room, and its failures show only in the message.
    void ShowIn(uiBox* box) { box_ = box; }
    uiBox* box() const { return box_; }

    const std::string& label() const { return label_; }
    const std::string& id() const { return id_; }
    bool needs_wide_window() const { return needs_wide_window_; }
    bool add_quotes() const { return add_quotes_; }
    const std::string& error_text() const { return validator_.error_text; }
    // The error label while it shows, else null: a label no one sees is no part of the window.
    uiLabel* error_label() const { return error_label_; }
    // The control whose state is the value; null for static text and the plain component, and
    // for the check array, whose boxes are its own list.
    uiControl* widget() const { return widget_; }

  protected:
    // Hands the kit's change notices of the value's controls to NotifyChanged.
    virtual void WatchControls();
    static void OnControlChanged(uiControl* sender, void* data);
    // Reports a change of the value; the kinds call it for the changes they make themselves.
    void NotifyChanged();
    bool on_changed() const { return on_changed_ != nullptr; }

    // The control that the error label explains: the one its caption names, else widget().
    uiControl* described_control() const { return named_ ? named_ : widget_; }

    uiControl* widget_ = nullptr;
    // The control the component's caption names, when it has a caption.
    uiControl* named_ = nullptr;
    std::string label_;
    std::string id_;
    bool needs_wide_window_ = false;
    Validator validator_;
    uiLabel* error_label_ = nullptr;
    bool add_quotes_ = false;

  private:
    bool Check(const std::string& text);
    void ShowErrorLabel();
    void RemoveErrorLabel();

    uiBox* box_ = nullptr;
    void (*on_changed_)(void*) = nullptr;
    void* on_changed_data_ = nullptr;
    bool enabled_ = true;
    bool shown_ = true;
};

// The base of the kinds shown under a caption: the caption label showing the component's label
// comes first in its box. Saves ArgumentText() as a JSON string.
class CaptionedComponent : public Component {
  public:
    CaptionedComponent(uiBox* box, const rapidjson::Value& entry);
    void StoreSaved(rapidjson::Value& saved,
                    rapidjson::Document::AllocatorType& allocator) const override;

  protected:
    // Makes the caption the accessible name of the control that holds the value (a group's
    // name for a column of controls); call it before appending the control after the caption.
    void NameByCaption(uiControl* control);

  private:
    uiLabel* caption_ = nullptr;
};

// The saved value under `id`, or null when the object has none.
const rapidjson::Value* FindSaved(const rapidjson::Value& saved, const std::string& id);

// Replaces the member `id` of the saved-values object: an existing one is removed first (the
// last member takes its place) and the new one is appended at the end.
void StoreMember(rapidjson::Value& saved, const std::string& id, rapidjson::Value&& value,
                 rapidjson::Document::AllocatorType& allocator);

// Gives `control` the entry's "tooltip" when the entry has one.
void SetTooltipFrom(uiControl* control, const rapidjson::Value& entry);

// A text the kit returned, taken over and released.
std::string TakeKitText(char* text);

}  // namespace nuvex
