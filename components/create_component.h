#pragma once

#include <rapidjson/document.h>

#include <memory>

#include "components/component.h"

namespace nuvex {

// Makes the component of a checked definition entry by its "type_int" and appends all its
// controls to `box`: caption (captioned kinds) and the kind's controls; the red error label
// joins them while the value fails validation. A code without a kind of its own (an excluded
// or unknown component) gives the plain Component, which shows nothing and leaves `box` empty.
std::unique_ptr<Component> CreateComponent(uiBox* box, const rapidjson::Value& entry);

}  // namespace nuvex
