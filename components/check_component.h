#pragma once

#include <string>
#include <vector>

#include "components/component.h"

namespace nuvex {

// A check box that contributes its value when checked and nothing otherwise. Its own text is
// the component's label, so it has no caption above it.
class CheckBoxComponent : public Component {
  public:
    CheckBoxComponent(uiBox* box, const rapidjson::Value& entry);

    std::string ArgumentText() const override;
    void RestoreSaved(const rapidjson::Value& saved) override;
    void StoreSaved(rapidjson::Value& saved,
                    rapidjson::Document::AllocatorType& allocator) const override;

    uiCheckbox* checkbox() const { return uiCheckbox(widget_); }

  private:
    std::string value_;
};

// A captioned column of independent check boxes; the checked items' values are joined with
// nothing in between, so the author puts any separating spaces into the values.
class CheckArrayComponent : public CaptionedComponent {
  public:
    CheckArrayComponent(uiBox* box, const rapidjson::Value& entry);

    std::string ArgumentText() const override;
    void RestoreSaved(const rapidjson::Value& saved) override;
    void StoreSaved(rapidjson::Value& saved,
                    rapidjson::Document::AllocatorType& allocator) const override;

    const std::vector<uiCheckbox*>& checkboxes() const { return checkboxes_; }

  protected:
    void WatchControls() override;

  private:
    std::vector<uiCheckbox*> checkboxes_;
    std::vector<std::string> values_;
};

}  // namespace nuvex
