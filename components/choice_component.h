#pragma once

#include <string>
#include <vector>

#include "components/component.h"

namespace nuvex {

// One pick out of a fixed list of items: each item shows its "label" and contributes its
// "value" (the label when it has none); the saved value is the picked index. The combo box and
// the radio group behave alike and differ only in their control, which these hooks reach.
class ChoiceComponent : public CaptionedComponent {
  public:
    std::string ArgumentText() const override;
    void RestoreSaved(const rapidjson::Value& saved) override;
    void StoreSaved(rapidjson::Value& saved,
                    rapidjson::Document::AllocatorType& allocator) const override;

    const std::vector<std::string>& values() const { return values_; }
    // The picked item's index; -1 while nothing is picked (an empty list).
    virtual int Selected() const = 0;

  protected:
    ChoiceComponent(uiBox* box, const rapidjson::Value& entry);
    // Fills the control made by the subclass and makes the initial pick.
    void Fill(uiBox* box, const rapidjson::Value& entry);
    // The items' labels, all at once: a list may hold thousands.
    virtual void AppendItems(const std::vector<const char*>& labels) = 0;
    virtual void Select(int index) = 0;

    std::vector<std::string> values_;
};

class ComboComponent : public ChoiceComponent {
  public:
    ComboComponent(uiBox* box, const rapidjson::Value& entry);
    int Selected() const override;

  protected:
    void AppendItems(const std::vector<const char*>& labels) override;
    void Select(int index) override;
};

class RadioComponent : public ChoiceComponent {
  public:
    RadioComponent(uiBox* box, const rapidjson::Value& entry);
    int Selected() const override;

  protected:
    void AppendItems(const std::vector<const char*>& labels) override;
    void Select(int index) override;
};

// The item picked first: "default" taken as an unsigned 32-bit number, modulo the number of
// items, so -1 wraps to 4294967295; -1 when there are no items.
int InitialPick(int32_t default_index, size_t item_count);

}  // namespace nuvex
