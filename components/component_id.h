#pragma once

#include <string>
#include <string_view>

namespace nuvex {

// The id of a component whose definition gives none: "_" and the decimal TextHash of its label.
// Written ids never start with "_", so the two kinds cannot collide.
std::string GeneratedId(std::string_view label);

}  // namespace nuvex
