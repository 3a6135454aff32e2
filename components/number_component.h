#pragma once

#include <cstdint>
#include <string>

#include "components/component.h"
#include "components/spin_range.h"

namespace nuvex {

// The integer spinbox: its text is the number shown, its saved value a JSON integer.
class IntComponent : public CaptionedComponent {
  public:
    IntComponent(uiBox* box, const rapidjson::Value& entry);

    std::string ArgumentText() const override;
    void RestoreSaved(const rapidjson::Value& saved) override;
    void StoreSaved(rapidjson::Value& saved,
                    rapidjson::Document::AllocatorType& allocator) const override;

    uiSpinbox* spinbox() const { return uiSpinbox(widget_); }
};

// The decimal spinbox: its text is the number as shown, with the configured decimal places;
// its saved value is always a JSON floating-point number, so it restores itself.
class FloatComponent : public CaptionedComponent {
  public:
    FloatComponent(uiBox* box, const rapidjson::Value& entry);

    std::string ArgumentText() const override;
    void RestoreSaved(const rapidjson::Value& saved) override;
    void StoreSaved(rapidjson::Value& saved,
                    rapidjson::Document::AllocatorType& allocator) const override;

    uiSpinbox* spinbox() const { return uiSpinbox(widget_); }
};

}  // namespace nuvex
